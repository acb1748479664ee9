/*
 * Decides whether a building's own per-frame work runs, and finds the drag component on the same
 * object, throwing with the building's name when there is none.
 */
#include "game/grid/ObjectOnGridBase.h"

#include <stdexcept>

#include "engine/SceneObject.h"
#include "game/core/BattleClock.h"
#include "game/core/GameSession.h"
#include "game/grid/DragAndDropComponent.h"

namespace oatvale {

bool ObjectOnGridBase::BattleIsInProgress() { return GetBattleClock().BattleInProgress(); }

DragAndDropComponent& ObjectOnGridBase::GetDragAndDropComponent() const {
    auto* dragAndDrop = GetObject()->GetComponent<DragAndDropComponent>();
    if (!dragAndDrop) throw std::runtime_error("Building " + GetObject()->Name() + " has no DragAndDropComponent");
    return *dragAndDrop;
}

void ObjectOnGridBase::Update() {
    if (BattleIsInProgress()) return;
    // With the flag off, a building keeps working while the farm is edited.
    if (GetGameManager().IsInEditMode() && ignoreIsInEditMode) return;
    OnChildUpdate();
}

}  // namespace oatvale
