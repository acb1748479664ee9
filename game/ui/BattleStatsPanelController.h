#pragma once
#include <string>

#include "engine/Ref.h"
#include "game/core/FarmBehaviour.h"

namespace engine {
class Text;
}

namespace oatvale {

// The HUD's battle line: a status message and a time.
class BattleStatsPanelController : public FarmBehaviour {
public:
    void UpdateTime(float secondsLeft);
    void SetMessage(const std::string& battleStatus);

protected:
    void Awake() override;

private:
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> battleStatusText;
};

}  // namespace oatvale
