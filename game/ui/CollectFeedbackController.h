#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace oatvale {

// What a collection earned, shown where it happened: the item's picture with "+N" rises and then
// flies to the HUD, "+N XP" rises beside it and fades; coins from a sale fly to the coin counter.
// Each flyer removes itself when it arrives.
class CollectFeedbackController : public engine::Component {
public:
    static constexpr const char* kItemName = "CollectFeedback";
    static constexpr const char* kXpName = "XPFeedback";
    static constexpr const char* kCoinsName = "CoinsFeedback";
    static constexpr float kRiseSeconds = 0.45f;
    static constexpr float kFlySeconds = 0.6f;

    // From a point in the world; nothing without a camera or an interface.
    static void ShowItem(const engine::vec3& world, const std::string& spriteName, int count, int xp);
    // From a point on the screen (pixels, y up).
    static void ShowCoins(engine::vec2 screenPoint, int coins);

    // Set by the Show functions: where the flyer starts and where it goes (screen pixels, y up);
    // without a target it only rises and fades.
    engine::vec2 from{0, 0};
    std::optional<engine::vec2> to;

protected:
    void Update() override;

private:
    void KeepAbovePanels();

    float elapsed = 0;
};

}  // namespace oatvale
