#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <vector>

#include "game/save/QuaternionSerialisationSurrogate.h"
#include "game/save/SaveData.h"
#include "game/save/SerialisationContext.h"
#include "game/save/Vector3SerialisationSurrogate.h"

namespace oatvale {

class CborWriter;

// The save record tree as a tree of named members. The file is CBOR (behind the CBOR
// self-describe tag): records are maps keyed by member name, enumerations their integer values,
// absent values and records null, TimeSaved local time in 100 ns ticks.
class SaveSerializer {
public:
    using Tree = nlohmann::ordered_json;
    using Form = SerialisationContext::Form;

    SaveSerializer(Vector3SerialisationSurrogate vector3Surrogate, QuaternionSerialisationSurrogate quaternionSurrogate);

    Tree ToTree(const SaveData& data, Form form) const;
    // Checks the whole tree's shape and member types; throws SaveFormatError where it does not fit.
    SaveData FromTree(const Tree& tree, Form form) const;

    // Straight to bytes, without a tree in between: the same bytes as ToTree then CBOR.
    std::vector<uint8_t> Serialize(const SaveData& data) const;
    // Throws SaveFormatError for anything that is not a save of this layout.
    SaveData Deserialize(std::span<const uint8_t> bytes) const;

private:
    Tree WriteObjectOnGrid(const ObjectOnGridSaveData& record, const SerialisationContext& context) const;
    // `members`: scratch for the surrogates' members, reused from record to record.
    void EncodeDraggable(CborWriter& out, const Draggable& record, const SerialisationContext& context,
                         Tree& members) const;
    Tree WriteDraggable(const Draggable& record, const SerialisationContext& context) const;
    std::shared_ptr<ObjectOnGridSaveData> ReadObjectOnGrid(const Tree& tree, const SerialisationContext& context) const;
    std::shared_ptr<Draggable> ReadDraggable(const Tree& tree, const SerialisationContext& context) const;
    Tree WriteBattle(const BattleSaveData& record, const SerialisationContext& context) const;
    std::shared_ptr<BattleSaveData> ReadBattle(const Tree& tree, const SerialisationContext& context) const;

    Vector3SerialisationSurrogate vector3Surrogate;
    QuaternionSerialisationSurrogate quaternionSurrogate;
};

}  // namespace oatvale
