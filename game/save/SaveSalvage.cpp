/*
 * Mends a decoded save tree in place and sets aside the records that cannot be used. Check runs
 * first and leaves in the tree only buildings and items of known kinds, while the rest move to
 * keptBuildings and keptItems. The load then reports its own findings through BuildingMoved and
 * KeepBuilding, and AppendKept puts the kept records back behind the game's own before a write.
 * That order matters: the next load tells old kept records from new ones purely by their place in
 * the list. Counted findings pass through Repair or Keep, which update tally, lines and log
 * together.
 */
#include "game/save/SaveSalvage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Uuid.h"
#include "game/catalogue/BuildingKinds.h"
#include "game/catalogue/DraggableImprovementsLookup.h"
#include "game/catalogue/PlaceableItemsAllowance.h"

namespace oatvale {

namespace {

// Upper bound for kinds that allow improvements; CheckBuilding holds all other kinds at level 0.
constexpr int kMaxImprovementLevel = 5;

// The kinds the game builds and rebuilds: the house and what the builder offers. The others have
// no allowance and are never placed.
bool IsPlacedKind(DraggableItemType type) {
    if (type == DraggableItemType::MainHouse) return true;
    const auto kinds = PlaceableItemsAllowance::BuildableKinds();
    return std::find(kinds.begin(), kinds.end(), type) != kinds.end();
}

std::string Named(const Draggable& d) { return fmt::format("{0} ({1})", d.Id, ToString(d.Type)); }

}  // namespace

SaveSalvage::SaveSalvage(float fullCountdown, float longestBattle)
    : fullCountdown(fullCountdown), longestBattle(longestBattle) {}

// The member pointer picks which tally goes up, so one call is exactly one count and one line. The
// text arrives finished, so a caller that quotes the old value must format it, or save it, before
// overwriting the field.
void SaveSalvage::Repair(const std::string& line, int Repairs::*count) {
    ++(counts.*count);
    repairLines.push_back(line);
    engine::Log::Error(line);
}

// A record that is not news still gets its line and log entry, so KeptLines can be longer than
// recordsKept says.
void SaveSalvage::Keep(const std::string& line, bool news) {
    if (news) ++counts.recordsKept;
    keptLines.push_back(line);
    engine::Log::Error(line);
}

// The Id set and the kept lists are not cleared between calls. A second Check on the same object
// would find every Id already taken and replace them all, so one object serves one load.
void SaveSalvage::Check(SaveData& data) {
    CheckProgress(data);
    CheckInventory(data);
    CheckBuildings(data);
    CheckBattleTimer(data);
    if (data.Battle) CheckBattle(*data.Battle);
}

void SaveSalvage::CheckProgress(SaveData& data) {
    // The pointer stays null after this, as it does for a missing inventory; code that reads data
    // after Check has to handle the absence.
    if (!data.PlayerProgress) {
        // Nothing says what the player had; the farm goes on with a new player's XP and coins.
        Repair("The save file has no player progress record; the farm goes on with a new player's",
               &Repairs::valuesCorrected);
        return;
    }
    PlayerProgress& progress = *data.PlayerProgress;
    // kMaxXP works out to 49,850,200, so a saved -5 becomes 0 and 60,000,000 becomes 49,850,200.
    if (progress.XPAmount < 0 || progress.XPAmount > kMaxXP) {
        const int was = progress.XPAmount;
        progress.XPAmount = std::clamp(progress.XPAmount, 0, kMaxXP);
        Repair(fmt::format("Saved XP {0} is out of range; it is now {1}", was, progress.XPAmount),
               &Repairs::valuesCorrected);
    }
    if (progress.CoinsAmount < 0) {
        Repair(fmt::format("Saved coins {0} are below zero; they are now 0", progress.CoinsAmount),
               &Repairs::valuesCorrected);
        progress.CoinsAmount = 0;
    }
}

void SaveSalvage::CheckInventory(SaveData& data) {
    if (!data.Inventory) {
        Repair("The save file has no inventory record; the farm goes on with an empty storage",
               &Repairs::valuesCorrected);
        return;
    }
    auto& list = data.Inventory->InventoryItemsSaveData;
    if (!list) return;
    auto known = [](const std::shared_ptr<InventoryItemSaveData>& item) {
        return item && ParseProducibleItemType(item->Key).has_value();
    };
    // Searching backwards finds the last known item, and the distance to rend() is its index plus
    // one. For unknown, known, unknown the result is 2: the entry at index 0 is news, the one at
    // index 2 is not. With no known item the search ends at rend(), the result is 0 and nothing
    // counts as news.
    const auto lastKnown = std::find_if(list->rbegin(), list->rend(), known);
    const size_t knownEnd = static_cast<size_t>(list->rend() - lastKnown);
    // A key listed twice is no fault: the load lets the last one win, as it always has.
    std::vector<std::shared_ptr<InventoryItemSaveData>> usable;
    // The survivors are gathered in a separate vector because item refers into the list, which
    // must stay unchanged until the loop is over.
    for (size_t i = 0; i < list->size(); ++i) {
        const std::shared_ptr<InventoryItemSaveData>& item = (*list)[i];
        if (!known(item)) {
            keptItems.push_back(item);
            Keep(item ? fmt::format("Saved inventory item \"{0}\" is not an item of this game; it is kept as it came",
                                    item->Key)
                      : std::string("A saved inventory entry is empty; it is kept as it came"),
                 i < knownEnd);
            continue;
        }
        if (item->Value < 0) {
            Repair(fmt::format("Saved count of {0} is {1}; it is now 0", item->Key, item->Value),
                   &Repairs::valuesCorrected);
            item->Value = 0;
        }
        usable.push_back(item);
    }
    *list = std::move(usable);
}

void SaveSalvage::CheckBuildings(SaveData& data) {
    auto& list = data.ObjectOnGridSaveData;
    if (!list) return;
    auto placed = [](const std::shared_ptr<ObjectOnGridSaveData>& record) {
        return record && record->Draggable && IsPlacedKind(record->Draggable->Type);
    };
    // Same reckoning as for the inventory: the index just past the last building of a placed kind,
    // or 0 if there is none.
    const size_t placedEnd = static_cast<size_t>(list->rend() - std::find_if(list->rbegin(), list->rend(), placed));
    std::vector<std::shared_ptr<ObjectOnGridSaveData>> usable;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::shared_ptr<ObjectOnGridSaveData>& record = (*list)[i];
        if (!placed(record)) {
            keptBuildings.push_back(record);
            Keep(record && record->Draggable
                     ? fmt::format("Saved building {0} is of a kind the game does not build; it is kept as it came",
                                   Named(*record->Draggable))
                     : std::string("A saved building has no record; it is kept as it came"),
                 i < placedEnd);
            continue;
        }
        // Only records that passed the test above get here, which is why CheckBuilding may
        // dereference Draggable without a check of its own.
        CheckBuilding(*record);
        usable.push_back(record);
    }
    *list = std::move(usable);
}

void SaveSalvage::CheckBuilding(ObjectOnGridSaveData& record) {
    Draggable& d = *record.Draggable;
    // A saved level 7 becomes 5 for a kind with improvements and 0 for one without.
    const int maxLevel = DraggableImprovementsLookup::AreImprovementsAllowed(d.Type) ? kMaxImprovementLevel : 0;
    if (d.Level < 0 || d.Level > maxLevel) {
        const int was = d.Level;
        d.Level = std::clamp(d.Level, 0, maxLevel);
        Repair(fmt::format("Saved building {0} has level {1}; it is now {2}", Named(d), was, d.Level),
               &Repairs::valuesCorrected);
    }
    // Buildings and productions share one set of Ids. Each building is entered before its own
    // productions and in list order, so the earliest holder keeps the Id and later ones change.
    CheckId(d.Id, "building " + ToString(d.Type));
    if (!record.ProducibleStates) return;
    auto& states = *record.ProducibleStates;
    for (const auto& state : states)
        if (state) CheckId(state->Id, "production " + ToString(state->Type) + " of " + Named(d));

    // A bed grows one crop and a tree bears one fruit at a time: the first saved one stays, the
    // others could never run.
    const BuildingKind* kind = BuildingKinds::Find(d.Type);
    // Find can return null; such a kind counts as neither bed nor tree and keeps all its
    // productions.
    const bool bed = kind && kind->role == BuildingRole::Bed;
    const bool holdsOne = bed || (kind && kind->role == BuildingRole::Tree);
    // Past this point there are at least two entries, which makes reading states[1] below valid.
    if (!holdsOne || states.size() < 2) return;
    if (bed)
        engine::Log::Error(fmt::format("Too many producible states for bed controller ==>> {0}",
                                       states[1] ? ToString(states[1]->Type) : std::string("null")));
    // For null, A, B the result is just A: B is reported and counted as dropped, the null
    // disappears without a line. If all entries are null the list ends up empty. Dereferencing
    // first in the loop is sound, because a non-null entry there means the search found one.
    const auto first = std::find_if(states.begin(), states.end(), [](const auto& s) { return s != nullptr; });
    std::vector<std::shared_ptr<ProducibleState>> kept;
    if (first != states.end()) kept.push_back(*first);
    for (auto it = states.begin(); it != states.end(); ++it)
        if (*it && it != first)
            Repair(fmt::format("{0} {1} already holds {2}; its production {3} ({4}) is dropped", ToString(d.Type), d.Id,
                               ToString((*first)->Type), (*it)->Id, ToString((*it)->Type)),
                   &Repairs::productionsDropped);
    states = std::move(kept);
}

void SaveSalvage::CheckId(std::string& id, const std::string& whose) {
    // The insert both tests and claims the Id, so an Id seen for the first time is done here.
    if (ids.insert(id).second) return;
    const std::string was = id;
    // The loop condition claims the fresh Id too, so no later record can hold it unnoticed.
    do id = engine::Uuid::NewV4();
    while (!ids.insert(id).second);
    Repair(fmt::format("Saved {0} has the Id {1} of an earlier record; it is now {2}", whose, was, id),
           &Repairs::valuesCorrected);
}

void SaveSalvage::CheckBattleTimer(SaveData& data) {
    // With a full countdown of 300, anything up to 86,700 passes, and so does -5,000. NaN,
    // positive infinity and larger values restart at 300; negative infinity becomes 0, meaning the
    // battle is due.
    const float was = data.TimeTillBattle;
    // Below zero the battle is due, however long ago; that is a countdown like any other.
    if (std::isfinite(was) && was <= fullCountdown + kClockSetBackAllowance) return;
    data.TimeTillBattle = was == -INFINITY ? 0 : fullCountdown;
    Repair(fmt::format("Saved battle countdown {0} is out of range; it is now {1}", was, data.TimeTillBattle),
           &Repairs::valuesCorrected);
}

// A battle in progress comes back as it was; what cannot be part of one is left out of it: a slime
// without health or a place, a building's health that is no number (it comes back whole).
void SaveSalvage::CheckBattle(BattleSaveData& battle) {
    const float was = battle.TimeLeft;
    if (!std::isfinite(was) || was < 0 || was > longestBattle) {
        // With the default limit of 600, a saved 900 becomes 600, while negative values, NaN and
        // both infinities become 0. Infinity is thus treated differently here than in the
        // countdown.
        battle.TimeLeft = std::isfinite(was) && was > 0 ? longestBattle : 0;
        Repair(fmt::format("Saved battle time left {0} is out of range; it is now {1}", was, battle.TimeLeft),
               &Repairs::valuesCorrected);
    }
    if (battle.Slimes) {
        std::vector<std::shared_ptr<SlimeSaveData>> kept;
        for (const auto& slime : *battle.Slimes) {
            const bool placed = slime && std::isfinite(slime->Position.x) && std::isfinite(slime->Position.y) &&
                                std::isfinite(slime->Position.z);
            // The size test also leaves out usable slimes beyond the first kMaxWaveSize.
            if (placed && std::isfinite(slime->Health) && slime->Health > 0 &&
                static_cast<int>(kept.size()) < kMaxWaveSize) {
                kept.push_back(slime);
                continue;
            }
            Repair(slime ? fmt::format("Saved slime at ({0}, {1}) with health {2} cannot fight; it is left out",
                                       slime->Position.x, slime->Position.z, slime->Health)
                         : std::string("A saved slime has no record; it is left out"),
                   &Repairs::valuesCorrected);
        }
        *battle.Slimes = std::move(kept);
    }
    // Counted after the filtering, so alive is at most kMaxWaveSize. std::clamp below relies on
    // that, as its lower bound must not exceed the upper one. With 5 slimes left, a wave size of 3
    // becomes 5 and one of 50 becomes 36.
    const int alive = battle.Slimes ? static_cast<int>(battle.Slimes->size()) : 0;
    if (battle.WaveSize < alive || battle.WaveSize > kMaxWaveSize) {
        const int wasSize = battle.WaveSize;
        battle.WaveSize = std::clamp(battle.WaveSize, alive, kMaxWaveSize);
        Repair(fmt::format("Saved wave size {0} is out of range; it is now {1}", wasSize, battle.WaveSize),
               &Repairs::valuesCorrected);
    }
    // The predicate also reports, which works because erase_if applies it once to each element.
    if (battle.Stations)
        std::erase_if(*battle.Stations, [this](const std::shared_ptr<StationHealthSaveData>& station) {
            if (station && std::isfinite(station->Health)) return false;
            Repair(station ? fmt::format("Saved health {0} of building {1} in the battle is no number; it comes back whole",
                                         station->Health, station->Id)
                           : std::string("A saved building health of the battle has no record; it is left out"),
                   &Repairs::valuesCorrected);
            return true;
        });
}

void SaveSalvage::BuildingMoved(const Draggable& record) {
    const std::string where =
        record.Position ? fmt::format("({0}, {1})", record.Position->x, record.Position->z) : std::string("nowhere");
    Repair(fmt::format("Saved building {0} could not stand where its record said; it is moved to {1}", Named(record),
                       where),
           &Repairs::buildingsMoved);
}

void SaveSalvage::KeepBuilding(std::shared_ptr<ObjectOnGridSaveData> record, const std::string& why,
                               bool beforePlaced) {
    // Taken before record is moved into the list below, after which the pointer is null.
    const std::string name = record && record->Draggable ? Named(*record->Draggable) : std::string("without a record");
    // Ahead of the records of kinds the game does not build: written after those, a building of a
    // kind it builds would make them look new on the next load.
    keptBuildings.insert(keptBuildings.begin() + static_cast<long>(givenUpKept++), std::move(record));
    Keep(fmt::format("Saved building {0} could not be rebuilt ({1}); it is kept as it came", name, why), beforePlaced);
}

// The kept lists stay filled, so this can serve several writes, but each needs a newly built data,
// since a second call on the same one would add the records twice. The pointers are shared with
// data, not copied.
void SaveSalvage::AppendKept(SaveData& data) const {
    if (!keptBuildings.empty()) {
        if (!data.ObjectOnGridSaveData) data.ObjectOnGridSaveData.emplace();
        data.ObjectOnGridSaveData->insert(data.ObjectOnGridSaveData->end(), keptBuildings.begin(), keptBuildings.end());
    }
    if (!keptItems.empty()) {
        if (!data.Inventory) data.Inventory = std::make_shared<InventorySaveData>();
        auto& items = data.Inventory->InventoryItemsSaveData;
        if (!items) items.emplace();
        items->insert(items->end(), keptItems.begin(), keptItems.end());
    }
}

std::shared_ptr<ObjectOnGridSaveData> SaveSalvage::Copy(const ObjectOnGridSaveData& record) {
    auto copy = std::make_shared<ObjectOnGridSaveData>();
    if (record.Draggable) copy->Draggable = std::make_shared<Draggable>(*record.Draggable);
    if (record.ProducibleStates) {
        copy->ProducibleStates.emplace();
        // Null entries are copied as null so that the others keep their index; an absent list
        // likewise stays absent rather than becoming empty.
        for (const auto& state : *record.ProducibleStates)
            copy->ProducibleStates->push_back(state ? std::make_shared<ProducibleState>(*state) : nullptr);
    }
    return copy;
}

}  // namespace oatvale
