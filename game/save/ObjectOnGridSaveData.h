#pragma once
#include <memory>

#include "game/save/Draggable.h"
#include "game/save/ProducibleState.h"
#include "game/save/RecordPointers.h"

namespace oatvale {

// One saved building and its production records, in the order of its production components. An
// animal farm has one entry per animal, absent (null) where the animal had no production.
struct ObjectOnGridSaveData {
    std::shared_ptr<oatvale::Draggable> Draggable;
    RecordList<ProducibleState> ProducibleStates;

    bool operator==(const ObjectOnGridSaveData& other) const {
        return SameRecord(Draggable, other.Draggable) && SameRecords(ProducibleStates, other.ProducibleStates);
    }
};

}  // namespace oatvale
