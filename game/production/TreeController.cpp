/*
 * Ties a fruit tree on the grid to its production component, its level panel and the battle.
 * Buying or loading adds the production; a tap opens the panel, which is given this tree's own
 * event, and the listener added in Awake turns a raised level into a shorter production time.
 * Battle calls are passed on to the production, while the tree itself swaps between a greyed
 * material and a saved copy of the normal one.
 */
#include "game/production/TreeController.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/core/BuildingPanels.h"
#include "game/core/LevelPanelBase.h"
#include "game/grid/DragAndDropComponent.h"
#include "game/production/OnItemLevelIncreasedEvent.h"
#include "game/production/ProducibleImprovement.h"
#include "game/production/ProducibleTouch.h"
#include "game/production/TreeProducibleController.h"
#include "game/save/Draggable.h"

namespace oatvale {

TreeController::TreeController() : onItemLevelIncreasedEvent(std::make_shared<OnItemLevelIncreasedEvent>()) {}

TreeController::~TreeController() = default;

void TreeController::Awake() {
    onItemLevelIncreasedEvent->AddListener(
        [this](const std::shared_ptr<Draggable>& draggable) { OnItemLevelIncreased(draggable); });
}

TreeProducibleController* TreeController::GetProducible() const {
    return GetObject()->GetComponent<TreeProducibleController>();
}

float TreeController::TimeReduction() const {
    const Draggable& draggable = *GetDragAndDropComponent().GetDraggable();
    return ProducibleImprovement::TimeReduction(draggable, draggable.Level);
}

// Call it once per tree, as each call adds another component. The kind is set here because the
// production refuses to start without one.
void TreeController::AddProducible() {
    auto* producible = GetObject()->AddComponent<TreeProducibleController>();
    producible->ProducibleType = treeType;
    producible->UpdateTimeToProduceReducedMultiplier(TimeReduction());
}

// Accepts every fruit the catalogue lists for trees, not just treeType.
bool TreeController::CanProduce(ProducibleItemType type) const {
    const auto kinds = ProducibleItemsManager::GetAllTreeProducibleEnums();
    return std::find(kinds.begin(), kinds.end(), type) != kinds.end();
}

// The production is added even for a null record, so such a tree starts a new fruit. A given
// record replaces treeType with its own kind and keeps its elapsed time.
void TreeController::LoadProducible(std::shared_ptr<ProducibleState> producibleState) {
    AddProducible();
    if (!producibleState) return;
    TreeProducibleController* producible = GetProducible();
    producible->LoadProducible(std::move(producibleState));
    producible->UpdateTimeToProduceReducedMultiplier(TimeReduction());
}

void TreeController::OnChildUpdate() {
    // A tap that hit nothing gives null, which never equals the tree. The panel is remembered so
    // that OnBattleStart can close it.
    if (ProducibleTouch::TappedObject(touchHelper) == GetObject())
        levelPanel = GetBuildingPanels().ShowLevelPanel(GetDragAndDropComponent().GetDraggable(), onItemLevelIncreasedEvent);
}

// A record with another Id makes the check throw before the production is touched. The new level
// is read from the received record, the kind from the tree's own.
void TreeController::OnItemLevelIncreased(const std::shared_ptr<Draggable>& draggable) {
    const Draggable& own = *GetDragAndDropComponent().GetDraggable();
    ProducibleImprovement::CheckSameBuilding(draggable, own);
    const float reduction = ProducibleImprovement::TimeReduction(own, draggable->Level);
    if (TreeProducibleController* producible = GetProducible()) producible->UpdateTimeToProduceReducedMultiplier(reduction);
}

engine::SpriteRenderer* TreeController::Sprite() const {
    return GetObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
}

// The production is reset first, so a tree without a sprite or material still loses its fruit.
// After a battle the sprite holds defaultMaterial itself, so the next destruction has to copy it
// again, or the grey would go into the saved look.
void TreeController::OnDestroyed() {
    if (TreeProducibleController* producible = GetProducible()) producible->OnStationDestroyed();
    engine::SpriteRenderer* sprite = Sprite();
    if (!sprite || !sprite->material) return;
    // Once greyed, a second hit in the same battle keeps the copy of the real look.
    if (!defaultMaterial || sprite->material == defaultMaterial)
        defaultMaterial = std::make_shared<engine::Material>(*sprite->material);
    sprite->material->SetColor(engine::Material::kColor, kDestroyedColor);
}

// No saved material means the tree was never greyed. The copy is kept afterwards, so a later
// battle that spares the tree just assigns the same material again.
void TreeController::OnBattleEnd() {
    if (!defaultMaterial) return;
    if (engine::SpriteRenderer* sprite = Sprite()) sprite->material = defaultMaterial;
}

void TreeController::OnBattleStart() {
    if (engine::SceneObject* panel = levelPanel.Get()) LevelPanelBase::Close(*panel);
    if (TreeProducibleController* producible = GetProducible()) producible->OnBattleStart();
}

}  // namespace oatvale
