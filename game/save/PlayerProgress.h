#pragma once

namespace oatvale {

// The player's saved XP and coins.
struct PlayerProgress {
    int XPAmount = 0;
    int CoinsAmount = 0;

    bool operator==(const PlayerProgress&) const = default;
};

}  // namespace oatvale
