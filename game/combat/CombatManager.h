#pragma once
#include "engine/Ref.h"
#include "game/core/FarmBehaviour.h"

namespace oatvale {

class BattleStatsPanelController;

// Scene-wide battle cycle: the countdown to the next battle, shown on the HUD's battle line and
// carried by the save file. Waves, targets and the battle itself join it with the combat
// subsystem; until then a countdown that runs out waits at zero or below.
class CombatManager : public FarmBehaviour {
public:
    static constexpr int timeBetweenBattleInSeconds = 43200;

    // Scene setting: the HUD's battle status panel.
    engine::Ref<BattleStatsPanelController> battleStatsPanelController;

    float TimeTillBattle() const { return timeTillBattle; }
    void LoadTimeTillBattle(float time) { timeTillBattle = time; }
    bool BattleInProgress() const { return battleInProgress; }

protected:
    void Start() override;
    void Update() override;

private:
    void RefreshStatusText();

    float timeTillBattle = static_cast<float>(timeBetweenBattleInSeconds);
    bool battleInProgress = false;
};

}  // namespace oatvale
