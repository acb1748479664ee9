/*
 * Shows the time, the status message and the count of slimes left in the HUD. Awake finds the
 * widgets and records the time's colour, position and width, which the warning and the count
 * change for a while and then restore. Other code pushes the values in, while Update does nothing
 * but animate the pulse during a warning.
 */
#include "game/ui/BattleStatsPanelController.h"

#include <cmath>
#include <utility>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/SecondsToStringConverter.h"

namespace oatvale {

void BattleStatsPanelController::Awake() {
    if (engine::SceneObject* o = GetObject()->Find("TimeText")) {
        timeText = o->GetComponent<engine::Text>();
        timeRect = o->GetComponent<engine::RectTransform>();
        if (timeRect) {
            timeX = timeRect->anchoredPosition.x;
            timeWidth = timeRect->sizeDelta.x;
        }
    }
    if (engine::Text* t = timeText.Get()) timeColor = t->color;
    if (engine::SceneObject* o = GetObject()->Find("BattleStatus")) battleStatusText = o->GetComponent<engine::Text>();
    if (engine::SceneObject* o = GetObject()->Find("WaveCount")) {
        slimesLeft = o;
        if (engine::SceneObject* t = o->Find("WaveCountText")) slimesLeftText = t->GetComponent<engine::Text>();
    }
}

void BattleStatsPanelController::UpdateTime(float secondsLeft) {
    // A negative time, like one the converter cannot turn into text, leaves the last shown time
    // standing.
    if (secondsLeft < 0) return;
    if (engine::Text* t = timeText.Get())
        if (auto shown = SecondsToStringConverter::TryConvertCountdown(secondsLeft)) t->text = std::move(*shown);
}

void BattleStatsPanelController::SetWarning(bool on) {
    if (on == warning) return;
    warning = on;
    engine::Text* t = timeText.Get();
    if (!t) return;
    t->color = on ? kWarningColor : timeColor;
    // Update stops touching the scale once the warning is off, so without this reset the time
    // would stay at whatever size the pulse had reached.
    if (!on) t->GetObject()->GetTransform().SetLocalScale({1, 1, 1});
}

void BattleStatsPanelController::Update() {
    engine::Text* t = timeText.Get();
    if (!warning || !t) return;
    // The sine is mapped from -1..1 to 0..1, and 6.2831853 is a full turn in radians. At one pulse
    // a second and a growth of 0.18, the scale is 1.18 a quarter of a second into a turn and 1 at
    // three quarters, so the text never shrinks below its normal size.
    const float phase = 0.5f + 0.5f * std::sin(static_cast<float>(engine::Time::TimeSinceStart()) * kPulseRate * 6.2831853f);
    const float scale = 1 + kPulseGrowth * phase;
    t->GetObject()->GetTransform().SetLocalScale({scale, scale, 1});
}

// The time moves left to make room for the count, and back to the middle when it goes.
void BattleStatsPanelController::ShowSlimesLeft(int left, int wave) {
    // The row is rearranged only when the count goes from hidden to shown; later calls in the same
    // battle just renew the numbers. The new position starts from the recorded timeX, so repeated
    // battles do not make the time drift.
    if (engine::SceneObject* o = slimesLeft.Get(); o && !o->ActiveSelf()) {
        o->SetActive(true);
        if (engine::RectTransform* r = timeRect.Get()) {
            r->anchoredPosition.x = timeX + kTimeShiftInBattle;
            r->sizeDelta.x = kTimeWidthInBattle;
        }
    }
    if (engine::Text* t = slimesLeftText.Get()) {
        std::string shown = std::to_string(left) + " / " + std::to_string(wave);
        // The text is written only when it differs, so calls with unchanged numbers leave the
        // widget alone.
        if (t->text != shown) t->text = std::move(shown);
    }
}

void BattleStatsPanelController::HideSlimesLeft() {
    if (engine::SceneObject* o = slimesLeft.Get(); o && o->ActiveSelf()) {
        o->SetActive(false);
        if (engine::RectTransform* r = timeRect.Get()) {
            r->anchoredPosition.x = timeX;
            r->sizeDelta.x = timeWidth;
        }
    }
}

void BattleStatsPanelController::SetMessage(const std::string& battleStatus) {
    if (engine::Text* t = battleStatusText.Get()) t->text = battleStatus;
}

}  // namespace oatvale
