/*
 * Fills in the tree's part of the production cycle run by ProducibleBase. OnReady floats a panel
 * above the tree, and a tap on either one leads to CollectItem, which credits the fruit and starts
 * the next. Before that, a tap on the tree shows the time left. The ready panel is closed here,
 * the time-left panel by the base class.
 */
#include "game/production/TreeProducibleController.h"

#include <fmt/format.h>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/SpriteLibrary.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/core/BuildingPanels.h"
#include "game/economy/InventoryManager.h"
#include "game/production/ProducibleTouch.h"

namespace oatvale {

void TreeProducibleController::ChildOnBeginStart() {
    producibleItem = GetProducibleItemsManager().GetTreeProducibleItem(*ProducibleType);
}

// A fruit loaded ripe needs the same panel as one that has just ripened, so fromStart makes no
// difference. Without a collider the height stays 0.
void TreeProducibleController::OnReady(bool /*fromStart*/) {
    // Raised by the height of the tree's collision volume, so a taller tree carries it higher.
    float height = 0;
    if (const auto* collider = GetObject()->GetComponent<engine::Collider>()) height = collider->Bounds_().Size().y;
    producibleReadyPanel = GetBuildingPanels().ShowProducibleReadyPanel(
        engine::SpriteLibrary::Find(producibleItem.ItemSprite), *GetObject(), height);
}

engine::SceneObject* TreeProducibleController::TapHit(const engine::Touch& touch) {
    // The detector is asked first so that it is given the touch even in frames the interface check
    // rejects.
    if (!touchHelper.IsTap(touch) || ProducibleTouch::IsPointerOverUIObject()) return nullptr;
    return ProducibleTouch::HitObject(touch);
}

void TreeProducibleController::OnTouchWhenReady(const engine::Touch& touch) {
    engine::SceneObject* hit = TapHit(touch);
    if (!hit) return;
    engine::SceneObject* panel = producibleReadyPanel.Get();
    // The panel's volume may sit on one of its parts.
    const bool onPanel = panel && (hit == panel || hit->IsDescendantOf(*panel));
    if (onPanel || hit == GetObject()) CollectItem();
}

void TreeProducibleController::OnTouchWhenNotReady(const engine::Touch& touch) {
    if (TapHit(touch) != GetObject()) return;
    // Kept in the base class's field, which closes the panel when the fruit ripens, a battle
    // starts or the record is dropped.
    producibleTimeLeftPanel =
        GetBuildingPanels().ShowProducibleTimeLeftPanel(*GetObject(), GetProducibleState()->TotalTime, TimeToProduce());
}

void TreeProducibleController::DestroyReadyPanel() {
    if (engine::SceneObject* panel = producibleReadyPanel.Get()) engine::Destroy(panel);
    producibleReadyPanel.Reset();
}

void TreeProducibleController::CollectItem() {
    DestroyReadyPanel();
    // Read before collecting, because OnProducibleCollected drops this record and starts the next
    // fruit.
    const std::string fruit = ToString(GetProducibleState()->Type);
    OnProducibleCollected(true, false);
    engine::Log::Debug(fmt::format("{0} ==> {1}", fruit, GetInventoryManager().GetNumberOfItems(fruit)));
}

// Nothing is credited: the fruit is lost, ripe or not, and a new record begins. ResetState doesn't
// know the ready panel, so it is removed first.
void TreeProducibleController::OnStationDestroyed() {
    DestroyReadyPanel();
    ResetState(true, false);
}

}  // namespace oatvale
