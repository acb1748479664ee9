/*
 * Turns a single-finger tap into a hit on the slime nearest to it on screen. Update filters out
 * touches that involve the interface, then, while a battle runs, searches the spawned wave within
 * a reach converted to pixels. The slime found is passed to Hit, which plays the reaction and
 * sound, delays its next attack and finally deals the damage.
 */
#include "game/combat/SlimeTapController.h"

#include <limits>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Canvas.h"
#include "game/combat/CombatManager.h"
#include "game/combat/Enemy.h"
#include "game/combat/SlimeHitReaction.h"
#include "game/production/ProducibleTouch.h"

namespace oatvale {

Enemy* SlimeTapController::SlimeAt(engine::vec2 point, float reachPixels,
                                   const std::vector<engine::Ref<engine::SceneObject>>& wave) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return nullptr;
    Enemy* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& ref : wave) {
        engine::SceneObject* object = ref.Get();
        if (!object || !object->ActiveInHierarchy()) continue;
        auto* enemy = object->GetComponent<Enemy>();
        if (!enemy || enemy->IsDead()) continue;
        const std::optional<engine::Bounds> bounds = object->WorldBounds();
        // Aims at the middle of the visible body; an object without bounds is measured from its
        // position instead.
        const engine::vec3 centre = bounds ? bounds->center : object->GetTransform().Position();
        const engine::vec3 screen = camera->WorldToScreenPoint(centre);
        // A point behind the camera can still project onto the screen, so it is dropped by its
        // depth.
        if (screen.z < 0) continue;
        const float distance = glm::length(engine::vec2(screen.x, screen.y) - point);
        // The strict comparison keeps the earlier slime of the wave on a tie.
        if (distance <= reachPixels && distance < best) {
            best = distance;
            nearest = enemy;
        }
    }
    return nearest;
}

float SlimeTapController::ReachPixels(const TapTuning& tap) {
    float scale = 1;
    if (engine::Camera* camera = engine::Camera::Main())
        if (engine::SceneObject* root = engine::Canvas::FindRoot(camera->GetObject()->GetScene()))
            if (auto* canvas = root->GetComponent<engine::Canvas>()) scale = canvas->ScaleFactor();
    // A reach of 40 at a scale factor of 2 covers 80 pixels; without a camera or canvas the factor
    // stays 1.
    return tap.reach * scale;
}

void SlimeTapController::Hit(Enemy& slime, const TapTuning& tap) {
    if (auto* reaction = slime.GetObject()->GetComponent<SlimeHitReaction>()) reaction->OnHit();
    // Repeated taps don't add up, because HoldOff only lowers the hit timer to minus these
    // seconds.
    slime.HoldOff(tap.knockBackSeconds);
    engine::Audio::Play("slimehit");
    // Last: the hit that kills removes the slime and may end the battle.
    slime.OnAttacked(tap.damage);
}

void SlimeTapController::Update() {
    if (engine::Input::TouchCount() != 1) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    const bool overWidget = ProducibleTouch::IsPointerOverUIObject();
    // Remembered from the first frame, so a touch that starts on a widget and slides off it
    // doesn't hit a slime.
    if (touch.phase == engine::TouchPhase::Began) touchBeganOverWidget = overWidget;
    // Timed in every frame, battle or not, so a touch begun before the battle is no tap in it.
    const bool tap = touchHelper.IsTap(touch);
    if (!tap || overWidget || touchBeganOverWidget) return;
    CombatManager& combat = GetCombatManager();
    if (!combat.BattleInProgress()) return;
    const TapTuning& tuning = tapTuning;
    if (Enemy* slime = SlimeAt(touch.position, ReachPixels(tuning), combat.SpawnedEnemies())) {
        ++hits;
        Hit(*slime, tuning);
    }
}

}  // namespace oatvale
