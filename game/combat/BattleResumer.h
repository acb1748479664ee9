#pragma once
#include <memory>

namespace oatvale {

class CombatManager;
struct BattleSaveData;

// One battle costs one battle: what a battle in progress needs to carry on is written with the
// farm (the time left, the slimes still alive, the buildings hit, whether the house's share was
// taken), and a farm loaded from such a save takes the same battle up again instead of starting a
// fresh one. The productions a fallen building lost and the house's share are already gone from
// the farm the save holds, so taking the battle up again only marks the fallen as fallen.
class BattleResumer {
public:
    // The battle in progress as the save keeps it; null when none runs.
    static std::shared_ptr<BattleSaveData> Record(const CombatManager& combat);
    // Carries the saved battle on with `timeLeft` seconds: the targets collected as at a start, the
    // buildings hit given back the health they had (the fallen fall again, the house without taking
    // its share twice), and the wave made again from its records. No banner, no new wave.
    static void Resume(CombatManager& combat, const BattleSaveData& record, float timeLeft);
};

}  // namespace oatvale
