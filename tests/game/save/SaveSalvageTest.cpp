/*
 * Checks what SaveSalvage mends, drops or sets aside in a damaged save. A table of cases spoils a
 * good farm and states the farm, the counts and the number of kept records that should result; one
 * test runs it once, another sends the result through encoding and decoding and salvages it again.
 * The order of calls matters: Check works on the loaded data, the load then reports its own
 * findings, and AppendKept puts the kept records back at the end of their lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/Log.h"
#include "engine/Uuid.h"
#include "game/save/SaveSalvage.h"
#include "game/save/SerialisationManager.h"

namespace oatvale {
namespace {

// Twelve hours in seconds: 12 * 3600 = 43200. Countdowns that make no sense fall back to this
// length.
constexpr float kFullCountdown = 43200;

// Sets the Id and the type; time and flags stay at their defaults.
std::shared_ptr<ProducibleState> State(const std::string& id, ProducibleItemType type) {
    auto s = std::make_shared<ProducibleState>(id);
    s->Type = type;
    return s;
}

std::shared_ptr<ObjectOnGridSaveData> Building(const std::string& id, DraggableItemType type, float x, float z) {
    auto b = std::make_shared<ObjectOnGridSaveData>();
    b->Draggable = std::make_shared<Draggable>(id);
    b->Draggable->Type = type;
    b->Draggable->Position = glm::vec3(x, 0, z);
    b->Draggable->Rotation = glm::quat(1, 0, 0, 0);
    // An empty list is there from the start, so the callers below can push productions without
    // creating it.
    b->ProducibleStates.emplace();
    return b;
}

std::shared_ptr<InventoryItemSaveData> Item(const std::string& key, int value) {
    auto item = std::make_shared<InventoryItemSaveData>();
    item->Key = key;
    item->Value = value;
    return item;
}

// A good farm: the house, a bed growing corn, a kitchen, some storage.
SaveData Farm() {
    // The cases address buildings by their place here: 0 is the house, 1 the bed, 2 the kitchen.
    // Adding or reordering buildings means going through every case. Each call builds new records,
    // so a second Farm() serves as the untouched original.
    SaveData data;
    data.ObjectOnGridSaveData.emplace();
    data.ObjectOnGridSaveData->push_back(
        Building("00000000-0000-4000-8000-000000000001", DraggableItemType::MainHouse, 15, 15));
    auto bed = Building("00000000-0000-4000-8000-000000000002", DraggableItemType::Bed, 3, 3);
    bed->ProducibleStates->push_back(State("00000000-0000-4000-8000-000000000003", ProducibleItemType::Corn));
    data.ObjectOnGridSaveData->push_back(bed);
    auto kitchen = Building("00000000-0000-4000-8000-000000000004", DraggableItemType::Kitchen, 8, 8);
    // A level within the kitchen's range, which the check has to leave alone.
    kitchen->Draggable->Level = 2;
    data.ObjectOnGridSaveData->push_back(kitchen);
    data.PlayerProgress = std::make_shared<PlayerProgress>(PlayerProgress{450, 1150});
    data.Inventory = std::make_shared<InventorySaveData>();
    data.Inventory->InventoryItemsSaveData.emplace();
    // The cases rely on this order too: Corn is item 0 and Apple item 1.
    data.Inventory->InventoryItemsSaveData->push_back(Item("Corn", 3));
    data.Inventory->InventoryItemsSaveData->push_back(Item("Apple", 1));
    // Below the full countdown of 43200, hence a plausible value that needs no repair.
    data.TimeTillBattle = 40000;
    data.TimeSaved = engine::DateTime::FromParts(2026, 1, 1, 10, 0, 0, 0);
    return data;
}

// Dereferences without a check, so the record and its Draggable must both be there. The index
// counts in the list as it stands: once the bed has been set aside, 1 means the kitchen.
Draggable& BuildingAt(SaveData& data, size_t i) { return *(*data.ObjectOnGridSaveData)[i]->Draggable; }
std::vector<std::shared_ptr<InventoryItemSaveData>>& Items(SaveData& data) {
    return *data.Inventory->InventoryItemsSaveData;
}

// A battle in progress with two slimes and the house (the farm's first building) fallen.
std::shared_ptr<BattleSaveData> Battle() {
    auto battle = std::make_shared<BattleSaveData>();
    battle->TimeLeft = 80;
    // Larger than the two slimes alive, as when part of the wave has already been beaten.
    battle->WaveSize = 6;
    battle->Slimes.emplace();
    for (float x : {2.0f, 4.0f}) {
        // Each slime is an object of its own, so a case can spoil one without touching the other.
        auto slime = std::make_shared<SlimeSaveData>();
        slime->Kind = "Slime";
        slime->Position = glm::vec3(x, 0, -3);
        slime->Health = 20;
        battle->Slimes->push_back(slime);
    }
    auto house = std::make_shared<StationHealthSaveData>();
    house->Id = "house";
    // Below zero for a fallen building. The first case expects it to pass unchanged, so negative
    // health is not a fault.
    house->Health = -2;
    battle->Stations = std::vector<std::shared_ptr<StationHealthSaveData>>{house};
    return battle;
}

// One kind of damage with its expected outcome. The table test and the second-load test both read
// it, so a new case is put through both.
struct Case {
    // Names the case in failure messages, as all cases share one loop.
    const char* fault;
    // Runs on a new Farm(), so it need not undo anything.
    std::function<void(SaveData&)> spoil;
    // What the farm comes to, after Check and with the kept records appended as a save does.
    std::function<void(SaveData&)> expect;
    // Counts what is news in this load. A record that was already kept at the end of its list adds
    // nothing here.
    SaveSalvage::Repairs repairs;
    // The number of lines for kept records, news or not. It can therefore be 1 while the repairs
    // are all zero, as with the mill at the end of the list.
    size_t kept;
};

// Built once and shared by the tests that loop over it. Towards its end, a countdown that is NaN,
// 3e38 or plus infinity becomes the full one and minus infinity becomes 0, while finite values
// such as -3.15e7 or 43200 + 3600 = 46800 stay as they are.
const std::vector<Case>& Cases() {
    using T = DraggableItemType;
    // The repairs in braces read moved, corrected, dropped, kept, and counts left out are zero:
    // {0, 1, 0} is one corrected value, {0, 0, 0, 1} one newly kept record.
    static const std::vector<Case> cases = {
        {"a battle in progress that can go on",
         [](SaveData& d) { d.Battle = Battle(); },
         [](SaveData& d) {
             ASSERT_TRUE(d.Battle);
             // Compares the contents with a newly built battle, so any change to a slime or a
             // station shows up.
             EXPECT_EQ(*d.Battle, *Battle());
         },
         {}, 0},
        {"a battle's time left that is no number",
         [](SaveData& d) {
             d.Battle = Battle();
             // NaN gives no hint of the real time, so the battle comes out with none left, and
             // that is one correction.
             d.Battle->TimeLeft = std::numeric_limits<float>::quiet_NaN();
         },
         [](SaveData& d) { EXPECT_EQ(d.Battle->TimeLeft, 0); }, {0, 1, 0}, 0},
        {"a battle's time left beyond any battle",
         [](SaveData& d) {
             d.Battle = Battle();
             // A finite but absurd time is cut to the limit of 600, unlike NaN, which goes to 0.
             d.Battle->TimeLeft = 1e9f;
         },
         [](SaveData& d) { EXPECT_EQ(d.Battle->TimeLeft, 600); }, {0, 1, 0}, 0},
        {"a slime without health, one at no place and an empty slime record",
         [](SaveData& d) {
             d.Battle = Battle();
             // Three separate reasons to remove a slime: no health, a place that is not finite,
             // and no record. Each counts as a correction, which makes 3, and the list stays
             // present but empty.
             d.Battle->Slimes->at(0)->Health = 0;
             d.Battle->Slimes->at(1)->Position.x = std::numeric_limits<float>::infinity();
             d.Battle->Slimes->push_back(nullptr);
         },
         [](SaveData& d) { EXPECT_TRUE(d.Battle->Slimes->empty()); }, {0, 3, 0}, 0},
        {"more slimes than a wave ever has",
         [](SaveData& d) {
             d.Battle = Battle();
             while (d.Battle->Slimes->size() < 40) d.Battle->Slimes->push_back(d.Battle->Slimes->front());
         },
         [](SaveData& d) {
             // Of 40 slimes 36 stay, so 4 are removed. The wave size then has to rise from 6 to
             // 36, which is the fifth correction.
             EXPECT_EQ(d.Battle->Slimes->size(), 36u);
             EXPECT_EQ(d.Battle->WaveSize, 36) << "never fewer than the slimes alive";
         },
         {0, 5, 0}, 0},
        {"a fallen building's health that is no number",
         [](SaveData& d) {
             d.Battle = Battle();
             // NaN health cannot be put right, so the whole station record goes. With the null
             // entry added below that makes two corrections.
             d.Battle->Stations->front()->Health = std::numeric_limits<float>::quiet_NaN();
             d.Battle->Stations->push_back(nullptr);
         },
         [](SaveData& d) { EXPECT_TRUE(d.Battle->Stations->empty()) << "it comes back whole"; }, {0, 2, 0}, 0},
        {"a kind the game does not know",
         [](SaveData& d) { BuildingAt(d, 1).Type = static_cast<T>(999); },
         [](SaveData& d) {
             // The bed is set aside by the check, which moves the kitchen up to index 1, and is
             // then appended, so the size is 3 again and the bed is last with its unknown type and
             // its place intact.
             ASSERT_EQ(d.ObjectOnGridSaveData->size(), 3u);
             EXPECT_EQ(BuildingAt(d, 1).Type, T::Kitchen);
             EXPECT_EQ(static_cast<int>(BuildingAt(d, 2).Type), 999);  // written back after the others
             EXPECT_EQ(BuildingAt(d, 2).Position, glm::vec3(3, 0, 3));
         },
         {0, 0, 0, 1}, 1},
        // Last in the list, where the game writes what it keeps: kept before, so no news.
        {"a kind the game never builds, after the others",
         [](SaveData& d) { BuildingAt(d, 2).Type = T::Mill; },
         [](SaveData& d) { EXPECT_EQ(BuildingAt(d, 2).Type, T::Mill); },
         {}, 1},
        {"a null building record",
         [](SaveData& d) { d.ObjectOnGridSaveData->insert(d.ObjectOnGridSaveData->begin() + 1, nullptr); },
         [](SaveData& d) {
             // The three good buildings come first and the null returns behind them, from index 1
             // to index 3.
             ASSERT_EQ(d.ObjectOnGridSaveData->size(), 4u);
             EXPECT_EQ(d.ObjectOnGridSaveData->back(), nullptr);
         },
         {0, 0, 0, 1}, 1},
        {"a building without its Draggable",
         [](SaveData& d) { (*d.ObjectOnGridSaveData)[0]->Draggable = nullptr; },
         [](SaveData& d) {
             // The house stood first and comes back last, still without its Draggable: a kept
             // record is not mended.
             ASSERT_EQ(d.ObjectOnGridSaveData->size(), 3u);
             EXPECT_EQ(d.ObjectOnGridSaveData->back()->Draggable, nullptr);
         },
         {0, 0, 0, 1}, 1},
        {"a level of 999", [](SaveData& d) { BuildingAt(d, 2).Level = 999; },
         [](SaveData& d) { EXPECT_EQ(BuildingAt(d, 2).Level, 5); }, {0, 1, 0}, 0},
        {"a level of -1", [](SaveData& d) { BuildingAt(d, 1).Level = -1; },
         [](SaveData& d) { EXPECT_EQ(BuildingAt(d, 1).Level, 0); }, {0, 1, 0}, 0},
        {"a level on a kind without improvements", [](SaveData& d) { BuildingAt(d, 0).Level = 2; },
         [](SaveData& d) { EXPECT_EQ(BuildingAt(d, 0).Level, 0); }, {0, 1, 0}, 0},
        {"a bed with two productions",
         [](SaveData& d) {
             (*d.ObjectOnGridSaveData)[1]->ProducibleStates->push_back(State("00000000-0000-4000-8000-000000000009",
                                                                             ProducibleItemType::Potato));
         },
         [](SaveData& d) {
             // The first production wins: Corn stays and Potato is dropped, which counts under
             // productions and not under values.
             const auto& states = *(*d.ObjectOnGridSaveData)[1]->ProducibleStates;
             ASSERT_EQ(states.size(), 1u);
             EXPECT_EQ(states[0]->Type, ProducibleItemType::Corn);
         },
         {0, 0, 1}, 0},
        {"a tree with two fruits",
         [](SaveData& d) {
             // The tree is appended to the farm's three buildings, hence index 3 in the check
             // below.
             auto tree = Building("00000000-0000-4000-8000-000000000005", DraggableItemType::AppleTree, 20, 20);
             for (const char* id : {"00000000-0000-4000-8000-000000000006", "00000000-0000-4000-8000-000000000007"})
                 tree->ProducibleStates->push_back(State(id, ProducibleItemType::Apple));
             d.ObjectOnGridSaveData->push_back(tree);
         },
         [](SaveData& d) {
             const auto& states = *(*d.ObjectOnGridSaveData)[3]->ProducibleStates;
             ASSERT_EQ(states.size(), 1u);
             // Both fruits are apples, so the Id is what shows that the first one stayed.
             EXPECT_EQ(states[0]->Id, "00000000-0000-4000-8000-000000000006");
         },
         {0, 0, 1}, 0},
        {"a bed whose first production is empty",
         [](SaveData& d) {
             auto& states = *(*d.ObjectOnGridSaveData)[1]->ProducibleStates;
             // The null must not take the bed's single place, or the corn behind it would be
             // dropped. Removing an empty entry loses nothing and is not counted.
             states.insert(states.begin(), nullptr);
         },
         [](SaveData& d) {
             const auto& states = *(*d.ObjectOnGridSaveData)[1]->ProducibleStates;
             ASSERT_EQ(states.size(), 1u);
             EXPECT_EQ(states[0]->Type, ProducibleItemType::Corn);
         },
         {}, 0},
        {"two buildings with one Id",
         [](SaveData& d) { BuildingAt(d, 2).Id = BuildingAt(d, 1).Id; },
         [](SaveData& d) {
             // The earlier building keeps its Id and the later one receives a new, valid UUID.
             EXPECT_EQ(BuildingAt(d, 1).Id, "00000000-0000-4000-8000-000000000002");
             EXPECT_NE(BuildingAt(d, 2).Id, BuildingAt(d, 1).Id);
             EXPECT_TRUE(engine::Uuid::IsValidText(BuildingAt(d, 2).Id));
         },
         {0, 1, 0}, 0},
        {"a production with a building's Id",
         [](SaveData& d) { (*(*d.ObjectOnGridSaveData)[1]->ProducibleStates)[0]->Id = BuildingAt(d, 0).Id; },
         [](SaveData& d) {
             // Buildings and productions share one set of Ids, so a clash between the two kinds
             // has to be resolved as well.
             EXPECT_NE((*(*d.ObjectOnGridSaveData)[1]->ProducibleStates)[0]->Id, BuildingAt(d, 0).Id);
         },
         {0, 1, 0}, 0},
        {"a negative count", [](SaveData& d) { Items(d)[0]->Value = -5; },
         [](SaveData& d) { EXPECT_EQ(Items(d)[0]->Value, 0); }, {0, 1, 0}, 0},
        {"an item the game does not know",
         [](SaveData& d) { Items(d).insert(Items(d).begin(), Item("Truffle", 7)); },
         [](SaveData& d) {
             // Truffle goes from the front to the end with its count of 7, while Corn and Apple
             // keep their order.
             ASSERT_EQ(Items(d).size(), 3u);
             EXPECT_EQ(Items(d)[0]->Key, "Corn");
             EXPECT_EQ(Items(d)[2]->Key, "Truffle");
             EXPECT_EQ(Items(d)[2]->Value, 7);
         },
         {0, 0, 0, 1}, 1},
        {"a null inventory entry", [](SaveData& d) { Items(d).push_back(nullptr); },
         [](SaveData& d) {
             // The null already stood at the end, where kept records are written, so it is kept
             // but is no news.
             ASSERT_EQ(Items(d).size(), 3u);
             EXPECT_EQ(Items(d)[2], nullptr);
         },
         {}, 1},
        // Not a fault: the load lets the last one win, as it always has.
        {"an item listed twice", [](SaveData& d) { Items(d).push_back(Item("Corn", 9)); },
         [](SaveData& d) {
             // Both Corn entries stay in the data, since the check does not merge them.
             ASSERT_EQ(Items(d).size(), 3u);
             EXPECT_EQ(Items(d)[2]->Value, 9);
         },
         {}, 0},
        {"XP of 2^31-1", [](SaveData& d) { d.PlayerProgress->XPAmount = std::numeric_limits<int>::max(); },
         [](SaveData& d) { EXPECT_EQ(d.PlayerProgress->XPAmount, SaveSalvage::kMaxXP); }, {0, 1, 0}, 0},
        {"negative XP", [](SaveData& d) { d.PlayerProgress->XPAmount = -1; },
         [](SaveData& d) { EXPECT_EQ(d.PlayerProgress->XPAmount, 0); }, {0, 1, 0}, 0},
        {"negative coins", [](SaveData& d) { d.PlayerProgress->CoinsAmount = -40; },
         [](SaveData& d) { EXPECT_EQ(d.PlayerProgress->CoinsAmount, 0); }, {0, 1, 0}, 0},
        {"no player progress", [](SaveData& d) { d.PlayerProgress = nullptr; }, [](SaveData&) {}, {0, 1, 0}, 0},
        {"no inventory", [](SaveData& d) { d.Inventory = nullptr; }, [](SaveData&) {}, {0, 1, 0}, 0},
        {"a countdown of 3e38", [](SaveData& d) { d.TimeTillBattle = 3e38f; },
         [](SaveData& d) { EXPECT_EQ(d.TimeTillBattle, kFullCountdown); }, {0, 1, 0}, 0},
        {"a countdown that is not a number", [](SaveData& d) { d.TimeTillBattle = std::nanf(""); },
         [](SaveData& d) { EXPECT_EQ(d.TimeTillBattle, kFullCountdown); }, {0, 1, 0}, 0},
        {"an endless countdown", [](SaveData& d) { d.TimeTillBattle = INFINITY; },
         [](SaveData& d) { EXPECT_EQ(d.TimeTillBattle, kFullCountdown); }, {0, 1, 0}, 0},
        {"a battle due for ever", [](SaveData& d) { d.TimeTillBattle = -INFINITY; },
         [](SaveData& d) { EXPECT_EQ(d.TimeTillBattle, 0); }, {0, 1, 0}, 0},
        // Not faults: a battle long due, and a countdown a clock set back has lengthened.
        {"a battle due a year ago", [](SaveData& d) { d.TimeTillBattle = -3.15e7f; },
         [](SaveData& d) { EXPECT_EQ(d.TimeTillBattle, -3.15e7f); }, {}, 0},
        {"a clock set back an hour", [](SaveData& d) { d.TimeTillBattle = kFullCountdown + 3600; },
         [](SaveData& d) { EXPECT_EQ(d.TimeTillBattle, kFullCountdown + 3600); }, {}, 0},
    };
    return cases;
}

// Shortens the expectations in the tests below; the arguments follow the order of the struct's
// fields.
SaveSalvage::Repairs Repairs(int moved, int corrected, int dropped, int kept = 0) {
    return {moved, corrected, dropped, kept};
}

// Compares count by count, so a failure shows which one differs and in which case.
void ExpectRepairs(const SaveSalvage::Repairs& got, const SaveSalvage::Repairs& want, const char* fault) {
    EXPECT_EQ(got.buildingsMoved, want.buildingsMoved) << fault;
    EXPECT_EQ(got.valuesCorrected, want.valuesCorrected) << fault;
    EXPECT_EQ(got.productionsDropped, want.productionsDropped) << fault;
    EXPECT_EQ(got.recordsKept, want.recordsKept) << fault;
}

class SaveSalvageTest : public ::testing::Test {
protected:
    // The log is shared by the whole process and these tests read its errors, so each starts with
    // an empty one.
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
    }
};

TEST_F(SaveSalvageTest, AGoodFarmIsLeftAsItIs) {
    SaveData data = Farm();
    SaveSalvage salvage(kFullCountdown);
    salvage.Check(data);
    // With nothing kept this must add nothing, not even an empty entry, or the comparison below
    // fails.
    salvage.AppendKept(data);
    EXPECT_EQ(data, Farm());
    ExpectRepairs(salvage.Counts(), Repairs(0, 0, 0), "good farm");
    EXPECT_TRUE(engine::Log::Errors().empty());
}

TEST_F(SaveSalvageTest, EachBadRecordIsMendedOrKeptAndLoggedOnALineOfItsOwn) {
    for (const Case& c : Cases()) {
        // Cleared for each case, so a line found below cannot come from an earlier one.
        engine::Log::Clear();
        SaveData data = Farm();
        c.spoil(data);
        SaveSalvage salvage(kFullCountdown);
        salvage.Check(data);
        salvage.AppendKept(data);
        // An ASSERT that fails inside expect leaves just that lambda; the checks below still run
        // for the case.
        c.expect(data);
        ExpectRepairs(salvage.Counts(), c.repairs, c.fault);
        EXPECT_EQ(salvage.Counts().Any(), c.repairs.Any()) << c.fault;
        EXPECT_EQ(salvage.KeptLines().size(), c.kept) << c.fault;
        // Kept records are left out of the sum because they have lines of their own. The case with
        // too many slimes, {0, 5, 0}, therefore needs five repair lines.
        const size_t repairs = static_cast<size_t>(c.repairs.buildingsMoved + c.repairs.valuesCorrected +
                                                   c.repairs.productionsDropped);
        EXPECT_EQ(salvage.RepairLines().size(), repairs) << c.fault;
        // Every repair the salvage lists must also stand in the error log, word for word.
        for (const std::string& line : salvage.RepairLines())
            EXPECT_NE(std::find(engine::Log::Errors().begin(), engine::Log::Errors().end(), line),
                      engine::Log::Errors().end())
                << c.fault << ": " << line;
    }
}

TEST_F(SaveSalvageTest, ABedWithTooManyProductionsStillLogsTheLoadsOwnError) {
    SaveData data = Farm();
    (*data.ObjectOnGridSaveData)[1]->ProducibleStates->push_back(nullptr);
    (*data.ObjectOnGridSaveData)[1]->ProducibleStates->push_back(State("p2", ProducibleItemType::Carrot));
    SaveSalvage salvage(kFullCountdown);
    salvage.Check(data);
    // Stops the test here if nothing was logged, as front() on an empty list is undefined.
    ASSERT_FALSE(engine::Log::Errors().empty());
    // The load's own message has to come before any line of the salvage.
    EXPECT_EQ(engine::Log::Errors().front(), "Too many producible states for bed controller ==>> null");
    // The bed holds Corn, an empty entry and Carrot. Corn stays, the empty entry is not counted,
    // and Carrot is the one production dropped.
    EXPECT_EQ(salvage.Counts().productionsDropped, 1);
}

TEST_F(SaveSalvageTest, WhatASalvagedFarmSavesLoadsAgainWithNoFurtherRepair) {
    for (const Case& c : Cases()) {
        SaveData data = Farm();
        c.spoil(data);
        // The first salvage may find faults; its counts are the other test's concern and are not
        // checked here.
        SaveSalvage first(kFullCountdown);
        first.Check(data);
        first.AppendKept(data);
        // Where the salvage left a record out, the game writes its own: a new player's.
        if (!data.PlayerProgress) data.PlayerProgress = std::make_shared<PlayerProgress>(PlayerProgress{0, 1150});
        // An absent inventory counts as a correction, as its case in the table shows, so leaving
        // it out would make the second check report one.
        if (!data.Inventory) data.Inventory = std::make_shared<InventorySaveData>();
        // Going through the bytes gives new objects, so the second salvage cannot change the data
        // it is compared with at the end.
        const auto decoded = SerialisationManager::Decode(SerialisationManager::Encode(data));
        ASSERT_TRUE(decoded) << c.fault;
        SaveData again = *decoded;
        SaveSalvage second(kFullCountdown);
        second.Check(again);
        // Check has taken the kept records out of the lists, so they must be put back before the
        // farms can be compared.
        second.AppendKept(again);
        // All four counts must be zero, kept records included: they now stand at the end, where
        // the first salvage put them, and are no longer news.
        ExpectRepairs(second.Counts(), Repairs(0, 0, 0), c.fault);
        // What is kept stays kept, every load, and comes back the same.
        EXPECT_EQ(second.KeptLines().size(), c.kept) << c.fault;
        // The strongest check of the loop: a second pass changes nothing in the farm, not even the
        // order of its records.
        EXPECT_EQ(again, data) << c.fault;
    }
}

TEST_F(SaveSalvageTest, TheLoadsOwnFindingsCountAsRepairsOrAsKeptRecords) {
    SaveData data = Farm();
    SaveSalvage salvage(kFullCountdown);
    salvage.Check(data);
    // Plays the part of the load, which has found another place for the bed. The new position is
    // set before the report, because the line is written from the record: x = 5 and z = 7 give
    // "(5, 7)".
    BuildingAt(data, 1).Position = glm::vec3(5, 0, 7);
    salvage.BuildingMoved(BuildingAt(data, 1));
    // The load hands over a copy of the record, so later changes to the live building cannot alter
    // what is written back.
    salvage.KeepBuilding(SaveSalvage::Copy(*(*data.ObjectOnGridSaveData)[2]), "no free cells of its size", true);
    ExpectRepairs(salvage.Counts(), Repairs(1, 0, 0, 1), "load findings");
    ASSERT_EQ(salvage.RepairLines().size(), 1u);
    EXPECT_EQ(salvage.RepairLines()[0],
              "Saved building 00000000-0000-4000-8000-000000000002 (Bed) could not stand where its record said; it is "
              "moved to (5, 7)");
    ASSERT_EQ(salvage.KeptLines().size(), 1u);
    EXPECT_EQ(salvage.KeptLines()[0],
              "Saved building 00000000-0000-4000-8000-000000000004 (Kitchen) could not be rebuilt (no free cells of "
              "its size); it is kept as it came");

    SaveData written;
    written.ObjectOnGridSaveData.emplace();
    // Appending to an empty save shows exactly what was kept: the kitchen. The moved bed is not
    // part of it, since it lives on in the farm.
    salvage.AppendKept(written);
    ASSERT_EQ(written.ObjectOnGridSaveData->size(), 1u);
    EXPECT_EQ(*(*written.ObjectOnGridSaveData)[0], *(*data.ObjectOnGridSaveData)[2]);
    EXPECT_NE((*written.ObjectOnGridSaveData)[0], (*data.ObjectOnGridSaveData)[2]);  // a copy, not the live record
}

// A null record kept by the check, then a kitchen the load gave up on: both are written back, and
// the next load, giving up on the kitchen again, has nothing new to tell.
TEST_F(SaveSalvageTest, RecordsKeptOnceAreNoNewsWhenTheLoadGivesUpOnABuildingAgain) {
    SaveData data = Farm();
    // The null goes between the house and the bed, so in the first load a building that is rebuilt
    // still follows it.
    data.ObjectOnGridSaveData->insert(data.ObjectOnGridSaveData->begin() + 1, nullptr);
    // Both loads work on the same data, so the second one reads what the first wrote back.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        SaveSalvage salvage(kFullCountdown);
        salvage.Check(data);
        // The kitchen is the last record; the house and the bed were rebuilt.
        auto kitchen = data.ObjectOnGridSaveData->back();
        // Leaves the rebuilt buildings in the list. If the kitchen stayed, AppendKept would write
        // it a second time.
        data.ObjectOnGridSaveData->pop_back();
        salvage.KeepBuilding(SaveSalvage::Copy(*kitchen), "unsupported producible type", false);
        // Two records are kept in both loads, but the count goes from 1 to 0. At first the null
        // stood before the bed, which is rebuilt; in the second load just the kitchen follows it,
        // and that is kept too, so both are already where kept records belong.
        ExpectRepairs(salvage.Counts(), Repairs(0, 0, 0, load == 0 ? 1 : 0), "kept");
        salvage.AppendKept(data);
        // The house and the bed, then the null and the kitchen: four after either load, so the
        // list does not grow from save to save.
        ASSERT_EQ(data.ObjectOnGridSaveData->size(), 4u);
    }
}

}  // namespace
}  // namespace oatvale
