/*
 * Keeps the coin, level and XP widgets in step with the player manager, which calls back on
 * changes through functions installed in Start. A coin change only sets a new target and restarts
 * a clock; Update does the counting and the swelling from the time since then. The level text is
 * written at once and swells by a clock of its own.
 */
#include "game/ui/StatsPanelController.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/economy/PlayerManager.h"

namespace oatvale {

void StatsPanelController::FindWidgets() {
    if (engine::SceneObject* o = GetObject()->Find("CoinsPanel/CoinsAmountText")) coinsAmountText = o->GetComponent<engine::Text>();
    if (engine::SceneObject* o = GetObject()->Find("XPPanel/StarImage/LevelText")) levelText = o->GetComponent<engine::Text>();
    // The size from the scene is the base of each swell, so it has to be read before Pulse first
    // changes it.
    if (engine::Text* t = coinsAmountText.Get()) coinsFontSize = t->fontSize;
    if (engine::Text* t = levelText.Get()) levelFontSize = t->fontSize;
    if (engine::SceneObject* o = GetObject()->Find("XPPanel/XPSlider")) xpSlider = o->GetComponent<engine::Slider>();
}

void StatsPanelController::Start() {
    FindWidgets();
    PlayerManager& player = GetPlayerManager();
    // The player manager tells the HUD about every change from now on.
    engine::Ref<StatsPanelController> self(this);
    // The callbacks stay in the player manager, so they hold a Ref and do nothing once it no
    // longer leads to a panel.
    player.updateXPPanel = [self] {
        if (StatsPanelController* s = self.Get()) s->UpdateXPPanel();
    };
    player.updateCoinsPanel = [self](int amount) {
        if (StatsPanelController* s = self.Get()) s->UpdateCoinsAmount(amount);
    };
    // The amounts the game starts with are shown as they are.
    shownCoins = fromCoins = targetCoins = player.CoinsAmount();
    // A change long past, so the starting amount is shown without a swell.
    coinsTime = 1e9f;
    if (engine::Text* t = coinsAmountText.Get()) t->text = std::to_string(shownCoins);
    UpdateXPPanel();
    // Set after the first UpdateXPPanel, so filling in the starting level does not count as a
    // level change.
    started = true;
}

void StatsPanelController::Update() {
    const float dt = engine::Time::DeltaTime();
    coinsTime += dt;
    levelTime += dt;
    if (shownCoins != targetCoins) {
        const float f = tickSeconds > 0 ? std::min(1.0f, coinsTime / tickSeconds) : 1.0f;
        // Counting from 100 to 150 in 0.5 seconds shows 125 after 0.25. At f = 1 the result is
        // exactly the target, which ends the counting.
        shownCoins = fromCoins + static_cast<int>(std::lround(static_cast<double>(targetCoins - fromCoins) * f));
        if (engine::Text* t = coinsAmountText.Get()) t->text = std::to_string(shownCoins);
    }
    Pulse(coinsAmountText.Get(), coinsFontSize, coinsTime);
    Pulse(levelText.Get(), levelFontSize, levelTime);
}

void StatsPanelController::Pulse(engine::Text* text, float base, float t) {
    if (!text || base <= 0) return;
    // Half a sine wave: the text is 25% larger at 0.175 seconds and back at its base size from
    // 0.35 on.
    const float k = t < kPulseSeconds ? std::sin(3.14159265f * t / kPulseSeconds) : 0.0f;
    text->fontSize = base * (1 + 0.25f * k);
}

void StatsPanelController::UpdateXPPanel() {
    const PlayerManager& player = GetPlayerManager();
    const Level& level = player.Level();
    const std::string levelNumber = std::to_string(level.LevelNumber);
    if (started && levelNumber != lastLevelText) levelTime = 0;
    lastLevelText = levelNumber;
    if (engine::Text* t = levelText.Get()) t->text = levelNumber;
    const int into = player.XPAmount() - level.StartsFromXP;
    const int span = level.NextLevelStartsFromXp - level.StartsFromXP;
    // XP into the level over the level's length: 160 XP in a level from 100 to 250 gives 60 / 150
    // = 0.4. The next level has to start above this one.
    if (engine::Slider* s = xpSlider.Get()) s->SetValue(static_cast<float>(into) / static_cast<float>(span));
}

void StatsPanelController::UpdateCoinsAmount(int newAmount) {
    // Starts from the number on screen, not the old target, so a change in the middle of a count
    // goes on without a jump: at 125 on the way to 150, a new 200 counts from 125.
    fromCoins = shownCoins;
    targetCoins = newAmount;
    coinsTime = 0;
    if (tickSeconds <= 0) {
        shownCoins = newAmount;
        if (engine::Text* t = coinsAmountText.Get()) t->text = std::to_string(newAmount);
    }
}

}  // namespace oatvale
