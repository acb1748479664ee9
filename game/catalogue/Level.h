#pragma once

namespace oatvale {

// One player level: it covers StartsFromXP <= XP < NextLevelStartsFromXp.
struct Level {
    Level(int levelNumber, int startsFromXP, int nextLevelStartsFromXp)
        : LevelNumber(levelNumber), StartsFromXP(startsFromXP), NextLevelStartsFromXp(nextLevelStartsFromXp) {}

    int LevelNumber;
    int StartsFromXP;
    int NextLevelStartsFromXp;

    bool Contains(int xp) const { return StartsFromXP <= xp && xp < NextLevelStartsFromXp; }
    bool operator==(const Level&) const = default;
};

}  // namespace oatvale
