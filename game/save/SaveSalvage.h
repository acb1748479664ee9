#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/save/SaveData.h"

namespace oatvale {

// Checks the records of a save that decoded, before the farm is rebuilt from them, and mends
// what can be mended without guessing at what the player meant: values out of range are brought
// into range, a repeated Id gets a fresh one, a bed's productions past the one it can hold are
// dropped. What the game cannot use at all (a building kind or an item it does not know, an empty
// record) is taken out and kept as it came, to be written back after the game's own records.
// Where a building stands is the grid's business: the load reports the buildings it had to move
// (or found no room for) here, so one tally says whether the farm was repaired.
//
// Every repair and every kept record is one line of the log. The game writes the records it keeps
// after its own, so a kept record found before one the game uses is news: it counts, like a
// repair, once. Found after them, it was kept before and is only logged, so a farm that has
// nothing more to mend loads quietly every time.
class SaveSalvage {
public:
    // What a player is told was mended.
    struct Repairs {
        int buildingsMoved = 0;
        int valuesCorrected = 0;
        int productionsDropped = 0;
        // Records taken out for the first time.
        int recordsKept = 0;
        bool Any() const { return buildingsMoved + valuesCorrected + productionsDropped + recordsKept > 0; }
    };

    // Far beyond years of play (a month of it reaches level 67): the first XP of level 1000.
    static constexpr int kMaxXP = 100 + 50 * 999 * 998;
    // A clock set back lengthens the countdown by as much; more than a day beyond a full one is
    // not a clock's doing.
    static constexpr float kClockSetBackAllowance = 86400;

    // The most slimes a wave has.
    static constexpr int kMaxWaveSize = 36;

    // fullCountdown: the seconds between battles, which a countdown out of range starts over from;
    // longestBattle: the most a battle in progress may have left.
    explicit SaveSalvage(float fullCountdown, float longestBattle = 600);

    // Mends data in place and takes out the records the game cannot use.
    void Check(SaveData& data);

    // The load's findings: a building it put on other cells than its record said (the record
    // already holds the new place), and one it could not rebuild, kept as the record it was;
    // beforePlaced: a building the load did rebuild came after it.
    void BuildingMoved(const Draggable& record);
    void KeepBuilding(std::shared_ptr<ObjectOnGridSaveData> record, const std::string& why, bool beforePlaced);

    const Repairs& Counts() const { return counts; }
    // The repairs and the kept records, as logged, in order.
    const std::vector<std::string>& RepairLines() const { return repairLines; }
    const std::vector<std::string>& KeptLines() const { return keptLines; }

    // Appends the kept records to what the game is about to write.
    void AppendKept(SaveData& data) const;

    // A deep copy, so that a record the load gives up on halfway is kept as it came.
    static std::shared_ptr<ObjectOnGridSaveData> Copy(const ObjectOnGridSaveData& record);

private:
    void CheckProgress(SaveData& data);
    void CheckInventory(SaveData& data);
    void CheckBuildings(SaveData& data);
    void CheckBuilding(ObjectOnGridSaveData& record);
    void CheckBattleTimer(SaveData& data);
    void CheckBattle(BattleSaveData& battle);
    // Gives the Id a fresh value when an earlier record already has it.
    void CheckId(std::string& id, const std::string& whose);
    void Repair(const std::string& line, int Repairs::*count);
    void Keep(const std::string& line, bool news);

    float fullCountdown;
    float longestBattle;
    Repairs counts;
    std::vector<std::string> repairLines;
    std::vector<std::string> keptLines;
    std::set<std::string> ids;
    // In the order they came, the ones the load gave up on first; null entries stay null.
    std::vector<std::shared_ptr<ObjectOnGridSaveData>> keptBuildings;
    size_t givenUpKept = 0;
    std::vector<std::shared_ptr<InventoryItemSaveData>> keptItems;
};

}  // namespace oatvale
