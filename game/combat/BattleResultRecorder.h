#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "game/combat/BattleRewardTuning.h"
#include "game/core/BattleResult.h"
#include "game/core/FarmBehaviour.h"

namespace oatvale {

class Attackable;

// Keeps the account of the battle under way and settles it at the end: what the house took is the
// fall of each item from the start (nothing else takes items in a battle), the ruins are counted
// before the revival, and the reward is paid once, before the end's save.
class BattleResultRecorder : public FarmBehaviour {
public:
    // Scene value: what a battle pays (the farm scene sets CombatTuning::Reward()).
    BattleRewardTuning rewardTuning{};

    // The wave is out: the inventory as it stands is the starting point.
    void OnBattleStarted();
    // Settles the battle of that wave: counts, pays and keeps the result. Safe to call for a battle
    // it was never told began (one resumed from a save): the house's losses then count from now.
    const BattleResult& OnBattleEnded(int wave, int slimesLeft, const std::vector<engine::Ref<Attackable>>& stations);

    const std::optional<BattleResult>& Last() const { return last; }

    // What a battle with those figures pays.
    static void Reward(BattleResult& result, const BattleRewardTuning& tuning);
    static std::map<std::string, int> Losses(const std::map<std::string, int>& before,
                                             const std::map<std::string, int>& after);

private:
    std::map<std::string, int> inventoryAtStart;
    bool started = false;
    std::optional<BattleResult> last;
};

}  // namespace oatvale
