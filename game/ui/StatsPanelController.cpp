#include "game/ui/StatsPanelController.h"

#include "engine/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/economy/PlayerManager.h"

namespace oatvale {

void StatsPanelController::FindWidgets() {
    if (engine::SceneObject* o = GetObject()->Find("CoinsPanel/CoinsAmountText")) coinsAmountText = o->GetComponent<engine::Text>();
    if (engine::SceneObject* o = GetObject()->Find("XPPanel/StarImage/LevelText")) levelText = o->GetComponent<engine::Text>();
    if (engine::SceneObject* o = GetObject()->Find("XPPanel/XPSlider")) xpSlider = o->GetComponent<engine::Slider>();
}

void StatsPanelController::Start() {
    FindWidgets();
    PlayerManager& player = GetPlayerManager();
    // The player manager tells the HUD about every change from now on.
    engine::Ref<StatsPanelController> self(this);
    player.updateXPPanel = [self] {
        if (StatsPanelController* s = self.Get()) s->UpdateXPPanel();
    };
    player.updateCoinsPanel = [self](int amount) {
        if (StatsPanelController* s = self.Get()) s->UpdateCoinsAmount(amount);
    };
    UpdateCoinsAmount(player.CoinsAmount());
    UpdateXPPanel();
}

void StatsPanelController::UpdateXPPanel() {
    const PlayerManager& player = GetPlayerManager();
    const Level& level = player.Level();
    if (engine::Text* t = levelText.Get()) t->text = std::to_string(level.LevelNumber);
    const int into = player.XPAmount() - level.StartsFromXP;
    const int span = level.NextLevelStartsFromXp - level.StartsFromXP;
    if (engine::Slider* s = xpSlider.Get()) s->SetValue(static_cast<float>(into) / static_cast<float>(span));
}

void StatsPanelController::UpdateCoinsAmount(int newAmount) {
    if (engine::Text* t = coinsAmountText.Get()) t->text = std::to_string(newAmount);
}

}  // namespace oatvale
