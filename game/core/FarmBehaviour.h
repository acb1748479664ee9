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

private:
    std::unique_ptr<CachedComponents<GameManager>> gameManagerCachedComponent;
    std::unique_ptr<CachedComponents<InventoryManager>> inventoryManagerCachedComponent;
    std::unique_ptr<CachedComponents<GridManager>> gridLayoutManagerCachedComponent;
    std::unique_ptr<CachedComponents<BuilderPanelController>> buildPanelControllerCachedComponent;
    std::unique_ptr<CachedComponents<CameraController>> cameraControllerCachedComponent;
    std::unique_ptr<CachedComponents<ProducibleItemsManager>> producibleItemsManagerCachedComponent;
    std::unique_ptr<CachedComponents<ItemsToDropManager>> itemsToDropManagerCachedComponent;
    std::unique_ptr<CachedComponents<PlayerManager>> playerManagerCachedComponent;
    std::unique_ptr<CachedComponents<StatsPanelController>> statsPanelControllerCachedComponent;
    std::unique_ptr<CachedComponents<UIManager>> uiManagerCachedComponent;
    std::unique_ptr<CachedComponents<CombatManager>> combatManagerCachedComponent;
};

}  // namespace oatvale
