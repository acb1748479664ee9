#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/Material.h"
#include "game/camera/TouchHelper.h"
#include "game/core/ProducibleItemType.h"
#include "game/core/StationType.h"
#include "game/grid/ObjectOnGridBase.h"

namespace engine {
class MeshRenderer;
class SceneObject;
class Template;
}  // namespace engine

namespace oatvale {

class AnimalController;
class OnAddAnimalButtonClickedEvent;
class OnItemLevelIncreasedEvent;
struct Draggable;

// An animal farm: holds up to maxNumberOfAnimals animals, added for free through the buy-animals
// panel at random spots around its centre. A tap on the farm opens its level panel, and where no
// animal stands under the finger also the buy-animals panel. Destroyed in a battle, its animals
// lose their products and are hidden until the battle ends.
class FarmController : public ObjectOnGridBase {
public:
    FarmController();
    ~FarmController() override;

    // Scene values.
    StationType stationType = StationType::ChickenFarm;
    int maxNumberOfAnimals = 0;
    float animalSpawnRadius = 0;
    float distanceBetweenAnimals = 0;
    const engine::Template* animalTemplate = nullptr;
    // The look while destroyed; unset: the farm's own colour, nearly transparent.
    engine::MaterialRef destroyedMaterial;

    // Spot draws before an animal is put at the best spot found instead, with an error logged.
    static constexpr int kMaxSpotDraws = 1000;

    void OnChildUpdate() override;
    // Adds one animal per saved entry; a record, when given, becomes that animal's production.
    void LoadProducible(std::shared_ptr<ProducibleState> producibleState) override;
    void OnDestroyed() override;
    void OnBattleEnd() override;
    void OnBattleStart() override;
    // Only the product of the farm's animals: a saved record of anything else is kept as it was.
    bool CanProduce(ProducibleItemType type) const override;
    // A farm kind without animals (pigs, sheep) keeps the entries a save gave it, as they were.
    const std::vector<std::shared_ptr<ProducibleState>>* HeldProducibleStates() const override {
        return animalTemplate ? nullptr : &heldStates;
    }
    // What the animals of a farm kind produce: Egg, Milk, or none for pigs and sheep.
    static std::optional<ProducibleItemType> AnimalProductOf(StationType stationType);

    // Read access for the buy-animals panel's tests, the state dump and tests.
    int CurrentNumberOfAnimals() const { return currentNumberOfAnimals; }
    const std::vector<engine::Ref<engine::SceneObject>>& AnimalsAtTheStation() const { return animalsAtTheStation; }
    const std::shared_ptr<OnAddAnimalButtonClickedEvent>& GetOnAddAnimalButtonClickedEvent() const {
        return onAddAnimalButtonClickedEvent;
    }
    const std::shared_ptr<OnItemLevelIncreasedEvent>& GetOnItemLevelIncreasedEvent() const {
        return onItemLevelIncreasedEvent;
    }
    engine::SceneObject* BuyAnimalsPanel() const { return buyAnimalsPanel.Get(); }
    engine::SceneObject* LevelPanel() const { return levelPanel.Get(); }
    // The time reduction of the farm's kind at its current level.
    float TimeReduction() const;

protected:
    void Awake() override;

private:
    AnimalController* AddAnimal();
    engine::vec3 DrawAnimalSpot() const;
    void ShowBuyAnimalsPanel();
    void OnAddAnimalButtonClicked();
    void OnItemLevelIncreased(const std::shared_ptr<Draggable>& draggable);
    // The centre of what the farm draws (its own parts, not the animals).
    engine::vec3 DrawnCentre() const;
    // The farm's own renderer, not an animal's.
    engine::MeshRenderer* FarmRenderer() const;
    std::vector<AnimalController*> ActiveAnimals() const;

    int currentNumberOfAnimals = 0;
    const std::shared_ptr<OnAddAnimalButtonClickedEvent> onAddAnimalButtonClickedEvent;
    TouchHelper touchHelper;
    engine::MaterialRef defaultMaterial;
    std::vector<engine::Ref<engine::SceneObject>> removedAnimals;
    std::vector<engine::Ref<engine::SceneObject>> animalsAtTheStation;
    std::shared_ptr<OnItemLevelIncreasedEvent> onItemLevelIncreasedEvent;
    engine::Ref<engine::SceneObject> levelPanel;
    engine::Ref<engine::SceneObject> buyAnimalsPanel;
    std::vector<std::shared_ptr<ProducibleState>> heldStates;
};

}  // namespace oatvale
