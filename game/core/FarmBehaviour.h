#pragma once
#include "engine/Component.h"
#include "game/core/CachedComponents.h"

namespace oatvale {

class GameManager;
class InventoryManager;
class GridManager;
class BuilderPanelController;
class CameraController;
class ProducibleItemsManager;
class ItemsToDropManager;
class PlayerManager;
class StatsPanelController;
class UIManager;
class CombatManager;

// Base of every game component: each scene-wide manager is found on first use and cached per
// component (a single liveness check afterwards). A missing manager logs and throws, which ends
// the calling hook.
class FarmBehaviour : public engine::Component {
public:
    FarmBehaviour();
    ~FarmBehaviour() override;

protected:
    GameManager& GetGameManager();
    InventoryManager& GetInventoryManager();
    GridManager& GetGridManager();
    BuilderPanelController& GetBuilderPanelController();
    CameraController& GetCameraController();
    ProducibleItemsManager& GetProducibleItemsManager();
    ItemsToDropManager& GetItemsToDropManager();
    PlayerManager& GetPlayerManager();
    StatsPanelController& GetStatsPanelController();
    UIManager& GetUIManager();
    CombatManager& GetCombatManager();

    // Tells the game manager that something the save holds has changed, so that it is written
    // soon (see GameManager::OnFarmChanged). A scene without a game manager (a fixture) ignores it.
    void NotifyFarmChanged();

private:
    // Held in place, not on the heap: a wave of slimes makes many components in one frame.
    CachedComponents<GameManager> gameManagerCachedComponent;
    CachedComponents<InventoryManager> inventoryManagerCachedComponent;
    CachedComponents<GridManager> gridLayoutManagerCachedComponent;
    CachedComponents<BuilderPanelController> buildPanelControllerCachedComponent;
    CachedComponents<CameraController> cameraControllerCachedComponent;
    CachedComponents<ProducibleItemsManager> producibleItemsManagerCachedComponent;
    CachedComponents<ItemsToDropManager> itemsToDropManagerCachedComponent;
    CachedComponents<PlayerManager> playerManagerCachedComponent;
    CachedComponents<StatsPanelController> statsPanelControllerCachedComponent;
    CachedComponents<UIManager> uiManagerCachedComponent;
    CachedComponents<CombatManager> combatManagerCachedComponent;
};

}  // namespace oatvale
