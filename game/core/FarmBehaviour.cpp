#include "game/core/FarmBehaviour.h"

#include "game/camera/CameraController.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/combat/CombatManager.h"
#include "game/session/GameManager.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/ItemsToDropManager.h"
#include "game/economy/PlayerManager.h"
#include "game/grid/GridManager.h"
#include "game/ui/BuilderPanelController.h"
#include "game/ui/StatsPanelController.h"
#include "game/ui/UIManager.h"

namespace oatvale {

FarmBehaviour::FarmBehaviour() = default;

FarmBehaviour::~FarmBehaviour() = default;

GameManager& FarmBehaviour::GetGameManager() { return *gameManagerCachedComponent.Instance(); }
InventoryManager& FarmBehaviour::GetInventoryManager() { return *inventoryManagerCachedComponent.Instance(); }
GridManager& FarmBehaviour::GetGridManager() { return *gridLayoutManagerCachedComponent.Instance(); }
BuilderPanelController& FarmBehaviour::GetBuilderPanelController() { return *buildPanelControllerCachedComponent.Instance(); }
CameraController& FarmBehaviour::GetCameraController() { return *cameraControllerCachedComponent.Instance(); }
ProducibleItemsManager& FarmBehaviour::GetProducibleItemsManager() {
    return *producibleItemsManagerCachedComponent.Instance();
}
ItemsToDropManager& FarmBehaviour::GetItemsToDropManager() { return *itemsToDropManagerCachedComponent.Instance(); }
PlayerManager& FarmBehaviour::GetPlayerManager() { return *playerManagerCachedComponent.Instance(); }
StatsPanelController& FarmBehaviour::GetStatsPanelController() { return *statsPanelControllerCachedComponent.Instance(); }
UIManager& FarmBehaviour::GetUIManager() { return *uiManagerCachedComponent.Instance(); }
CombatManager& FarmBehaviour::GetCombatManager() { return *combatManagerCachedComponent.Instance(); }

void FarmBehaviour::NotifyFarmChanged() {
    if (GameManager* gameManager = gameManagerCachedComponent.InstanceIfAny()) gameManager->OnFarmChanged();
}

}  // namespace oatvale
