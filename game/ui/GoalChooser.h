#pragma once
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "game/core/DraggableItemType.h"

namespace oatvale {

// A building the goal line may point at.
struct GoalBuilding {
    DraggableItemType kind = DraggableItemType::MainHouse;
    engine::vec3 position{0, 0, 0};
    bool onScreen = true;  // read for ready collections only, up to the first off the screen
};

// What of the farm the goal line is chosen from.
struct GoalFarm {
    int level = 1;
    int turrets = 0;
    float secondsTillBattle = 0;
    bool battleInProgress = false;
    std::vector<GoalBuilding> idleGenerators;    // nothing cooking, nothing ready
    std::vector<GoalBuilding> emptyBeds;
    std::vector<GoalBuilding> readyCollections;  // a crop, an animal's product or a cooking ready
};

enum class GoalKind { None, BuildTurret, CollectReady, StartGenerator, PlantBed, NextUnlock };

struct Goal {
    GoalKind kind = GoalKind::None;
    // The building to go to, or the one unlocked next.
    DraggableItemType building = DraggableItemType::MainHouse;
    std::optional<engine::vec3> target;  // where the camera goes on a tap
    int level = 0;                       // of the unlock
    float seconds = 0;                   // till the slimes come
};

// The one next thing worth doing on the farm, most pressing first: a turret once turrets are open
// and none stands (the farm has nothing else against the next wave), a ready collection the player
// cannot see, an idle generator, an empty bed, then the next building kind to unlock and its
// level. Nothing in a battle.
class GoalChooser {
public:
    static Goal Choose(const GoalFarm& farm);
    // The lowest level above `level` at which a kind not yet allowed opens, by the shipped allowances.
    static std::optional<Goal> NextUnlock(int level);
};

}  // namespace oatvale
