#include "game/production/AnimalProducibleController.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/LayerMask.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "engine/render/SpriteLibrary.h"
#include "game/catalogue/Layers.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/core/BuildingPanels.h"
#include "game/production/AnimalController.h"
#include "game/production/ProducibleTouch.h"

namespace oatvale {

AnimalController* AnimalProducibleController::Animal() const { return GetObject()->GetComponent<AnimalController>(); }

void AnimalProducibleController::ChildOnBeginStart() {
    // A loaded record of the other animal's product (milk from a chicken) does not run; it stays as
    // it was saved.
    if (const AnimalController* animal = Animal(); animal && *ProducibleType != animal->producibleItemType)
        throw std::runtime_error(fmt::format("Unsupported producible type - {0}", ToString(*ProducibleType)));
    producibleItem = GetProducibleItemsManager().GetAnimalProducibleItem(*ProducibleType);
}

void AnimalProducibleController::OnReady(bool /*fromStart*/) {
    // The bubble carries its own volume, which the collecting tap's ray finds.
    producibleReadyPanel = GetBuildingPanels().ShowProducibleReadyPanel(
        engine::SpriteLibrary::Find(producibleItem.ItemSprite), *GetObject(), kReadyPanelOffset);
}

void AnimalProducibleController::OnTouchWhenReady(const engine::Touch& touch) {
    if (!touchHelper.IsTap(touch) || ProducibleTouch::IsPointerOverUIObject()) return;
    engine::SceneObject* hit = ProducibleTouch::HitObject(touch);
    engine::SceneObject* panel = producibleReadyPanel.Get();
    if (!hit || !panel || (hit != panel && !hit->IsDescendantOf(*panel))) return;
    DestroyReadyPanel();
    AnimalController* animal = Animal();
    // Credit first: should it fail, the animal keeps its ready product instead of sleeping with
    // nothing credited.
    OnProducibleCollected(false, false);
    if (animal) animal->OnProducibleCollected();
}

void AnimalProducibleController::OnTouchWhenNotReady(const engine::Touch& touch) {
    if (ProducibleTouch::IsPointerOverUIObject() || !touchHelper.IsTap(touch)) return;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(touch.position), hit, engine::Physics::kInfinity,
                                  engine::LayerMask::GetMask({Layers::Animal})) ||
        hit.object != GetObject())
        return;
    producibleTimeLeftPanel =
        GetBuildingPanels().ShowProducibleTimeLeftPanel(*GetObject(), GetProducibleState()->TotalTime, TimeToProduce());
}

void AnimalProducibleController::DestroyReadyPanel() {
    if (engine::SceneObject* panel = producibleReadyPanel.Get()) engine::Destroy(panel);
    producibleReadyPanel.Reset();
}

void AnimalProducibleController::OnStationDestroyed() {
    DestroyReadyPanel();
    // The product and its progress are lost: no record is left to save.
    ResetState(false, false);
}

}  // namespace oatvale
