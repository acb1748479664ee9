#pragma once
#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/core/FarmBehaviour.h"

namespace engine {
class RectTransform;
class SceneObject;
class Text;
}

namespace oatvale {

// The HUD's battle line: a status message and a time. In the countdown's last minute the time
// turns red and pulses.
class BattleStatsPanelController : public FarmBehaviour {
public:
    static constexpr engine::Color kWarningColor{1.0f, 0.27f, 0.22f, 1};
    // How much larger the time grows at the top of a pulse, and pulses a second.
    static constexpr float kPulseGrowth = 0.18f;
    static constexpr float kPulseRate = 1.0f;

    void UpdateTime(float secondsLeft);
    void SetMessage(const std::string& battleStatus);
    void SetWarning(bool on);
    bool Warning() const { return warning; }
    // "12 / 21" beside the time in a battle; hidden between battles.
    void ShowSlimesLeft(int left, int wave);
    void HideSlimesLeft();

protected:
    void Awake() override;
    void Update() override;

private:
    // Interface units; the count takes the right of the time's row.
    static constexpr float kTimeShiftInBattle = -56;
    static constexpr float kTimeWidthInBattle = 160;

    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::RectTransform> timeRect;
    float timeX = 0, timeWidth = 0;
    engine::Ref<engine::Text> battleStatusText;
    engine::Color timeColor{1, 1, 1, 1};
    bool warning = false;
    engine::Ref<engine::SceneObject> slimesLeft;
    engine::Ref<engine::Text> slimesLeftText;
};

}  // namespace oatvale
