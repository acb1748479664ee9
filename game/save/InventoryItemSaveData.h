#pragma once
#include <string>

namespace oatvale {

// One saved inventory count under its item kind's name.
struct InventoryItemSaveData {
    std::string Key;
    int Value = 0;

    bool operator==(const InventoryItemSaveData&) const = default;
};

}  // namespace oatvale
