/*
 * Opens the storage panel on a tap and, when the house is destroyed, takes a percentage of each
 * inventory item and greys the sprite. The shareTaken flag spans one battle: OnDestroyed sets it
 * and OnBattleEnd clears it, so repeated destruction costs the player once.
 */
#include "game/production/MainHouseController.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/BuildingPanels.h"
#include "game/core/GameSession.h"
#include "game/economy/InventoryManager.h"
#include "game/production/ProducibleTouch.h"

namespace oatvale {

void MainHouseController::OnChildUpdate() {
    if (engine::Input::TouchCount() != 1) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    // The detector sees every frame of the touch, so a touch that began on a widget is timed too.
    const bool tap = touchHelper.IsTap(touch);
    if (!tap || ProducibleTouch::IsPointerOverUIObject()) return;
    if (ProducibleTouch::HitObject(touch) != GetObject() || GetGameManager().IsInEditMode()) return;
    storagePanel = GetBuildingPanels().ShowStoragePanel();
}

// For 10 units at 25 percent, kept is 7.5 and lost 2.5, which rounds to 2; for 14 units lost is
// 3.5, which rounds to 4.
int MainHouseController::UnitsLostOnDestroy(int numberOfItems, int percentage) {
    const float n = static_cast<float>(numberOfItems);
    const float kept = (1.0f - static_cast<float>(percentage) / 100.0f) * n;
    const float lost = n - kept;
    // std::nearbyint rounds half to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(lost));
}

void MainHouseController::ReduceInventory() {
    InventoryManager& inventory = GetInventoryManager();
    std::vector<std::string> keys;
    // Keys are copied first because decreasing an item could change the container being walked.
    for (const auto& entry : inventory.GetInventory()) keys.push_back(entry.first);
    for (const std::string& key : keys) {
        const int lost = UnitsLostOnDestroy(inventory.GetNumberOfItems(key), percentageToRemoveOnDestroy);
        // Small stacks can escape: 1 unit at 25 percent loses 0.25, rounded to 0.
        if (lost >= 1) inventory.DecreaseNumberOfItems(key, lost);
    }
}

engine::SpriteRenderer* MainHouseController::Sprite() const {
    return GetObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
}

void MainHouseController::OnDestroyed() {
    // Runs before the sprite checks, so a house without a sprite still costs its share.
    if (!shareTaken) ReduceInventory();
    shareTaken = true;
    engine::SpriteRenderer* sprite = Sprite();
    if (!sprite || !sprite->material) return;
    // A second destruction before the battle ends keeps the copy of the real look.
    if (!defaultMaterial || sprite->material == defaultMaterial)
        defaultMaterial = std::make_shared<engine::Material>(*sprite->material);
    sprite->material->SetColor(engine::Material::kColor, kDestroyedColor);
}

void MainHouseController::OnBattleEnd() {
    // Cleared before the early return, so the next battle charges again even if the house was not
    // greyed in this one.
    shareTaken = false;
    if (!defaultMaterial) return;
    if (engine::SpriteRenderer* sprite = Sprite()) sprite->material = defaultMaterial;
}

void MainHouseController::OnBattleStart() {
    if (engine::SceneObject* panel = storagePanel.Get()) engine::Destroy(panel);
}

}  // namespace oatvale
