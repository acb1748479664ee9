/*
 * Shows a production's progress as a bar and a text above an anchor object, counting the time
 * itself from the figures it was given. Awake finds the widgets and InitPanel stores the figures.
 * Start needs them, so InitPanel must come first; from then on Update advances the time and
 * redraws.
 */
#include "game/ui/ProducibleTimeLeftPanelController.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/Collider.h"
#include "game/production/ProducibleBase.h"
#include "game/services/LanguageManager.h"
#include "game/services/SecondsToStringConverter.h"
#include "game/ui/WorldAnchoredPlacement.h"

namespace oatvale {

void ProducibleTimeLeftPanelController::Awake() {
    if (engine::SceneObject* o = GetObject()->Find("TimeLeftSlider")) slider = o->GetComponent<engine::Slider>();
    if (engine::SceneObject* o = GetObject()->Find("TimeLeftText")) timeLeftText = o->GetComponent<engine::Text>();
    if (engine::SceneObject* o = GetObject()->Find("ItemNameText")) itemNameText = o->GetComponent<engine::Text>();
}

void ProducibleTimeLeftPanelController::InitPanel(engine::SceneObject& anchorObject, float offset, float current,
                                                  float toFinish) {
    anchor = &anchorObject;
    yOffset = offset;
    currentTime = current;
    timeToFinish = toFinish;
}

void ProducibleTimeLeftPanelController::Start() {
    // Comes before PlaceOnScreen, which uses the height set here; without a collider the offset
    // from InitPanel stands.
    FitAboveAnchor();
    ShowItemName();
    PlaceOnScreen();
    Refresh();
}

void ProducibleTimeLeftPanelController::FitAboveAnchor() {
    const engine::SceneObject* a = anchor.Get();
    const auto* collider = a ? a->GetComponent<engine::Collider>() : nullptr;
    if (!collider) return;
    constexpr float kGap = 0.3f;
    // Measured from the anchor's position: a top at 3.2 over a position at 1 gives 2.2 + 0.3 =
    // 2.5.
    yOffset = collider->Bounds_().Max().y - a->GetTransform().Position().y + kGap;
}

void ProducibleTimeLeftPanelController::ShowItemName() {
    engine::Text* text = itemNameText.Get();
    const engine::SceneObject* a = anchor.Get();
    const auto* producible = a ? a->GetComponent<ProducibleBase>() : nullptr;
    // Without a known product the label keeps the text it was built with.
    if (!text || !producible || !producible->ProducibleType) return;
    std::string name = LanguageManager::GetProducibleName(ToString(*producible->ProducibleType));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    text->SetText(name);
}

void ProducibleTimeLeftPanelController::Update() {
    const bool touching = engine::Input::TouchCount() > 0;
    // Only the first frame of a touch closes the panel; a finger already held down has a later
    // phase.
    if (touching && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) engine::Destroy(GetObject());
    currentTime += engine::Time::DeltaTime();
    Refresh();
    // While a finger is down the view may be moving, so the panel is placed over its anchor again.
    if (touching) PlaceOnScreen();
}

void ProducibleTimeLeftPanelController::PlaceOnScreen() {
    if (engine::SceneObject* a = anchor.Get()) WorldAnchoredPlacement::Place(*GetObject(), *a, yOffset);
}

void ProducibleTimeLeftPanelController::Refresh() {
    // Once the time is up the last bar and text stay, and a total of 0 is not divided by. Before
    // that, 45 of 60 seconds sets the bar to 0.75 and the text to 15 seconds.
    if (timeToFinish - currentTime <= 0) return;
    if (engine::Slider* s = slider.Get()) s->SetValue(currentTime / timeToFinish);
    if (engine::Text* t = timeLeftText.Get())
        if (auto shown = SecondsToStringConverter::TryConvert(timeToFinish - currentTime)) t->text = std::move(*shown);
}

}  // namespace oatvale
