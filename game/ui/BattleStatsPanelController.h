#pragma once
#include <string>

#include "engine/Ref.h"
#include "game/core/FarmBehaviour.h"

namespace engine {
class RectTransform;
class SceneObject;
class Text;
}

namespace oatvale {

// The HUD's battle line: a status message and a time.
class BattleStatsPanelController : public FarmBehaviour {
public:
    void UpdateTime(float secondsLeft);
    void SetMessage(const std::string& battleStatus);
    // "12 / 21" beside the time in a battle; hidden between battles.
    void ShowSlimesLeft(int left, int wave);
    void HideSlimesLeft();

protected:
    void Awake() override;

private:
    // Interface units; the count takes the right of the time's row.
    static constexpr float kTimeShiftInBattle = -56;
    static constexpr float kTimeWidthInBattle = 160;

    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::RectTransform> timeRect;
    float timeX = 0, timeWidth = 0;
    engine::Ref<engine::Text> battleStatusText;
    engine::Ref<engine::SceneObject> slimesLeft;
    engine::Ref<engine::Text> slimesLeftText;
};

}  // namespace oatvale
