/*
 * Shows how many animals a farm has and how many it can hold, with a button that passes the wish
 * for another to the caller's event. Show stores the data, and Refresh writes it into the widgets
 * that Awake found. The panel is anchored to an object in the world, and Update either places it
 * there again or closes it on a touch outside.
 */
#include "game/ui/BuyAnimalsPanelController.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/PanelDismissal.h"
#include "game/ui/WorldAnchoredPlacement.h"

namespace oatvale {

namespace {
template <class T>
T* Widget(engine::SceneObject& root, const char* path) {
    engine::SceneObject* o = root.Find(path);
    // The exact path is tried first, then a descendant at any depth, so a widget may be nested
    // deeper in the template.
    if (!o) o = root.FindDescendant(path);
    return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

void BuyAnimalsPanelController::Awake() {
    animalSprite = GetObject()->Find("AnimalSprite");
    if (!animalSprite) animalSprite = GetObject()->FindDescendant("AnimalSprite");
    currentNumberOfAnimalsText = Widget<engine::Text>(*GetObject(), "CurrentNumberOfAnimalsText");
    maxNumberOfAnimalsText = Widget<engine::Text>(*GetObject(), "MaxNumberOfAnimalsText");
    addAnimalButton = Widget<engine::Button>(*GetObject(), "AddAnimalButton");
    // The listener is added once and reads the event at the moment of the click, so it serves
    // whichever event the latest Show passed in.
    if (engine::Button* b = addAnimalButton.Get())
        b->onClick.AddListener([this] {
            if (onAddAnimalButtonClickedEvent) onAddAnimalButtonClickedEvent->Invoke();
        });
}

void BuyAnimalsPanelController::Start() { PlaceOnScreen(); }

void BuyAnimalsPanelController::OnEnable() { Refresh(); }

void BuyAnimalsPanelController::Show(StationType stationTypeToShowFor, engine::SceneObject& anchorObject, int current,
                                     int max, std::shared_ptr<OnAddAnimalButtonClickedEvent> event) {
    stationType = stationTypeToShowFor;
    anchor = &anchorObject;
    currentNumberOfAnimals = current;
    maxNumberOfAnimals = max;
    onAddAnimalButtonClickedEvent = std::move(event);
    // An active panel gets no OnEnable from a further Show, so it is refreshed directly. An
    // inactive one is switched on, and its OnEnable does the refresh; calling both would do the
    // work twice.
    if (GetObject()->ActiveInHierarchy()) Refresh();
    else GetObject()->SetActive(true);
}

void BuyAnimalsPanelController::Hide() { engine::Destroy(GetObject()); }

void BuyAnimalsPanelController::Refresh() {
    // OnEnable can come before the first Show, when there is no station to draw yet.
    if (!stationType) return;
    engine::SpriteRef sprite;
    switch (*stationType) {
        case StationType::ChickenFarm: sprite = chickenSprite; break;
        case StationType::CowFarm: sprite = cowSprite; break;
        case StationType::PigFarm: sprite = pigSprite; break;
        case StationType::SheepFarm: sprite = sheepSprite; break;
        // Only the four animal farms have a sprite here. Any other station throws before a widget
        // has been changed.
        default: throw std::invalid_argument(fmt::format("Cannot show panel for {0}", ToString(*stationType)));
    }
    if (engine::SceneObject* o = animalSprite.Get())
        if (auto* image = o->GetComponent<engine::Image>()) image->sprite = sprite;
    if (engine::Text* t = currentNumberOfAnimalsText.Get()) t->text = std::to_string(currentNumberOfAnimals);
    if (engine::Text* t = maxNumberOfAnimalsText.Get()) t->text = std::to_string(maxNumberOfAnimals);
    PlaceOnScreen();
}

void BuyAnimalsPanelController::Update() {
    // The frame is skipped when the anchor is gone, and when there is no touch or more than one. A
    // single touch either closes the panel or has it placed over its anchor again.
    if (!anchor || engine::Input::TouchCount() != 1) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    if (PanelDismissal::TouchBeganOutside(*GetObject(), touch, PanelDismissal::Check::PanelOnly)) {
        Hide();
        return;
    }
    PlaceOnScreen();
}

void BuyAnimalsPanelController::PlaceOnScreen() {
    if (engine::SceneObject* a = anchor.Get()) WorldAnchoredPlacement::Place(*GetObject(), *a, 0);
}

}  // namespace oatvale
