#pragma once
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
    void UpdateXPPanel();
    void UpdateCoinsAmount(int newAmount);

protected:
    void Start() override;

private:
    void FindWidgets();

    engine::Ref<engine::Text> coinsAmountText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Slider> xpSlider;
};

}  // namespace oatvale
