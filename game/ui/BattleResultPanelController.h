#pragma once
#include <string>

#include "engine/Routine.h"
#include "game/core/BattleResult.h"
#include "game/core/FarmBehaviour.h"

namespace oatvale {

class IStringCollection;

// The card that tells how a battle ended: won or lost, the slimes defeated of the wave, the
// buildings destroyed, what the house lost item by item and the reward. It covers the screen, so
// no touch reaches the farm while it shows; a tap closes it, and only then does the interstitial
// advertisement come (after the level-up it paid for, if any). Taps in its first moment are ignored: the player was tapping slimes, and the
// tap that followed the one bringing down the last of them must not close the card unread.
class BattleResultPanelController : public FarmBehaviour {
public:
    static constexpr const char* kTemplate = "BattleResultPanel";
    static constexpr float kDeafSeconds = 0.8f;

    // Opens the card on the interface root; false when there is no template or no root (the
    // caller then shows the advertisement at once).
    static bool Show(const BattleResult& result);
    // "Corn 20, Egg 3": the house's losses with the items' names, in item order.
    static std::string LossesLine(const BattleResult& result, const IStringCollection& texts);
    static std::string RewardLine(const BattleResult& result, const IStringCollection& texts);
    // What follows the card: the celebration of the level the reward reached (whose close brings
    // the advertisement), else the advertisement itself. One advertisement either way.
    static void AfterCard(const BattleResult& result);

    void Init(const BattleResult& result);
    const BattleResult& Result() const { return result; }

protected:
    void Awake() override;
    void Update() override;

private:
    void OnTapped();
    engine::Routine CloseOnceTheFingerIsUp();

    BattleResult result;
    bool closing = false;
    float shownFor = 0;
};

}  // namespace oatvale
