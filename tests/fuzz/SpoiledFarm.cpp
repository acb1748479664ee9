/*
 * Turns a byte string into a damaged save tree, the same tree for the same bytes, so a fuzzer's
 * input can be replayed elsewhere. The first byte picks a prebuilt farm, which is copied. Each
 * later group of bytes then picks a building, a move and that move's operands, and the tree is
 * edited in place. All reads go through one shared cursor, so the order of reads, the order of
 * table entries and the case numbers together form the input format. Changing any of them gives
 * stored inputs a different meaning. Packing is a separate last step that leaves the tree as it
 * is.
 */
#include "tests/fuzz/SpoiledFarm.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "game/save/SaveData.h"

namespace {

using oatvale::DraggableItemType;
using oatvale::ProducibleItemType;
using Tree = oatvale::SpoiledFarm::Tree;

// A cursor over the input that can't fail: once the bytes run out every read gives 0, so a move
// begun near the end still finishes, taking the first entry of each table it consults.
class Choices {
public:
    explicit Choices(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    bool Empty() const { return at_ >= bytes_.size(); }
    uint8_t Byte() { return Empty() ? 0 : bytes_[at_++]; }
    // Takes one byte, so choices beyond the first 256 can't be reached. With n of 0 it returns 0
    // and takes no byte, and the caller must not index with that result.
    size_t Below(size_t n) { return n == 0 ? 0 : Byte() % n; }
    int32_t Int() {
        // Built up unsigned, high byte first, so the shifts can't overflow a signed value: 00 00
        // 01 00 gives 256 and FF FF FF FF gives -1.
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
        return static_cast<int32_t>(v);
    }
    template <class T, size_t N>
    T Of(const T (&values)[N]) {
        return values[Below(N)];
    }

private:
    // A view only: the caller's buffer must outlive this object.
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

// Small values, both signs and the two extremes of int. An entry is picked by its position, so
// inserting one shifts what existing inputs select.
const int kInts[] = {-1, 0, 1, 2, 4, 5, 6, 7, 11, 13, 14, 19, 20, 999, std::numeric_limits<int>::max(),
                     std::numeric_limits<int>::min()};
// Held as double, so infinities and NaN go into the tree as they are; 3e38 still fits a float,
// just under its limit of about 3.4e38.
const double kFloats[] = {0, 1, 2, 3, 14, 15, 16, 27, 28, 29, 30, 31, -3, 0.5, 2.5, -0.5, 1e6, -1e6, 3e38, -3e38,
                          43200, 43200 + 86400, 1e9, std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
const char* const kKeys[] = {"Corn", "Apple", "Egg", "Truffle", "", "corn", "SoupWithSourCream"};
const char* const kAxes[] = {"x", "y", "z"};
const char* const kProgress[] = {"XPAmount", "CoinsAmount"};
const char* const kRecords[] = {"PlayerProgress", "Inventory", "ObjectOnGridSaveData"};
// None of these is an Id that GoodFarm gives out, so two buildings share one only after moves have
// given both the same entry.
const char* const kIds[] = {"00000000-0000-4000-8000-000000000001", "00000000-0000-4000-8000-000000000002", "",
                            "not an id"};

std::shared_ptr<oatvale::ProducibleState> State(int n, ProducibleItemType type, bool waiting) {
    // Counting from 10 keeps the number at two digits, so the last group of the Id is twelve
    // characters long for n up to 89.
    auto s = std::make_shared<oatvale::ProducibleState>("00000000-0000-4000-8000-1000000000" + std::to_string(10 + n));
    s->Type = type;
    s->IsWaiting = waiting;
    return s;
}

// A good level-10 farm with one building of every kind the game builds, side by side.
oatvale::SaveData GoodFarm(int buildings) {
    using T = DraggableItemType;
    const T kinds[] = {T::MainHouse, T::Bed,          T::AppleTree,     T::PearTree, T::ChickenFarm, T::CowFarm,
                       T::Kitchen,   T::DairyFactory, T::FeedGenerator, T::DrinksFactory, T::Turret, T::Bed};
    oatvale::SaveData data;
    data.ObjectOnGridSaveData.emplace();
    // Runs across all buildings, so each production gets its own Id: the first Bed has 0,
    // ChickenFarm 1, Kitchen 2 and 3, the second Bed 4.
    int n = 0;
    for (int i = 0; i < buildings && i < static_cast<int>(std::size(kinds)); ++i) {
        auto b = std::make_shared<oatvale::ObjectOnGridSaveData>();
        const std::string id = "00000000-0000-4000-8000-0000000000" + std::to_string(10 + i);
        b->Draggable = std::make_shared<oatvale::Draggable>(id);
        b->Draggable->Type = kinds[i];
        // Rows of five, 5 apart in x and z: building 7 stands at x = 3 + 5 * 2 = 13, z = 3 + 5 * 1
        // = 8.
        b->Draggable->Position = glm::vec3(3 + 5 * (i % 5), 0, 3 + 5 * (i / 5));
        b->Draggable->Rotation = glm::quat(1, 0, 0, 0);
        // Levels cycle through 0 to 5, so DairyFactory at index 7 gets 1; MainHouse and Turret
        // stay at 0.
        b->Draggable->Level = kinds[i] == T::MainHouse || kinds[i] == T::Turret ? 0 : i % 6;
        b->ProducibleStates.emplace();
        if (kinds[i] == T::Bed) b->ProducibleStates->push_back(State(n++, ProducibleItemType::Corn, false));
        if (kinds[i] == T::ChickenFarm) {
            b->ProducibleStates->push_back(State(n++, ProducibleItemType::Egg, false));
            // A null slot belongs to a good farm too, so a null production isn't by itself a
            // spoiled one.
            b->ProducibleStates->push_back(nullptr);
        }
        if (kinds[i] == T::Kitchen) {
            b->ProducibleStates->push_back(State(n++, ProducibleItemType::Bread, false));
            b->ProducibleStates->push_back(State(n++, ProducibleItemType::ApplePie, true));
        }
        data.ObjectOnGridSaveData->push_back(b);
    }
    data.PlayerProgress = std::make_shared<oatvale::PlayerProgress>(oatvale::PlayerProgress{3800, 900});
    data.Inventory = std::make_shared<oatvale::InventorySaveData>();
    data.Inventory->InventoryItemsSaveData.emplace();
    for (const char* key : {"Corn", "Egg", "Bread"}) {
        auto item = std::make_shared<oatvale::InventoryItemSaveData>();
        item->Key = key;
        item->Value = 4;
        data.Inventory->InventoryItemsSaveData->push_back(item);
    }
    data.TimeTillBattle = 40000;
    data.TimeSaved = engine::DateTime::FromParts(2026, 1, 1, 10, 0, 0, 0);
    return data;
}

// The farm written mid-battle: two slimes left, the first building fallen.
oatvale::SaveData FarmInBattle(int buildings) {
    oatvale::SaveData data = GoodFarm(buildings);
    data.TimeTillBattle = -20;
    data.Battle = std::make_shared<oatvale::BattleSaveData>();
    data.Battle->TimeLeft = 90;
    data.Battle->WaveSize = 6;
    data.Battle->Slimes.emplace();
    for (int i = 0; i < 2; ++i) {
        auto slime = std::make_shared<oatvale::SlimeSaveData>();
        slime->Kind = "Slime";
        slime->Position = glm::vec3(-2, 0, 5 + 3 * i);
        slime->Health = 25;
        data.Battle->Slimes->push_back(slime);
    }
    auto fallen = std::make_shared<oatvale::StationHealthSaveData>();
    // The Id GoodFarm gives building 0, so this entry refers to a building that is there for any
    // count from 1 up.
    fallen->Id = "00000000-0000-4000-8000-000000000010";
    fallen->Health = -3;
    data.Battle->Stations = std::vector<std::shared_ptr<oatvale::StationHealthSaveData>>{fallen};
    return data;
}

// An element of a list member, or null when the list is empty or absent.
Tree* Element(Tree& list, Choices& c) {
    // No byte is taken when there is nothing to pick, so the same input bytes line up differently
    // once a list is gone.
    if (!list.is_array() || list.empty()) return nullptr;
    return &list[c.Below(list.size())];
}

// Accepts null and returns null, so lookups can be chained without a check at each step. A member
// that is present but null still gives a pointer.
Tree* MemberOf(Tree* record, const char* name) {
    return record && record->is_object() && record->contains(name) ? &(*record)[name] : nullptr;
}

// Replaces whatever was there, so an integer member may turn into a floating one. Bytes 02 00 00
// 01 00 take the last branch and store 256.
void SetNumber(Tree& at, Choices& c) {
    switch (c.Below(3)) {
        case 0: at = c.Of(kInts); break;
        case 1: at = c.Of(kFloats); break;
        default: at = c.Int(); break;
    }
}

// One spoiling move.
void Spoil(Tree& tree, Choices& c) {
    Tree& buildings = tree["ObjectOnGridSaveData"];
    // Read before the move number, even for moves that ignore the building. On the twelve-building
    // farm, bytes 04 09 01 03 pick ChickenFarm, move 9, its second production and kInts[3], so
    // that Type becomes 2.
    Tree* building = Element(buildings, c);
    Tree* draggable = MemberOf(building, "Draggable");
    Tree* states = MemberOf(building, "ProducibleStates");
    Tree* items = MemberOf(MemberOf(&tree, "Inventory"), "InventoryItemsSaveData");
    // A null tree for Element to refuse, so the lambdas below give null when the list is absent.
    Tree none;
    // Picked only by the moves that use them, so each move reads the choices it needs.
    auto state = [&] { return Element(states ? *states : none, c); };
    auto item = [&] { return Element(items ? *items : none, c); };
    Tree* battle = MemberOf(&tree, "Battle");
    auto slime = [&] { return Element(battle && battle->contains("Slimes") ? (*battle)["Slimes"] : none, c); };
    switch (c.Below(24)) {
        case 0:
            if (Tree* t = MemberOf(draggable, "Type")) SetNumber(*t, c);
            break;
        case 1:
            if (Tree* t = MemberOf(draggable, "Level")) SetNumber(*t, c);
            break;
        case 2:
            // The right side of an assignment is evaluated first, so the value's byte comes before
            // the axis's byte.
            if (Tree* p = MemberOf(draggable, "Position"); p && p->is_object()) (*p)[c.Of(kAxes)] = c.Of(kFloats);
            break;
        case 3:
            if (Tree* p = MemberOf(draggable, "Position")) *p = nullptr;
            break;
        case 4:
            if (draggable) *draggable = nullptr;
            break;
        case 5:
            if (building) *building = nullptr;
            break;
        case 6:
            if (buildings.is_array())
                buildings.insert(buildings.begin() + static_cast<long>(c.Below(buildings.size() + 1)), nullptr);
            break;
        case 7:  // a copy of a building: the same Id on the same cells
            // The limit of 40 keeps repeated copying from swelling the tree.
            if (building && buildings.size() < 40) buildings.push_back(*building);
            break;
        case 8:
            if (Tree* id = MemberOf(draggable, "Id")) *id = c.Of(kIds);
            break;
        case 9:
            // Indexing a null production turns it into an object holding just this member, so this
            // move can also create an incomplete record. TotalTime, Value and Key below act alike.
            if (Tree* t = state()) (*t)["Type"] = c.Of(kInts);
            break;
        case 10:  // one more production, often a copy of one there is
            if (states && states->is_array() && states->size() < 12)
                states->push_back(states->empty() ? Tree(nullptr) : (*states)[c.Below(states->size())]);
            break;
        case 11:
            if (Tree* t = state()) (*t)["TotalTime"] = c.Of(kFloats);
            break;
        case 12:
            if (Tree* t = state()) *t = nullptr;
            break;
        case 13:
            if (Tree* t = item()) SetNumber((*t)["Value"], c);
            break;
        case 14:
            if (Tree* t = item()) (*t)["Key"] = c.Of(kKeys);
            break;
        case 15:
            if (items && items->is_array())
                items->push_back(c.Below(2) ? Tree(nullptr) : Tree{{"Key", c.Of(kKeys)}, {"Value", c.Of(kInts)}});
            break;
        case 16:
            if (Tree* p = MemberOf(MemberOf(&tree, "PlayerProgress"), c.Of(kProgress))) SetNumber(*p, c);
            break;
        case 17:
            // Later moves that look inside the nulled record find nothing and change nothing.
            tree[c.Of(kRecords)] = nullptr;
            break;
        case 18:
            tree["TimeTillBattle"] = c.Of(kFloats);
            break;
        // A member missing or one too many: not a save of this layout, which must load as nothing.
        case 19:
            if (building && building->is_object() && !building->empty()) building->erase(building->begin().key());
            break;
        case 20:
            if (draggable && draggable->is_object()) (*draggable)["Extra"] = 1;
            break;
        case 22:
            // As with the axis above, the value's byte is read before the byte that chooses the
            // member.
            if (battle && battle->is_object()) (*battle)[c.Below(2) ? "TimeLeft" : "WaveSize"] = c.Of(kFloats);
            break;
        case 23:
            if (Tree* t = slime(); t && t->is_object()) {
                if (c.Below(2)) (*t)["Health"] = c.Of(kFloats);
                else *t = nullptr;
            }
            break;
        // Reached by 21 alone, the one number below 24 without a case of its own.
        default:
            if (Tree* r = MemberOf(draggable, "Rotation")) *r = nullptr;
            break;
    }
}

}  // namespace

namespace oatvale {

SpoiledFarm::Tree SpoiledFarm::Make(std::span<const uint8_t> bytes) {
    Choices choices(bytes);
    // Built on the first call and kept, as serializing the farms for every input would be slow.
    // Indexes 0 to 11 are peaceful farms of 1 to 12 buildings; 12, 13 and 14 are in battle with 1,
    // 4 and 12.
    static const std::vector<Tree> farms = [] {
        const SaveSerializer serializer(Vector3SerialisationSurrogate{}, QuaternionSerialisationSurrogate{});
        std::vector<Tree> trees;
        for (int n = 1; n <= 12; ++n) trees.push_back(serializer.ToTree(GoodFarm(n), SaveSerializer::Form::Binary));
        for (int n : {1, 4, 12}) trees.push_back(serializer.ToTree(FarmInBattle(n), SaveSerializer::Form::Binary));
        return trees;
    }();
    // A copy, so spoiling never reaches the shared farms. Empty input gives the one-building farm
    // untouched.
    Tree tree = farms[choices.Below(farms.size())];
    // Each move takes at least its own number from the stream, and the cap of 64 bounds the work
    // on long inputs.
    for (int steps = 0; steps < 64 && !choices.Empty(); ++steps) Spoil(tree, choices);
    return tree;
}

std::vector<uint8_t> SpoiledFarm::Pack(const Tree& tree) {
    std::vector<uint8_t> bytes = {0xD9, 0xD9, 0xF7};
    // Appends to the vector, so the three header bytes stay in front.
    Tree::to_cbor(tree, bytes);
    return bytes;
}

}  // namespace oatvale
