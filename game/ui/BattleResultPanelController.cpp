/*
 * Opens the battle result card, fills it from a BattleResult and closes it on a tap. Show has the
 * panel created and passes the result to Init, which keeps a copy because the closing routine
 * needs it long after Show has returned. Update adds up the time the card has been visible, and
 * OnTapped compares that time with kDeafSeconds. An accepted tap starts CloseOnceTheFingerIsUp,
 * which destroys the panel and then lets AfterCard bring what follows.
 */
#include "game/ui/BattleResultPanelController.h"

#include <initializer_list>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/TemplateLibrary.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/ads/InterstitialAdController.h"
#include "game/ui/CoverCardTemplate.h"
#include "game/ui/InterfaceTexts.h"
#include "game/ui/LevelUpPanelController.h"

namespace oatvale {
namespace {

// A missing object or one without a Text is skipped, so the other lines of the card are still
// filled.
void SetText(engine::SceneObject& root, const char* path, const std::string& text) {
    if (engine::SceneObject* o = root.Find(path))
        if (auto* t = o->GetComponent<engine::Text>()) t->SetText(text);
}

// Hides the line and lifts the lines under it by its height, shrinking the card as much.
void CloseUp(engine::SceneObject& root, const char* line, std::initializer_list<const char*> below) {
    engine::SceneObject* gone = root.Find(line);
    engine::SceneObject* card = root.Find("Card");
    // Every part is looked up before anything moves, so a missing one leaves the layout as it was,
    // not half shifted.
    if (!gone || !card) return;
    auto* goneRect = gone->GetComponent<engine::RectTransform>();
    auto* cardRect = card->GetComponent<engine::RectTransform>();
    if (!goneRect || !cardRect) return;
    // The line's own height is the distance moved. With 74, a line below at y -316 goes to -242
    // and a card 430 high becomes 356. The shift adds to the current position, so a second call on
    // the same panel would lift the lines again.
    const float height = goneRect->sizeDelta.y;
    gone->SetActive(false);
    for (const char* path : below)
        if (engine::SceneObject* o = root.Find(path))
            if (auto* rect = o->GetComponent<engine::RectTransform>()) rect->anchoredPosition.y += height;
    cardRect->sizeDelta.y -= height;
}

}  // namespace

bool BattleResultPanelController::Show(const BattleResult& result) {
    engine::SceneObject* panel = CoverCardTemplate::Open(kTemplate);
    auto* controller = panel ? panel->GetComponent<BattleResultPanelController>() : nullptr;
    if (!controller) return false;
    controller->Init(result);
    return true;
}

// Entries with a count of zero or less are skipped, and a key without a text is printed as it is.
// The comma depends on what has been written so far, not on the position in the list: Corn 20,
// Milk 0, Egg 3 gives "Corn 20, Egg 3". If nothing counts, the result is empty, which Init takes
// as nothing lost.
std::string BattleResultPanelController::LossesLine(const BattleResult& result, const IStringCollection& texts) {
    std::string line;
    for (const auto& [key, count] : result.houseLost) {
        if (count <= 0) continue;
        const std::string name = texts.TextForKey(key).value_or(key);
        line += fmt::format("{0}{1} {2}", line.empty() ? "" : ", ", name, count);
    }
    return line;
}

std::string BattleResultPanelController::RewardLine(const BattleResult& result, const IStringCollection& texts) {
    // The patterns come from the string collection at run time, hence fmt::runtime: they are not
    // checked at compile time, and a malformed one throws here. The coins pattern gets the coins
    // first, then the XP.
    if (result.coins > 0) return fmt::format(fmt::runtime(texts.BattleRewardCoinsXP()), result.coins, result.xp);
    return fmt::format(fmt::runtime(texts.BattleRewardXP()), result.xp);
}

void BattleResultPanelController::AfterCard(const BattleResult& result) {
    // A levelReached of 0 means no level was gained. If the level-up panel cannot be shown,
    // control falls through to the advertisement.
    if (result.levelReached > 0 && LevelUpPanelController::Show(result.levelReached)) return;
    InterstitialAdController::ShowAd();
}

void BattleResultPanelController::Awake() {
    if (auto* button = GetObject()->GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnTapped(); });
}

void BattleResultPanelController::Init(const BattleResult& r) {
    result = r;
    const IStringCollection& texts = InterfaceTexts::Strings();
    engine::SceneObject& root = *GetObject();
    SetText(root, "Card/TitleText", result.won ? texts.BattleWon() : texts.BattleLost());
    if (engine::SceneObject* band = root.Find("Card/Band"))
        if (auto* image = band->GetComponent<engine::Image>())
            image->color = result.won ? engine::Color{0.32f, 0.66f, 0.28f, 1} : engine::Color{0.70f, 0.20f, 0.16f, 1};
    SetText(root, "Card/SlimesText", fmt::format(fmt::runtime(texts.SlimesDefeated()), result.defeated, result.wave));
    SetText(root, "Card/BuildingsText",
            fmt::format(fmt::runtime(texts.BuildingsDestroyed()), result.buildingsDestroyed));
    const std::string losses = LossesLine(result, texts);
    SetText(root, "Card/HouseText", losses.empty() ? texts.HouseLostNothing() : texts.HouseLost());
    SetText(root, "Card/LossesText", losses);
    // Nothing lost: the lines below move up into the losses' room, and the card shrinks with them.
    if (losses.empty()) CloseUp(root, "Card/LossesText", {"Card/RewardText", "Card/HintText"});
    SetText(root, "Card/RewardText", RewardLine(result, texts));
    SetText(root, "Card/HintText", texts.TapToContinue());
}

void BattleResultPanelController::Update() { shownFor += engine::Time::DeltaTime(); }

void BattleResultPanelController::OnTapped() {
    // Without the closing flag, a second tap during the wait would start a second routine and
    // bring what follows the card twice. With 0.8 deaf seconds, a tap after 0.5 s is dropped and
    // one after 0.9 s closes the card.
    if (closing || shownFor < kDeafSeconds) return;
    closing = true;
    StartRoutine(CloseOnceTheFingerIsUp());
}

// The wait tests the touches after the first yield, so at least one frame passes even if the
// finger is already up.
engine::Routine BattleResultPanelController::CloseOnceTheFingerIsUp() {
    // Gone only after the closing touch has ended, so that touch never lands on the farm below.
    do co_await engine::NextFrame();
    while (engine::Input::TouchCount() > 0);
    engine::Destroy(GetObject());
    AfterCard(result);
}

}  // namespace oatvale
