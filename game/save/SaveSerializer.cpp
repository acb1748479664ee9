/*
 * Turns a SaveData record into a tree of named members or straight into CBOR bytes, and turns
 * either one back into records. Each Write helper has a Read partner that expects the same member
 * names, and the Encode functions and Serialize repeat the Write layout without building the whole
 * tree. A SerialisationContext travels down with the records, carrying the form (binary or text)
 * and the path used in error messages. Serialize puts kHeader in front; Deserialize checks and
 * strips it, parses the rest into a tree and hands that to FromTree. A member that is added or
 * renamed has to change in the Write, Read and Encode code together.
 */
#include "game/save/SaveSerializer.h"

#include <fmt/format.h>

#include <array>
#include <limits>

#include "game/save/BoundedTreeReader.h"
#include "game/save/CborWriter.h"
#include "game/save/SaveFormatError.h"
#include "game/save/TreeValues.h"

namespace oatvale {

namespace {

using Tree = SaveSerializer::Tree;
using Context = SerialisationContext;
using V = TreeValues;

// CBOR's self-describe tag (55799): marks the file as CBOR before anything else is read.
constexpr std::array<uint8_t, 3> kHeader = {0xD9, 0xD9, 0xF7};
// 9999-12-31T23:59:59.9999999, the last instant a date-time can hold.
constexpr int64_t kMaxTicks = engine::DateTime::kMaxTicks;

// An absent list becomes null and an empty one becomes [], so ReadList can tell the two apart.
// writeOne receives the record and the context of its position, and is not called for a null
// record.
template <class T, class WriteOne>
Tree WriteList(const RecordList<T>& list, const Context& context, WriteOne writeOne) {
    if (!list) return nullptr;
    Tree out = Tree::array();
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& record = (*list)[i];
        // A null record still takes its place, so the records after it keep their index: {a, null,
        // b} is written as three elements.
        out.push_back(record ? writeOne(*record, context.Element(i)) : Tree(nullptr));
    }
    return out;
}

// The inverse of WriteList: null gives no list, [] gives an empty one. Null elements become null
// pointers here, so the readOne functions do not have to handle them.
template <class T, class ReadOne>
RecordList<T> ReadList(const Tree& tree, const Context& context, ReadOne readOne) {
    if (tree.is_null()) return std::nullopt;
    // Path() is spelled out at this point, for example "$.Inventory.InventoryItemsSaveData" when
    // that member holds a number.
    if (!tree.is_array()) throw SaveFormatError(context.Path(), "expected a list or null");
    std::vector<std::shared_ptr<T>> out;
    out.reserve(tree.size());
    for (size_t i = 0; i < tree.size(); ++i) {
        const Tree& element = tree[i];
        out.push_back(element.is_null() ? nullptr : readOne(element, context.Element(i)));
    }
    return out;
}

Tree WriteState(const ProducibleState& s, const Context& context) {
    Tree t = Tree::object();
    t["Id"] = s.Id;
    // The enumerator's number is what gets stored, so renumbering ProducibleItemType would change
    // the meaning of existing saves.
    t["Type"] = static_cast<int>(s.Type);
    t["TotalTime"] = V::WriteFloat(s.TotalTime, context);
    t["IsReady"] = s.IsReady;
    t["IsWaiting"] = s.IsWaiting;
    return t;
}

// The shape is checked before any member is read. Id comes first because the ProducibleState
// constructor takes it; the other members are filled in afterwards.
std::shared_ptr<ProducibleState> ReadState(const Tree& t, const Context& context) {
    V::ExpectMembers(t, context, {"Id", "Type", "TotalTime", "IsReady", "IsWaiting"});
    auto s = std::make_shared<ProducibleState>(V::ReadString(t.at("Id"), context.At("Id")));
    s->Type = static_cast<ProducibleItemType>(V::ReadInt(t.at("Type"), context.At("Type")));
    s->TotalTime = V::ReadFloat(t.at("TotalTime"), context.At("TotalTime"));
    s->IsReady = V::ReadBool(t.at("IsReady"), context.At("IsReady"));
    s->IsWaiting = V::ReadBool(t.at("IsWaiting"), context.At("IsWaiting"));
    return s;
}

// The context goes unused, but WriteList calls every writeOne with the same two arguments.
Tree WriteInventoryItem(const InventoryItemSaveData& item, const Context&) {
    Tree t = Tree::object();
    t["Key"] = item.Key;
    t["Value"] = item.Value;
    return t;
}

std::shared_ptr<InventoryItemSaveData> ReadInventoryItem(const Tree& t, const Context& context) {
    V::ExpectMembers(t, context, {"Key", "Value"});
    auto item = std::make_shared<InventoryItemSaveData>();
    item->Key = V::ReadString(t.at("Key"), context.At("Key"));
    item->Value = V::ReadInt(t.at("Value"), context.At("Value"));
    return item;
}

// The form decides the type of the value: a tick count in Binary, a text in Text. ReadTime accepts
// just the type that belongs to its form, so a tree must be read with the form it was written in.
Tree WriteTime(const engine::DateTime& time, const Context& context) {
    if (context.form == Context::Form::Binary) return time.Ticks();
    return time.ToString();
}

engine::DateTime ReadTime(const Tree& t, const Context& context) {
    if (context.form == Context::Form::Text) {
        if (!t.is_string()) throw SaveFormatError(context.Path(), "expected a date-time text YYYY-MM-DDTHH:MM:SS.fffffff");
        // Parse answers nothing for a text it cannot read, which is reported with the same message
        // as a value that is no text at all.
        const auto time = engine::DateTime::Parse(t.get<std::string>());
        if (!time) throw SaveFormatError(context.Path(), "expected a date-time text YYYY-MM-DDTHH:MM:SS.fffffff");
        return *time;
    }
    // This holds for signed and unsigned integers alike, but not for floating-point numbers, so
    // 5.0 is refused.
    if (!t.is_number_integer()) throw SaveFormatError(context.Path(), "expected a tick count");
    // The tree may hold the number as signed or unsigned, and each is compared in its own type.
    // Read as int64_t, an unsigned 2^64 - 1 would turn into -1, so that branch compares as
    // uint64_t and finds it above kMaxTicks. The signed branch also has to rule out negative
    // counts.
    const bool inRange = t.is_number_unsigned() ? t.get<uint64_t>() <= static_cast<uint64_t>(kMaxTicks)
                                                : t.get<int64_t>() >= 0 && t.get<int64_t>() <= kMaxTicks;
    if (!inRange) throw SaveFormatError(context.Path(), "tick count outside 0001-01-01 to 9999-12-31");
    // The range check comes first because it guarantees that the value fits int64_t, whichever way
    // the tree held it.
    return engine::DateTime(t.get<int64_t>());
}

Tree WriteStation(const StationHealthSaveData& station, const Context& context) {
    Tree t = Tree::object();
    t["Id"] = station.Id;
    t["Health"] = V::WriteFloat(station.Health, context.At("Health"));
    return t;
}

std::shared_ptr<StationHealthSaveData> ReadStation(const Tree& t, const Context& context) {
    V::ExpectMembers(t, context, {"Id", "Health"});
    auto station = std::make_shared<StationHealthSaveData>();
    station->Id = V::ReadString(t.at("Id"), context.At("Id"));
    station->Health = V::ReadFloat(t.at("Health"), context.At("Health"));
    return station;
}

}  // namespace

// Both routes, through the tree and straight to bytes, use these same two surrogates, so the
// members of a vector or quaternion are defined in one place.
SaveSerializer::SaveSerializer(Vector3SerialisationSurrogate vector3, QuaternionSerialisationSurrogate quaternion)
    : vector3Surrogate(vector3), quaternionSurrogate(quaternion) {}

Tree SaveSerializer::WriteDraggable(const Draggable& d, const Context& context) const {
    Tree t = Tree::object();
    t["Id"] = d.Id;
    t["Type"] = static_cast<int>(d.Type);
    // The null is what remains when there is no position. Setting it first also fixes the member's
    // place, since an ordered_json object keeps the order of insertion; the surrogate then fills
    // that same entry.
    t["Position"] = nullptr;
    if (d.Position) vector3Surrogate.GetObjectData(*d.Position, t["Position"], context.At("Position"));
    t["Rotation"] = nullptr;
    if (d.Rotation) quaternionSurrogate.GetObjectData(*d.Rotation, t["Rotation"], context.At("Rotation"));
    t["Level"] = d.Level;
    return t;
}

// Handles null itself because ReadObjectOnGrid passes the Draggable member on unchecked, unlike
// list elements, whose nulls ReadList deals with.
std::shared_ptr<Draggable> SaveSerializer::ReadDraggable(const Tree& t, const Context& context) const {
    if (t.is_null()) return nullptr;
    V::ExpectMembers(t, context, {"Id", "Type", "Position", "Rotation", "Level"});
    auto d = std::make_shared<Draggable>(V::ReadString(t.at("Id"), context.At("Id")));
    d->Type = static_cast<DraggableItemType>(V::ReadInt(t.at("Type"), context.At("Type")));
    // A null leaves Position unset, which is how WriteDraggable stores a missing one. Rotation
    // below works the same way.
    if (const Tree& p = t.at("Position"); !p.is_null())
        d->Position = vector3Surrogate.SetObjectData(glm::vec3{}, p, context.At("Position"));
    if (const Tree& r = t.at("Rotation"); !r.is_null())
        d->Rotation = quaternionSurrogate.SetObjectData(glm::quat{}, r, context.At("Rotation"));
    d->Level = V::ReadInt(t.at("Level"), context.At("Level"));
    return d;
}

Tree SaveSerializer::WriteObjectOnGrid(const ObjectOnGridSaveData& o, const Context& context) const {
    Tree t = Tree::object();
    t["Draggable"] = o.Draggable ? WriteDraggable(*o.Draggable, context.At("Draggable")) : Tree(nullptr);
    t["ProducibleStates"] = WriteList(o.ProducibleStates, context.At("ProducibleStates"), WriteState);
    return t;
}

// The two members may each be null, but the record itself may not: ReadList has already turned a
// null element into a null pointer.
std::shared_ptr<ObjectOnGridSaveData> SaveSerializer::ReadObjectOnGrid(const Tree& t, const Context& context) const {
    V::ExpectMembers(t, context, {"Draggable", "ProducibleStates"});
    auto o = std::make_shared<ObjectOnGridSaveData>();
    o->Draggable = ReadDraggable(t.at("Draggable"), context.At("Draggable"));
    o->ProducibleStates = ReadList<ProducibleState>(t.at("ProducibleStates"), context.At("ProducibleStates"), ReadState);
    return o;
}

// Used by ToTree and by Serialize alike, so the battle's layout exists once and needs no Encode
// counterpart.
Tree SaveSerializer::WriteBattle(const BattleSaveData& b, const Context& context) const {
    Tree t = Tree::object();
    t["TimeLeft"] = V::WriteFloat(b.TimeLeft, context.At("TimeLeft"));
    t["WaveSize"] = b.WaveSize;
    t["HouseShareTaken"] = b.HouseShareTaken;
    t["Slimes"] = WriteList(b.Slimes, context.At("Slimes"), [this](const SlimeSaveData& slime, const Context& c) {
        Tree s = Tree::object();
        s["Kind"] = slime.Kind;
        // A slime has a position in every case, so there is no null to write first: s["Position"]
        // creates the entry and the surrogate fills it.
        vector3Surrogate.GetObjectData(slime.Position, s["Position"], c.At("Position"));
        s["Health"] = V::WriteFloat(slime.Health, c.At("Health"));
        return s;
    });
    t["Stations"] = WriteList(b.Stations, context.At("Stations"), WriteStation);
    return t;
}

// Null gives no battle. FromTree calls this when the member is present, so a missing Battle and a
// null one both end up as no battle.
std::shared_ptr<BattleSaveData> SaveSerializer::ReadBattle(const Tree& t, const Context& context) const {
    if (t.is_null()) return nullptr;
    V::ExpectMembers(t, context, {"TimeLeft", "WaveSize", "HouseShareTaken", "Slimes", "Stations"});
    auto b = std::make_shared<BattleSaveData>();
    b->TimeLeft = V::ReadFloat(t.at("TimeLeft"), context.At("TimeLeft"));
    b->WaveSize = V::ReadInt(t.at("WaveSize"), context.At("WaveSize"));
    b->HouseShareTaken = V::ReadBool(t.at("HouseShareTaken"), context.At("HouseShareTaken"));
    b->Slimes = ReadList<SlimeSaveData>(t.at("Slimes"), context.At("Slimes"), [this](const Tree& s, const Context& c) {
        V::ExpectMembers(s, c, {"Kind", "Position", "Health"});
        auto slime = std::make_shared<SlimeSaveData>();
        slime->Kind = V::ReadString(s.at("Kind"), c.At("Kind"));
        slime->Position = vector3Surrogate.SetObjectData(glm::vec3{}, s.at("Position"), c.At("Position"));
        slime->Health = V::ReadFloat(s.at("Health"), c.At("Health"));
        return slime;
    });
    b->Stations = ReadList<StationHealthSaveData>(t.at("Stations"), context.At("Stations"), ReadStation);
    return b;
}

// The order of the assignments is the order of the members in the tree, and Serialize has to
// follow it for both routes to give the same bytes.
Tree SaveSerializer::ToTree(const SaveData& data, Form form) const {
    const Context root(form);
    Tree t = Tree::object();
    t["ObjectOnGridSaveData"] =
        WriteList(data.ObjectOnGridSaveData, root.At("ObjectOnGridSaveData"),
                  [this](const ObjectOnGridSaveData& o, const Context& c) { return WriteObjectOnGrid(o, c); });
    if (data.PlayerProgress) {
        // ordered_json keeps an object's members in a vector, so adding another member to t may
        // move them and leave p dangling. Finish with p before t gets its next member.
        Tree& p = t["PlayerProgress"];
        p["XPAmount"] = data.PlayerProgress->XPAmount;
        p["CoinsAmount"] = data.PlayerProgress->CoinsAmount;
    } else {
        t["PlayerProgress"] = nullptr;
    }
    if (data.Inventory) {
        // The contexts chained here are temporaries that point at one another. They live until the
        // end of the statement, which covers the whole WriteList call; storing the last one for
        // later use would leave it pointing at a dead parent.
        t["Inventory"]["InventoryItemsSaveData"] =
            WriteList(data.Inventory->InventoryItemsSaveData, root.At("Inventory").At("InventoryItemsSaveData"),
                      WriteInventoryItem);
    } else {
        t["Inventory"] = nullptr;
    }
    t["TimeTillBattle"] = V::WriteFloat(data.TimeTillBattle, root);
    t["TimeSaved"] = WriteTime(data.TimeSaved, root);
    // Without a battle the member is left out instead of written as null, so the tree then has
    // five members, not six.
    if (data.Battle) t["Battle"] = WriteBattle(*data.Battle, root.At("Battle"));
    return t;
}

// Battle is passed apart from the required names because ToTree may leave it out. A new member
// read with at() like the others would make every existing save fail to load, so it needs the same
// optional treatment as Battle.
SaveData SaveSerializer::FromTree(const Tree& t, Form form) const {
    const Context root(form);
    V::ExpectMembers(t, root, {"ObjectOnGridSaveData", "PlayerProgress", "Inventory", "TimeTillBattle", "TimeSaved"},
                     {"Battle"});
    // The records are collected in a local and returned at the end, so a throw halfway hands the
    // caller nothing half-read.
    SaveData data;
    data.ObjectOnGridSaveData = ReadList<ObjectOnGridSaveData>(
        t.at("ObjectOnGridSaveData"), root.At("ObjectOnGridSaveData"),
        [this](const Tree& o, const Context& c) { return ReadObjectOnGrid(o, c); });
    if (const Tree& p = t.at("PlayerProgress"); !p.is_null()) {
        // Named rather than chained, because the contexts made from it below point back at it.
        const Context c = root.At("PlayerProgress");
        V::ExpectMembers(p, c, {"XPAmount", "CoinsAmount"});
        data.PlayerProgress = std::make_shared<PlayerProgress>();
        data.PlayerProgress->XPAmount = V::ReadInt(p.at("XPAmount"), c.At("XPAmount"));
        data.PlayerProgress->CoinsAmount = V::ReadInt(p.at("CoinsAmount"), c.At("CoinsAmount"));
    }
    if (const Tree& inv = t.at("Inventory"); !inv.is_null()) {
        const Context c = root.At("Inventory");
        V::ExpectMembers(inv, c, {"InventoryItemsSaveData"});
        data.Inventory = std::make_shared<InventorySaveData>();
        data.Inventory->InventoryItemsSaveData = ReadList<InventoryItemSaveData>(
            inv.at("InventoryItemsSaveData"), c.At("InventoryItemsSaveData"), ReadInventoryItem);
    }
    data.TimeTillBattle = V::ReadFloat(t.at("TimeTillBattle"), root.At("TimeTillBattle"));
    data.TimeSaved = ReadTime(t.at("TimeSaved"), root.At("TimeSaved"));
    if (const auto it = t.find("Battle"); it != t.end()) data.Battle = ReadBattle(*it, root.At("Battle"));
    return data;
}

// ---- straight to bytes -------------------------------------------------------------------------
// The members in the order ToTree gives them; the surrogates still say what a vector or a
// quaternion is made of.

namespace {

// The counterpart of WriteList for bytes: null for an absent list, otherwise the count followed by
// the elements.
template <class T, class EncodeOne>
void EncodeList(CborWriter& out, const RecordList<T>& list, EncodeOne encodeOne) {
    if (!list) return out.Null();
    out.Array(list->size());
    // The array header has already promised size() elements, so a null record must still be
    // written as null. Skipping it would make a reader take whatever follows the list as its last
    // element.
    for (const auto& record : *list)
        if (record) encodeOne(*record);
        else out.Null();
}

void EncodeState(CborWriter& out, const ProducibleState& s) {
    // The count of name and value pairs that follow. CBOR has no end mark for a map of known
    // length, so a member added below without raising this number would throw off everything after
    // it.
    out.Map(5);
    out.String("Id");
    out.String(s.Id);
    out.String("Type");
    out.Int(static_cast<int>(s.Type));
    out.String("TotalTime");
    out.Float(s.TotalTime);
    out.String("IsReady");
    out.Bool(s.IsReady);
    out.String("IsWaiting");
    out.Bool(s.IsWaiting);
}

// An optional value as the members its surrogate gives it, put into `members` (emptied first: one
// tree serves every value of a save, so its room is made once rather than for each building).
template <class Value, class Surrogate>
void EncodeThrough(CborWriter& out, const char* name, const std::optional<Value>& value, const Surrogate& surrogate,
                   const Context& context, Tree& members) {
    // The name goes out before the check for a value, so an absent one still fills its pair in the
    // map the caller has announced.
    out.String(name);
    if (!value) return out.Null();
    // Left-over members would otherwise be written along with the new ones, for instance those of
    // a position inside the rotation that follows it.
    if (members.is_object()) members.clear();
    else members = Tree::object();
    surrogate.GetObjectData(*value, members, context.At(name));
    // The members are written out before returning, which is why the next call may reuse the same
    // tree.
    out.Tree(members);
}

}  // namespace

// Must match WriteDraggable in names, order and count. Position and Rotation take turns using
// members.
void SaveSerializer::EncodeDraggable(CborWriter& out, const Draggable& d, const Context& context,
                                     Tree& members) const {
    out.Map(5);
    out.String("Id");
    out.String(d.Id);
    out.String("Type");
    out.Int(static_cast<int>(d.Type));
    EncodeThrough(out, "Position", d.Position, vector3Surrogate, context, members);
    EncodeThrough(out, "Rotation", d.Rotation, quaternionSurrogate, context, members);
    out.String("Level");
    out.Int(d.Level);
}

std::vector<uint8_t> SaveSerializer::Serialize(const SaveData& data) const {
    const Context root(Form::Binary);
    std::vector<uint8_t> bytes(kHeader.begin(), kHeader.end());
    // A guess at the size to save reallocations, not a limit: ten buildings reserve 256 + 3200 =
    // 3456 bytes, and a larger save simply lets the vector grow.
    bytes.reserve(256 + 320 * (data.ObjectOnGridSaveData ? data.ObjectOnGridSaveData->size() : 0));
    CborWriter out(bytes);
    // The count comes before the members, so whether there is a battle has to be known here. The
    // test must stay the same as the one that writes Battle at the end.
    out.Map(data.Battle ? 6 : 5);
    out.String("ObjectOnGridSaveData");
    const Context buildings = root.At("ObjectOnGridSaveData");
    size_t index = 0;
    // One scratch tree for all the draggables of this call. It is a local, not a field, so
    // separate calls to Serialize share no scratch.
    Tree members = Tree::object();
    EncodeList(out, data.ObjectOnGridSaveData, [&](const ObjectOnGridSaveData& o) {
        const Context at = buildings.Element(index++);
        out.Map(2);
        out.String("Draggable");
        if (o.Draggable) EncodeDraggable(out, *o.Draggable, at.At("Draggable"), members);
        else out.Null();
        out.String("ProducibleStates");
        EncodeList(out, o.ProducibleStates, [&](const ProducibleState& s) { EncodeState(out, s); });
    });
    out.String("PlayerProgress");
    if (data.PlayerProgress) {
        out.Map(2);
        out.String("XPAmount");
        out.Int(data.PlayerProgress->XPAmount);
        out.String("CoinsAmount");
        out.Int(data.PlayerProgress->CoinsAmount);
    } else {
        out.Null();
    }
    out.String("Inventory");
    if (data.Inventory) {
        out.Map(1);
        out.String("InventoryItemsSaveData");
        EncodeList(out, data.Inventory->InventoryItemsSaveData, [&](const InventoryItemSaveData& item) {
            out.Map(2);
            out.String("Key");
            out.String(item.Key);
            out.String("Value");
            out.Int(item.Value);
        });
    } else {
        out.Null();
    }
    out.String("TimeTillBattle");
    out.Float(data.TimeTillBattle);
    out.String("TimeSaved");
    // The same value WriteTime gives in the Binary form, which is the form Deserialize reads with.
    out.Int(data.TimeSaved.Ticks());
    // Rare and small: through the tree, like the surrogates' members.
    if (data.Battle) {
        out.String("Battle");
        out.Tree(WriteBattle(*data.Battle, root.At("Battle")));
    }
    return bytes;
}

SaveData SaveSerializer::Deserialize(std::span<const uint8_t> bytes) const {
    if (bytes.empty()) throw SaveFormatError("$", "the file is empty");
    // The length is tested first because std::equal reads as many bytes as kHeader has, which
    // would run past the end of a shorter file.
    if (bytes.size() < kHeader.size() || !std::equal(kHeader.begin(), kHeader.end(), bytes.begin()))
        throw SaveFormatError("$", "not a save file (no CBOR header)");
    // The header is cut off, so the reader starts at the outermost map. Parsing yields a tree of
    // any shape; FromTree then decides whether it is a save.
    return FromTree(BoundedTreeReader::ReadCbor(bytes.subspan(kHeader.size())), Form::Binary);
}

}  // namespace oatvale
