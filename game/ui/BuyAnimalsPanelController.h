#pragma once
#include <memory>
#include <optional>

#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "game/core/FarmBehaviour.h"
#include "game/core/StationType.h"
#include "game/production/OnAddAnimalButtonClickedEvent.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace oatvale {

// The animal count of a farm with a button to add one; follows the farm on screen and closes on a
// touch that begins elsewhere.
class BuyAnimalsPanelController : public FarmBehaviour {
public:
    engine::SpriteRef chickenSprite, cowSprite, pigSprite, sheepSprite;

    void Show(StationType stationTypeToShowFor, engine::SceneObject& anchor, int currentNumberOfAnimals,
              int maxNumberOfAnimals, std::shared_ptr<OnAddAnimalButtonClickedEvent> onAddAnimalButtonClickedEvent);
    void Hide();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
    void PlaceOnScreen();

    std::optional<StationType> stationType;
    engine::Ref<engine::SceneObject> anchor;
    engine::Ref<engine::SceneObject> animalSprite;
    int currentNumberOfAnimals = 0;
    int maxNumberOfAnimals = 0;
    engine::Ref<engine::Text> currentNumberOfAnimalsText;
    engine::Ref<engine::Text> maxNumberOfAnimalsText;
    engine::Ref<engine::Button> addAnimalButton;
    std::shared_ptr<OnAddAnimalButtonClickedEvent> onAddAnimalButtonClickedEvent;
};

}  // namespace oatvale
