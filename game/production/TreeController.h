#pragma once
#include <memory>

#include "engine/Ref.h"
#include "engine/render/Material.h"
#include "game/camera/TouchHelper.h"
#include "game/core/ProducibleItemType.h"
#include "game/grid/ObjectOnGridBase.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace oatvale {

class OnItemLevelIncreasedEvent;
class TreeProducibleController;
struct Draggable;

// An apple or pear tree: always exactly one production once placed. A tap on the tree opens its
// level panel; destroyed in a battle, it starts its current fruit over and turns grey until the
// battle ends.
class TreeController : public ObjectOnGridBase {
public:
    TreeController();
    ~TreeController() override;

    // The fruit; set per template (Apple for the apple tree, Pear for the pear tree).
    ProducibleItemType treeType = ProducibleItemType::Apple;

    // Adds the production; on placing a newly bought tree and on loading.
    void AddProducible();

    void OnChildUpdate() override;
    void LoadProducible(std::shared_ptr<ProducibleState> producibleState) override;
    void OnDestroyed() override;
    void OnBattleEnd() override;
    void OnBattleStart() override;
    // A bought tree starts producing at once.
    void OnBought() override { AddProducible(); }
    bool CanProduce(ProducibleItemType type) const override;

    // Listener of onItemLevelIncreasedEvent.
    void OnItemLevelIncreased(const std::shared_ptr<Draggable>& draggable);

    // Read access for the state dump and tests.
    TreeProducibleController* GetProducible() const;
    engine::SceneObject* LevelPanel() const { return levelPanel.Get(); }
    const std::shared_ptr<OnItemLevelIncreasedEvent>& GetOnItemLevelIncreasedEvent() const {
        return onItemLevelIncreasedEvent;
    }

    static constexpr engine::Color kDestroyedColor{0.33f, 0.33f, 0.33f, 0.6f};

protected:
    void Awake() override;

private:
    float TimeReduction() const;
    // The first sprite drawing on the tree or its children.
    engine::SpriteRenderer* Sprite() const;

    engine::MaterialRef defaultMaterial;
    engine::Ref<engine::SceneObject> levelPanel;
    std::shared_ptr<OnItemLevelIncreasedEvent> onItemLevelIncreasedEvent;
    TouchHelper touchHelper;
};

}  // namespace oatvale
