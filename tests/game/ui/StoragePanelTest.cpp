/*
 * Drives the storage panel and its sell panels through real touches and direct calls, then checks
 * the texts, coin balance, inventory counts and object lifetimes that result. The setup prices the
 * catalogue, fills the inventory and opens the panel, in that order, so each test starts from ten
 * corn, two carrots and an open storage panel. Tests reach a sell panel by touching a tile's
 * picture, and it is attached as a child of the storage panel. Selling or buying there must show
 * up in the player, the inventory, the tile and the total together. Tests about closing run a
 * further frame before checking that the panels are gone.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/save/PlayerProgress.h"
#include "game/ui/InventoryBuySellPanelController.h"
#include "game/ui/InventoryItemPanelController.h"
#include "game/ui/StoragePanelController.h"
#include "game/ui/StoragePanelTemplate.h"
#include "tests/game/production/ProductionFixture.h"

using namespace oatvale;
using production_test::ProductionFixture;

namespace {

// The shipped storage, tile and sell panel templates over the fixture's small catalogue, where
// corn sells for 4 and costs 10.
class StoragePanelTest : public ProductionFixture {
protected:
    void SetUp() override {
        ProductionFixture::SetUp();
        StoragePanelTemplate::Register();
        // Every item gets the same price first, so Corn's own prices must be set after this loop
        // or they would be overwritten.
        for (ProducibleItem& item : catalogue->GetAllProducibleItems()) {
            item.CoinsToSell = 2;
            item.CoinsToBuy = 5;
        }
        catalogue->GetAllProducibleItems().front().CoinsToSell = 4;   // Corn
        catalogue->GetAllProducibleItems().front().CoinsToBuy = 10;
        Frame(0.01f);  // the inventory has every catalogue key from here on
        // These are the only counts set above zero, which gives the starting total of 10 + 2 = 12
        // used throughout.
        inventory->GetInventory()["Corn"] = 10;
        inventory->GetInventory()["Carrot"] = 2;
        storage = ui->ShowStoragePanel();
        ASSERT_NE(storage, nullptr);
        panel = storage->GetComponent<StoragePanelController>();
        ASSERT_NE(panel, nullptr);
        Frame(0.01f);
    }

    // Returns null when no tile has the key. Callers use the result unchecked, so pass only keys
    // from the catalogue.
    InventoryItemPanelController* Tile(const std::string& key) const {
        for (InventoryItemPanelController* tile : panel->Tiles())
            if (tile->GetProducibleItem().GetItemType() == key) return tile;
        return nullptr;
    }
    static std::string TextOf(const engine::Text* text) { return text ? text->text : "<none>"; }
    std::string Total() const { return TextOf(panel->TotalNumberOfItemsText()); }
    engine::vec2 CentreOf(const engine::SceneObject& widget) const {
        return widget.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }
    // Opens the tile's sell panel the way the player does: a touch on its picture.
    InventoryBuySellPanelController* OpenSellPanel(const std::string& key) {
        InventoryItemPanelController* tile = Tile(key);
        const engine::vec2 picture = CentreOf(*tile->ItemImage()->GetObject());
        // The touch begins and ends at the same point in separate frames, which makes it a tap
        // rather than a drag.
        Frame(0.01f, {TouchAt(picture, engine::TouchPhase::Began)});
        Frame(0.01f, {TouchAt(picture, engine::TouchPhase::Ended)});
        Frame(0.01f);
        // Keeps the last match, so the newest sell panel wins. A panel already asked to be
        // destroyed can still be among the children and is skipped. The result is null if none
        // opened, which callers assert against.
        InventoryBuySellPanelController* sell = nullptr;
        for (const auto& child : storage->Children())
            if (auto* c = child->GetComponent<InventoryBuySellPanelController>(); c && !child->IsDestroyRequested())
                sell = c;
        return sell;
    }
    // Progress is loaded as a whole, so the current XP is copied in to keep it from being reset
    // along with the coins.
    void SetCoins(int coins) {
        PlayerProgress progress;
        progress.XPAmount = player->XPAmount();
        progress.CoinsAmount = coins;
        player->LoadPlayerProgress(progress);
    }

    // Neither pointer owns its object, and both dangle once the panel is destroyed. Tests that
    // close it watch through an engine::Ref instead.
    engine::SceneObject* storage = nullptr;
    StoragePanelController* panel = nullptr;
};

TEST_F(StoragePanelTest, ATilePerCatalogueItemInOrderWithItsCountAndTheTotal) {
    const auto& items = catalogue->GetAllProducibleItems();
    ASSERT_EQ(panel->Tiles().size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(panel->Tiles()[i]->GetProducibleItem().ProducibleType, items[i].ProducibleType);
        EXPECT_EQ(panel->Tiles()[i]->GetObject()->Parent(), storage->Find(StoragePanelController::kItemsHolderPath));
    }
    EXPECT_EQ(TextOf(Tile("Corn")->NumberOfItemsText()), "10");
    EXPECT_EQ(TextOf(Tile("Potato")->NumberOfItemsText()), "0");
    EXPECT_EQ(Total(), "12");
    EXPECT_EQ(TextOf(storage->Find("PanelName")->GetComponent<engine::Text>()), "Storage");

    // Counts are read again whenever the panel becomes active.
    inventory->GetInventory()["Potato"] = 5;
    storage->SetActive(false);
    storage->SetActive(true);
    EXPECT_EQ(TextOf(Tile("Potato")->NumberOfItemsText()), "5");
    // 10 corn, 2 carrots and the 5 new potatoes.
    EXPECT_EQ(Total(), "17");
}

// Whether Sell, + and − take taps; one that would do nothing looks disabled.
namespace {
using Controls = std::array<bool, 3>;
// Results come in the order of the paths: Sell, plus, minus. The path list must stay as long as
// the array, and a path that is not found would be dereferenced as null.
Controls Enabled(InventoryBuySellPanelController& sell) {
    Controls enabled{};
    const char* paths[] = {"SellPanel/ConfirmButton", "PlusSign", "MinusSign"};
    for (size_t i = 0; i < enabled.size(); ++i)
        enabled[i] = sell.GetObject()->Find(paths[i])->GetComponent<engine::Button>()->Interactable();
    return enabled;
}
}  // namespace

TEST_F(StoragePanelTest, SellingThreeOfTenThenEverything) {
    InventoryBuySellPanelController* sell = OpenSellPanel("Corn");
    ASSERT_NE(sell, nullptr);
    EXPECT_EQ(sell->GetObject()->Parent(), storage);
    EXPECT_EQ(sell->GetObject(), storage->Children().back().get());  // drawn on top
    // The comparison is exact, so the trailing space counts.
    EXPECT_EQ(TextOf(sell->ItemName()), "Corn ");
    EXPECT_EQ(sell->NumberOfItemsToSell(), 10);
    EXPECT_EQ(TextOf(sell->SellCoinsAmountText()), "40");
    EXPECT_EQ(TextOf(sell->CostAndNumberOfItemsText()), "4 x 10");
    sell->Plus();  // never past the count held
    EXPECT_EQ(sell->NumberOfItemsToSell(), 10);
    EXPECT_EQ(Enabled(*sell), (Controls{true, false, true})) << "all of them chosen";
    // The chosen number goes from 10 down to 3, then to 1 where minus is disabled, then back up to
    // 3.
    for (int i = 0; i < 7; ++i) sell->Minus();
    EXPECT_EQ(Enabled(*sell), (Controls{true, true, true}));
    for (int i = 0; i < 2; ++i) sell->Minus();
    EXPECT_EQ(Enabled(*sell), (Controls{true, true, false})) << "one is the least";
    for (int i = 0; i < 2; ++i) sell->Plus();
    EXPECT_EQ(TextOf(sell->CostAndNumberOfItemsText()), "4 x 3");
    EXPECT_EQ(TextOf(sell->SellCoinsAmountText()), "12");

    const int coins = player->CoinsAmount();
    sell->Sell();
    EXPECT_EQ(player->CoinsAmount(), coins + 12);
    EXPECT_EQ(Count(Type::Corn), 7);
    // After a sale the choice jumps to everything left, 7 here, rather than staying at 3, so the
    // price becomes 4 x 7 = 28.
    EXPECT_EQ(sell->NumberOfItemsToSell(), 7);
    EXPECT_EQ(TextOf(sell->SellCoinsAmountText()), "28");
    EXPECT_EQ(TextOf(sell->CostAndNumberOfItemsText()), "4 x 7");
    EXPECT_EQ(TextOf(Tile("Corn")->NumberOfItemsText()), "7");
    EXPECT_EQ(Total(), "9");
    EXPECT_FALSE(sell->GetObject()->IsDestroyRequested()) << "seven left";

    sell->Sell();  // the remaining seven
    // Both sales measured from the first balance: 12 + 28 = 40.
    EXPECT_EQ(player->CoinsAmount(), coins + 40);
    EXPECT_EQ(Count(Type::Corn), 0);
    EXPECT_EQ(sell->NumberOfItemsToSell(), 0);
    EXPECT_EQ(TextOf(sell->SellCoinsAmountText()), "0");
    EXPECT_EQ(TextOf(Tile("Corn")->NumberOfItemsText()), "0");
    EXPECT_EQ(Total(), "2");
    // No frame has run since the sale, so the panel is only marked for destruction and its texts
    // could still be read above.
    EXPECT_TRUE(sell->GetObject()->IsDestroyRequested()) << "nothing left to sell";
}

TEST_F(StoragePanelTest, AnItemNotHeldSellsForNothingAndPlusAndMinusDoNothing) {
    InventoryBuySellPanelController* sell = OpenSellPanel("Potato");
    ASSERT_NE(sell, nullptr);
    EXPECT_EQ(sell->NumberOfItemsToSell(), 0);
    EXPECT_EQ(TextOf(sell->SellCoinsAmountText()), "0");
    EXPECT_EQ(TextOf(sell->CostAndNumberOfItemsText()), "2 x 0");
    // With none held, the lower limit is zero instead of one, so neither step changes the number.
    sell->Plus();
    sell->Minus();
    EXPECT_EQ(sell->NumberOfItemsToSell(), 0);
    EXPECT_EQ(Enabled(*sell), (Controls{false, false, false})) << "none held: nothing to sell";
    const int coins = player->CoinsAmount();
    sell->Sell();
    EXPECT_EQ(player->CoinsAmount(), coins);
    EXPECT_EQ(Count(Type::Potato), 0);
    EXPECT_TRUE(engine::Log::Errors().empty());
}

// One unit a press: coins and the count move together, and the tile and total follow.
TEST_F(StoragePanelTest, BuyingTakesOneUnitAPressAndNeedsMoreCoinsThanItsPrice) {
    InventoryBuySellPanelController* sell = OpenSellPanel("Potato");
    ASSERT_NE(sell, nullptr);
    EXPECT_EQ(TextOf(sell->GetObject()->Find(InventoryBuySellPanelController::kBuyCostPath)->GetComponent<engine::Text>()),
              "5");
    SetCoins(11);
    sell->Buy();
    EXPECT_EQ(player->CoinsAmount(), 6);
    EXPECT_EQ(Count(Type::Potato), 1);
    // The chosen number follows the purchase, from 0 to 1.
    EXPECT_EQ(sell->NumberOfItemsToSell(), 1);
    EXPECT_EQ(TextOf(Tile("Potato")->NumberOfItemsText()), "1");
    EXPECT_EQ(Total(), "13");
    EXPECT_TRUE(sell->BuyButton()->Interactable());

    sell->Buy();  // 6 coins for a price of 5 still buys; then 1 is left
    EXPECT_EQ(player->CoinsAmount(), 1);
    EXPECT_EQ(Count(Type::Potato), 2);
    // One coin left is not more than the price of 5, so the button is disabled.
    EXPECT_FALSE(sell->BuyButton()->Interactable());

    SetCoins(5);  // exactly the price is refused
    // Calling Buy directly bypasses the button, so this checks the method's own refusal.
    sell->Buy();
    EXPECT_EQ(player->CoinsAmount(), 5);
    EXPECT_EQ(Count(Type::Potato), 2);
    EXPECT_EQ(Total(), "14");
}

TEST_F(StoragePanelTest, BuyingRefusedByTheInventoryTakesNoCoins) {
    InventoryBuySellPanelController* sell = OpenSellPanel("Carrot");
    ASSERT_NE(sell, nullptr);
    // One more carrot would overflow the int. The count is changed after the panel has opened, so
    // the purchase itself has to meet the limit.
    inventory->GetInventory()["Carrot"] = std::numeric_limits<int>::max();
    const int coins = player->CoinsAmount();
    EXPECT_THROW(sell->Buy(), std::runtime_error);
    // The balance is unchanged after the throw, so a refused purchase must leave no coins
    // deducted.
    EXPECT_EQ(player->CoinsAmount(), coins);
    EXPECT_EQ(Count(Type::Carrot), std::numeric_limits<int>::max());
}

TEST_F(StoragePanelTest, TouchesOnThePanelKeepItOpenAndOneOnTheFarmClosesItWithItsSellPanels) {
    InventoryBuySellPanelController* sell = OpenSellPanel("Corn");
    ASSERT_NE(sell, nullptr);
    // A Ref tests false once its object is destroyed, which a raw pointer cannot show.
    engine::Ref<engine::SceneObject> sellRef(sell->GetObject());
    engine::Ref<engine::SceneObject> storageRef(storage);

    // The panel's background and another tile's count: both the storage panel's own.
    const engine::Rect whole = storage->GetComponent<engine::RectTransform>()->ScreenRect();
    Tap({whole.x + 20, whole.y + 20});
    Frame(0.01f);
    EXPECT_TRUE(storageRef);
    // A tap on the storage panel outside the sell panel closes the sell panel only.
    EXPECT_FALSE(sellRef);

    sell = OpenSellPanel("Carrot");
    ASSERT_NE(sell, nullptr);
    // The same Ref now follows the new sell panel, since the first one is gone.
    sellRef = sell->GetObject();
    // Taps on the sell panel itself keep it.
    Tap(CentreOf(*sell->GetObject()->Find("CostAndNumberOfItemsPanel")));
    Frame(0.01f);
    EXPECT_TRUE(sellRef);

    Tap({5, 5});  // the farm
    Frame(0.01f);
    // Closing the storage panel takes its child sell panel with it, so the raw pointers must not
    // be used from here on.
    EXPECT_FALSE(storageRef);
    EXPECT_FALSE(sellRef);
}

TEST_F(StoragePanelTest, TheCloseButtonClosesThePanel) {
    engine::Ref<engine::SceneObject> storageRef(storage);
    engine::SceneObject* close = storage->Find("CloseButton");
    ASSERT_NE(close, nullptr);
    Tap(CentreOf(*close));
    // The extra frame lets the requested destruction take effect before the Ref is checked.
    Frame(0.01f);
    EXPECT_FALSE(storageRef);
}

}  // namespace
