#pragma once
#include <optional>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/render/Material.h"
#include "game/camera/TouchHelper.h"
#include "game/catalogue/Recipe.h"
#include "game/core/GeneratorTypes.h"
#include "game/grid/ObjectOnGridBase.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace oatvale {

class GeneratorProducibleController;
class OnCollectClickedEvent;
class OnCookEvent;
class OnItemLevelIncreasedEvent;
class ProducibleBase;
class QueueItemBase;
struct Draggable;

// A feed generator, kitchen, drinks factory or dairy factory: cooks recipes from the inventory in
// a queue, one cooking after another in the order they were cooked. A tap opens the generator
// panel with the level panel; finished cookings wait under one ready panel until they are
// collected from the panel's queue slots. Destroyed in a battle, it loses the whole queue.
class GeneratorController : public ObjectOnGridBase {
public:
    GeneratorController();
    ~GeneratorController() override;

    // Scene values, set per template.
    GeneratorTypes generatorType = GeneratorTypes::Feed;
    int maxQueueLength = 1;

    // A cooking at its start: the panel's slot that asked for it shows it.
    void SendState(ProducibleBase* producibleBase);
    // A cooking has become ready (fromStart: it was loaded ready).
    void OnProducibleReady(const ProducibleState& producibleState, bool fromStart);

    void OnChildUpdate() override;
    void LoadProducible(std::shared_ptr<ProducibleState> producibleState) override;
    void OnDestroyed() override;
    void OnBattleEnd() override;
    void OnBattleStart() override;
    // The queue's cookings, in queue order.
    std::optional<std::vector<SavableProduction*>> OrderedProductions() const override;

    // Read access for the grid manager's save and dump, the panel and tests.
    const std::vector<GeneratorProducibleController*>& Producibles() const { return producibles; }
    std::vector<ProducibleBase*> ProducibleBases() const;
    // Some cooking of the queue is producing (drives the cooking sign).
    bool IsCooking() const;
    engine::SceneObject* GeneratorPanel() const;
    engine::SceneObject* LevelPanel() const { return levelPanel.Get(); }
    engine::SceneObject* ProducibleReadyPanel() const;
    const std::shared_ptr<OnCookEvent>& GetOnCookEvent() const { return onCookEvent; }
    const std::shared_ptr<OnCollectClickedEvent>& GetOnCollectClickedEvent() const { return onCollectClickedEvent; }
    const std::shared_ptr<OnItemLevelIncreasedEvent>& GetOnItemLevelIncreasedEvent() const {
        return onItemLevelIncreasedEvent;
    }

    static constexpr engine::Color kDestroyedColor{0.33f, 0.33f, 0.33f, 0.6f};
    static constexpr float kReadyPanelHeight = 5;

protected:
    void Awake() override;

private:
    void Cook(const Recipe& recipe, QueueItemBase* queueItemController);
    void OnCollectButtonClicked(const std::shared_ptr<ProducibleState>& producibleState);
    void OnItemLevelIncreased(const std::shared_ptr<Draggable>& draggable);

    GeneratorProducibleController* AddCooking(ProducibleItemType type);
    float TimeReduction() const;
    void DestroyReadyPanel();
    void RefreshPanelCookButton();
    // The first sprite drawing on the generator or its children.
    engine::SpriteRenderer* Sprite() const;

    std::shared_ptr<OnCookEvent> onCookEvent;
    std::shared_ptr<OnCollectClickedEvent> onCollectClickedEvent;
    engine::Ref<engine::SceneObject> generatorPanel;
    std::optional<ProducibleItemType> lastCooked;
    TouchHelper touchHelper;
    engine::MaterialRef defaultMaterial;
    std::vector<GeneratorProducibleController*> producibles;
    engine::Ref<QueueItemBase> lastQueueItemController;
    engine::Ref<engine::SceneObject> producibleReadyPanel;
    engine::Ref<engine::SceneObject> levelPanel;
    std::shared_ptr<OnItemLevelIncreasedEvent> onItemLevelIncreasedEvent;
};

}  // namespace oatvale
