#include "game/ui/BattleStatsPanelController.h"

#include <utility>

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/services/SecondsToStringConverter.h"

namespace oatvale {

void BattleStatsPanelController::Awake() {
    if (engine::SceneObject* o = GetObject()->Find("TimeText")) timeText = o->GetComponent<engine::Text>();
    if (engine::SceneObject* o = GetObject()->Find("BattleStatus")) battleStatusText = o->GetComponent<engine::Text>();
}

void BattleStatsPanelController::UpdateTime(float secondsLeft) {
    if (secondsLeft < 0) return;
    if (engine::Text* t = timeText.Get())
        if (auto shown = SecondsToStringConverter::TryConvertCountdown(secondsLeft)) t->text = std::move(*shown);
}

void BattleStatsPanelController::SetMessage(const std::string& battleStatus) {
    if (engine::Text* t = battleStatusText.Get()) t->text = battleStatus;
}

}  // namespace oatvale
