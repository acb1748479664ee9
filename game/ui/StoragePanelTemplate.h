#pragma once

namespace oatvale {

// The storage panel's templates, built in code: the panel "StoragePanel", its item tile and the
// sell panel that opens over a tile.
class StoragePanelTemplate {
public:
    static constexpr const char* kTileTemplate = "InventoryItemPanel";
    static constexpr const char* kSellPanelTemplate = "InventoryBuySellPanel";

    static void Register();
};

}  // namespace oatvale
