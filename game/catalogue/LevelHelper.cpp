#include "game/catalogue/LevelHelper.h"

#include <cstdint>
#include <limits>

namespace oatvale {

Level LevelHelper::GetLevelFromXP(int xp, const std::optional<Level>& level) {
    if (level && level->Contains(xp)) return *level;
    Level current(1, 0, 100);
    // The climb from level 1 never reaches negative XP; such XP counts as level 1 rather than
    // climbing forever.
    if (xp < 0) return current;
    while (!current.Contains(xp)) {
        // The top level that int XP can reach ends at the int maximum instead of overflowing.
        if (static_cast<int64_t>(current.NextLevelStartsFromXp) + int64_t{current.LevelNumber} * 100 >
            std::numeric_limits<int>::max()) {
            return Level(current.LevelNumber + 1, current.NextLevelStartsFromXp, std::numeric_limits<int>::max());
        }
        current = GetNextLevel(current);
    }
    return current;
}

Level LevelHelper::GetNextLevel(const Level& level) {
    return Level(level.LevelNumber + 1, level.NextLevelStartsFromXp, level.NextLevelStartsFromXp + level.LevelNumber * 100);
}

}  // namespace oatvale
