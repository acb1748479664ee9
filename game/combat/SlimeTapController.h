#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/camera/TouchHelper.h"
#include "game/combat/TapTuning.h"
#include "game/core/FarmBehaviour.h"

namespace engine {
class SceneObject;
}

namespace oatvale {

class Enemy;

// The player's part in a battle: a tap on the farm hits the slime under the finger. A slime is
// hit within a reach of interface units around its centre on the screen, so a small one far off
// is still a finger's target; the nearest one wins. A touch begun on the interface hits nothing.
class SlimeTapController : public FarmBehaviour {
public:
    // Scene value: the tap's numbers (the farm scene sets CombatTuning::Tap()).
    TapTuning tapTuning{};

    // The slime whose screen centre lies nearest the point, within reachPixels; none otherwise.
    static Enemy* SlimeAt(engine::vec2 point, float reachPixels, const std::vector<engine::Ref<engine::SceneObject>>& wave);
    // One tap's hit: the throw-back and the flash, the hit sound, then the damage.
    static void Hit(Enemy& slime, const TapTuning& tap);
    // The reach in screen pixels at the interface's current scale.
    static float ReachPixels(const TapTuning& tap);

    int Hits() const { return hits; }

protected:
    void Update() override;

private:
    TouchHelper touchHelper;
    bool touchBeganOverWidget = false;
    int hits = 0;
};

}  // namespace oatvale
