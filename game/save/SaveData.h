#pragma once
#include <memory>

#include "engine/DateTime.h"
#include "game/save/BattleSaveData.h"
#include "game/save/InventorySaveData.h"
#include "game/save/ObjectOnGridSaveData.h"
#include "game/save/PlayerProgress.h"
#include "game/save/RecordPointers.h"

namespace oatvale {

// The root of the save file.
struct SaveData {
    // Every building whose position was confirmed at least once, in the grid's child order.
    RecordList<oatvale::ObjectOnGridSaveData> ObjectOnGridSaveData;
    std::shared_ptr<oatvale::PlayerProgress> PlayerProgress;
    std::shared_ptr<InventorySaveData> Inventory;
    // Seconds left until the next battle when the file was written.
    float TimeTillBattle = 0;
    // Local wall-clock time of the write: the start of the offline interval credited at the next load.
    engine::DateTime TimeSaved;
    // Optional, and absent from the file unless a battle was in progress (older saves never have it).
    std::shared_ptr<BattleSaveData> Battle;

    bool operator==(const SaveData& other) const {
        return SameRecords(ObjectOnGridSaveData, other.ObjectOnGridSaveData) &&
               SameRecord(PlayerProgress, other.PlayerProgress) && SameRecord(Inventory, other.Inventory) &&
               TimeTillBattle == other.TimeTillBattle && TimeSaved == other.TimeSaved &&
               SameRecord(Battle, other.Battle);
    }
};

}  // namespace oatvale
