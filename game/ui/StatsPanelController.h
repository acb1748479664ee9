#pragma once
#include <string>

#include "engine/Ref.h"
#include "game/core/FarmBehaviour.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace oatvale {

// The HUD's coins, level and progress toward the next level.
class StatsPanelController : public FarmBehaviour {
public:
    // Scene setting: how long the coin counter takes to count to a new amount (0: at once).
    // A counter that changes also swells for a moment.
    float tickSeconds = 0;
    static constexpr float kPulseSeconds = 0.35f;

    void UpdateXPPanel();
    void UpdateCoinsAmount(int newAmount);
    // The amount the counter shows now, which may still be counting.
    int ShownCoins() const { return shownCoins; }

protected:
    void Start() override;
    void Update() override;

private:
    void FindWidgets();
    static void Pulse(engine::Text* text, float base, float t);

    int shownCoins = 0;
    int fromCoins = 0;
    int targetCoins = 0;
    float coinsTime = 0;      // since the last change
    float levelTime = 1e9f;   // since the last level change
    bool started = false;
    float coinsFontSize = 0, levelFontSize = 0;
    std::string lastLevelText;

    engine::Ref<engine::Text> coinsAmountText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Slider> xpSlider;
};

}  // namespace oatvale
