/*
 * Runs the level-up celebration and ties it to the interstitial advertisement. Celebrate asks Show
 * to open the panel; Show hands the new level to Init, which fills the card, and plays a sound. If
 * no panel can be shown, the advertisement comes at once; otherwise it waits until a tap has
 * closed the panel. The tap goes from the button listener set in Awake to OnTapped and then to a
 * routine that outlasts the touch. Meanwhile LateUpdate keeps the panel the last of its siblings.
 */
#include "game/ui/LevelUpPanelController.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/TemplateLibrary.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/catalogue/PlaceableItemsAllowance.h"
#include "game/core/DraggableItemType.h"
#include "game/services/ads/InterstitialAdController.h"
#include "game/ui/CategoryItem.h"
#include "game/ui/CoverCardTemplate.h"
#include "game/ui/InterfaceTexts.h"

namespace oatvale {
bool LevelUpPanelController::Show(int newLevel) {
    engine::SceneObject* panel = CoverCardTemplate::Open(kTemplate);
    auto* controller = panel ? panel->GetComponent<LevelUpPanelController>() : nullptr;
    if (!controller) return false;
    controller->Init(newLevel);
    engine::Audio::Play("levelup");
    return true;
}

void LevelUpPanelController::Celebrate(int newLevel, bool celebrateNow) {
    if (celebrateNow && !Show(newLevel)) InterstitialAdController::ShowAd();
}

// Compares each kind's allowance at this level with that of the level before. A limit of 2 rising
// to 4 gives a line ending in "+2"; an unchanged or smaller limit gives no line, so the result may
// be empty.
std::vector<std::string> LevelUpPanelController::UnlocksAt(int level) {
    std::vector<std::string> lines;
    const IStringCollection& texts = InterfaceTexts::Strings();
    for (DraggableItemType kind : PlaceableItemsAllowance::BuildableKinds()) {
        const int more = PlaceableItemsAllowance::GetMaxNumberOfItemsAtLevel(kind, level) -
                         PlaceableItemsAllowance::GetMaxNumberOfItemsAtLevel(kind, level - 1);
        if (more <= 0) continue;
        const std::string name = CategoryItem::NameOf(kind, texts);
        lines.push_back(fmt::format("{0} +{1}", name, more));
    }
    return lines;
}

void LevelUpPanelController::Awake() {
    if (auto* button = GetObject()->GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnTapped(); });
}

void LevelUpPanelController::LateUpdate() {
    const engine::SceneObject* parent = GetObject()->Parent();
    // Moves the panel only when another sibling has come after it, so the order is left alone in a
    // frame where it is already last.
    if (parent && !parent->Children().empty() && parent->Children().back().get() != GetObject()) GetObject()->SetAsLastSibling();
}

void LevelUpPanelController::Init(int newLevel) {
    level = newLevel;
    const IStringCollection& texts = InterfaceTexts::Strings();
    if (engine::SceneObject* title = GetObject()->Find("Card/TitleText"))
        if (auto* t = title->GetComponent<engine::Text>()) t->SetText(fmt::format(fmt::runtime(texts.LevelReached()), level));
    const std::vector<std::string> unlocks = UnlocksAt(level);
    if (engine::SceneObject* heading = GetObject()->Find("Card/UnlockedText")) {
        // With nothing unlocked the heading is hidden, and the list below is set to an empty text.
        heading->SetActive(!unlocks.empty());
        if (auto* t = heading->GetComponent<engine::Text>()) t->SetText(texts.Unlocked());
    }
    if (engine::SceneObject* list = GetObject()->Find("Card/UnlocksText")) {
        std::string joined;
        // The break goes before each line but the first, so the text neither starts nor ends with
        // an empty row.
        for (const std::string& line : unlocks) joined += (joined.empty() ? "" : "\n") + line;
        if (auto* t = list->GetComponent<engine::Text>()) t->SetText(joined);
    }
    if (engine::SceneObject* hint = GetObject()->Find("Card/HintText"))
        if (auto* t = hint->GetComponent<engine::Text>()) t->SetText(texts.TapToContinue());
}

void LevelUpPanelController::OnTapped() {
    // The flag is never cleared: a second tap during the wait would otherwise start another
    // routine and ask for a second advertisement.
    if (closing) return;
    closing = true;
    StartRoutine(CloseOnceTheFingerIsUp());
}

engine::Routine LevelUpPanelController::CloseOnceTheFingerIsUp() {
    // Gone only after the closing touch has ended, so that touch never lands on the farm below.
    do co_await engine::NextFrame();
    while (engine::Input::TouchCount() > 0);
    engine::Destroy(GetObject());
    InterstitialAdController::ShowAd();
}

}  // namespace oatvale
