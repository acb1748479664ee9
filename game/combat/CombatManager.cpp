#include "game/combat/CombatManager.h"

#include "engine/Time.h"
#include "game/core/GameManager.h"
#include "game/ui/BattleStatsPanelController.h"

namespace oatvale {

void CombatManager::Start() { RefreshStatusText(); }

void CombatManager::Update() {
    if (timeTillBattle <= 0) return;  // the battle itself comes with the combat subsystem
    timeTillBattle -= engine::Time::DeltaTime();
    if (BattleStatsPanelController* panel = battleStatsPanelController.Get())
        panel->UpdateTime(timeTillBattle > 0 ? timeTillBattle : 0);
}

void CombatManager::RefreshStatusText() {
    BattleStatsPanelController* panel = battleStatsPanelController.Get();
    if (!panel) return;
    const IStringCollection& texts = *GameManager::StringCollection;
    panel->SetMessage(battleInProgress ? texts.BattleInProgress() : texts.BattleStartsIn());
    panel->UpdateTime(timeTillBattle > 0 ? timeTillBattle : 0);
}

}  // namespace oatvale
