#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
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

    // The components of type T on root and its descendants that are active in the hierarchy, in
    // the order GetComponentsInChildren lists them, found through the scene's class index rather
    // than by walking the models and scenery under root.
    template <class T>
    static std::vector<T*> ActiveInHierarchyOrder(const engine::SceneObject& root);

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

template <class T>
std::vector<T*> FarmBehaviour::ActiveInHierarchyOrder(const engine::SceneObject& root) {
    // A key is the path from root: at each object, its components (by their index) come before
    // its children (after every component index).
    std::vector<std::pair<std::vector<size_t>, T*>> keyed;
    for (T* found : root.GetScene().template ComponentsOfTypeUnordered<T>()) {
        const engine::SceneObject* object = found->GetObject();
        if (!object->ActiveInHierarchy()) continue;
        if (object != &root && !object->IsDescendantOf(root)) continue;
        std::vector<size_t> key;
        const auto& own = object->Components();
        key.push_back(static_cast<size_t>(
            std::find_if(own.begin(), own.end(), [&](const auto& c) { return c.get() == found; }) - own.begin()));
        for (const engine::SceneObject* at = object; at != &root; at = at->Parent())
            key.push_back(at->Parent()->Components().size() + at->SiblingIndex());
        std::reverse(key.begin(), key.end());
        keyed.emplace_back(std::move(key), found);
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T*> out;
    out.reserve(keyed.size());
    for (const auto& entry : keyed) out.push_back(entry.second);
    return out;
}

}  // namespace oatvale
