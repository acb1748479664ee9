#pragma once
#include "engine/Component.h"
#include "game/core/CachedComponents.h"

namespace oatvale {

class GameSession;
class BattleClock;
class PlacedBuildings;
class BuildingPanels;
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
    // The managers live in folders above this one, so these getters are templates: each is compiled
    // where it is called, by a caller that includes that manager's header anyway. The game, combat,
    // grid and UI managers are cached as the bases they show the folders below them (GameSession,
    // BattleClock, PlacedBuildings, BuildingPanels, here in core); those folders use the plain
    // getters below.
    GameSession& GetGameManager();
    BattleClock& GetBattleClock();
    PlacedBuildings& GetPlacedBuildings();
    BuildingPanels& GetBuildingPanels();
    // The same without the error, for what a scene without an interface (a fixture) goes without.
    BuildingPanels* FindBuildingPanels();
    template <class M = InventoryManager> M& GetInventoryManager() { return Get<M>(inventoryManagerCachedComponent); }
    template <class M = GridManager> M& GetGridManager() { return Get<M>(gridLayoutManagerCachedComponent); }
    template <class M = BuilderPanelController> M& GetBuilderPanelController() {
        return Get<M>(buildPanelControllerCachedComponent);
    }
    template <class M = CameraController> M& GetCameraController() { return Get<M>(cameraControllerCachedComponent); }
    template <class M = ProducibleItemsManager> M& GetProducibleItemsManager() {
        return Get<M>(producibleItemsManagerCachedComponent);
    }
    template <class M = ItemsToDropManager> M& GetItemsToDropManager() { return Get<M>(itemsToDropManagerCachedComponent); }
    template <class M = PlayerManager> M& GetPlayerManager() { return Get<M>(playerManagerCachedComponent); }
    template <class M = StatsPanelController> M& GetStatsPanelController() {
        return Get<M>(statsPanelControllerCachedComponent);
    }
    template <class M = UIManager> M& GetUIManager() { return Get<M>(uiManagerCachedComponent); }
    template <class M = CombatManager> M& GetCombatManager() { return Get<M>(combatManagerCachedComponent); }

    // Tells the game manager that something the save holds has changed, so that it is written
    // soon (see GameManager::OnFarmChanged). A scene without a game manager (a fixture) ignores it.
    void NotifyFarmChanged();

private:
    template <class M, class Cached>
    static M& Get(CachedComponents<Cached>& cache) { return static_cast<M&>(*cache.Instance()); }

    // Held in place, not on the heap: a wave of slimes makes many components in one frame.
    CachedComponents<GameSession> gameManagerCachedComponent;
    CachedComponents<InventoryManager> inventoryManagerCachedComponent;
    CachedComponents<PlacedBuildings> gridLayoutManagerCachedComponent;
    CachedComponents<BuilderPanelController> buildPanelControllerCachedComponent;
    CachedComponents<CameraController> cameraControllerCachedComponent;
    CachedComponents<ProducibleItemsManager> producibleItemsManagerCachedComponent;
    CachedComponents<ItemsToDropManager> itemsToDropManagerCachedComponent;
    CachedComponents<PlayerManager> playerManagerCachedComponent;
    CachedComponents<StatsPanelController> statsPanelControllerCachedComponent;
    CachedComponents<BuildingPanels> uiManagerCachedComponent;
    CachedComponents<BattleClock> combatManagerCachedComponent;
};

}  // namespace oatvale
