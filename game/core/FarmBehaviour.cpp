/*
 * Hands the shared scene managers to a component through its cached lookups. The getters that
 * return a reference throw when their manager is missing, while FindBuildingPanels and
 * NotifyFarmChanged cope with its absence.
 */
#include "game/core/FarmBehaviour.h"

#include "game/core/BattleClock.h"
#include "game/core/BuildingPanels.h"
#include "game/core/GameSession.h"
#include "game/core/PlacedBuildings.h"

namespace oatvale {

FarmBehaviour::FarmBehaviour() = default;

FarmBehaviour::~FarmBehaviour() = default;

// Defined here because the lookup needs the complete manager type, which the header only
// forward-declares.
GameSession& FarmBehaviour::GetGameManager() { return *gameManagerCachedComponent.Instance(); }
BattleClock& FarmBehaviour::GetBattleClock() { return *combatManagerCachedComponent.Instance(); }
PlacedBuildings& FarmBehaviour::GetPlacedBuildings() { return *gridLayoutManagerCachedComponent.Instance(); }
BuildingPanels& FarmBehaviour::GetBuildingPanels() { return *uiManagerCachedComponent.Instance(); }
BuildingPanels* FarmBehaviour::FindBuildingPanels() { return uiManagerCachedComponent.InstanceIfAny(); }

void FarmBehaviour::NotifyFarmChanged() {
    if (GameSession* gameManager = gameManagerCachedComponent.InstanceIfAny()) gameManager->OnFarmChanged();
}

}  // namespace oatvale
