#pragma once
#include <optional>

#include "game/catalogue/Level.h"

namespace oatvale {

// XP to level: level 1 spans 0-100 XP and each next level is (previous level number x 100) XP wide.
class LevelHelper {
public:
    // The level whose range holds xp. `level` is the player's current level, if any; it is
    // returned unchanged when it still holds xp. Negative XP gives level 1.
    static Level GetLevelFromXP(int xp, const std::optional<Level>& level);

private:
    static Level GetNextLevel(const Level& level);
};

}  // namespace oatvale
