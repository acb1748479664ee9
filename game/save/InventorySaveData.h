/*
 * Holds the saved inventory counts as a nullable list, compared by the records' contents and in
 * order.
 */
#pragma once
#include "game/save/InventoryItemSaveData.h"
#include "game/save/RecordPointers.h"

namespace oatvale {

struct InventorySaveData {
    RecordList<InventoryItemSaveData> InventoryItemsSaveData;

    bool operator==(const InventorySaveData& other) const {
        return SameRecords(InventoryItemsSaveData, other.InventoryItemsSaveData);
    }
};

}  // namespace oatvale
