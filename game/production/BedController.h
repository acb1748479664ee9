#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "engine/render/Material.h"
#include "game/camera/TouchHelper.h"
#include "game/core/ProducibleItemType.h"
#include "game/grid/ObjectOnGridBase.h"

namespace engine {
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace oatvale {

class BedProducibleController;
class OnItemLevelIncreasedEvent;
class OnProducibleCollectedEvent;
struct Draggable;

// A bed: one crop at a time, planted by dragging it from the planting panel. A tap on the bed
// opens its level panel and, while empty, the planting panel. Destroyed in a battle, it loses its
// crop.
class BedController : public ObjectOnGridBase {
public:
    BedController();
    ~BedController() override;

    // The bed's look while destroyed; set by its template (CombatTemplates).
    engine::MaterialRef destroyedMaterial;

    // False (and nothing changes) when a crop grows here already.
    bool PlantIfCan(ProducibleItemType producibleItemType);

    void OnChildUpdate() override;
    void LoadProducible(std::shared_ptr<ProducibleState> producibleState) override;
    void OnDestroyed() override;
    void OnBattleEnd() override;
    void OnBattleStart() override;
    bool CanProduce(ProducibleItemType type) const override;

    // Listener of onProducibleCollectedEvent: the bed is empty again.
    void OnProducibleCollected(const std::string& type);
    // Listener of onItemLevelIncreasedEvent.
    void OnItemLevelIncreased(const std::shared_ptr<Draggable>& draggable);

    // Read access for the planting panel, the state dump and tests.
    std::optional<ProducibleItemType> OccupiedByPlantItemType() const { return occupiedByPlantItemType; }
    BedProducibleController* GetProducible() const;
    engine::SceneObject* DragItemPanel() const { return dragItemPanel.Get(); }
    engine::SceneObject* LevelPanel() const { return levelPanel.Get(); }
    const std::shared_ptr<OnItemLevelIncreasedEvent>& GetOnItemLevelIncreasedEvent() const {
        return onItemLevelIncreasedEvent;
    }

protected:
    void Awake() override;

private:
    // Adds the production for the crop; the caller has checked the bed is empty.
    BedProducibleController& Plant(ProducibleItemType producibleItemType);
    float TimeReduction() const;
    // The bed's own renderer, not the crop model's.
    engine::MeshRenderer* BedRenderer() const;

    std::optional<ProducibleItemType> occupiedByPlantItemType;
    const std::shared_ptr<OnProducibleCollectedEvent> onProducibleCollectedEvent;
    TouchHelper touchHelper;
    engine::MaterialRef defaultMaterial;
    engine::Ref<engine::SceneObject> dragItemPanel;
    engine::Ref<engine::SceneObject> levelPanel;
    std::shared_ptr<OnItemLevelIncreasedEvent> onItemLevelIncreasedEvent;
};

}  // namespace oatvale
