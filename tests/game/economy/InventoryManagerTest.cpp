/*
 * Checks the inventory's counts by item key: which keys exist, which changes are refused, and how
 * a save is merged back. Most tests use EconomyTest, whose first frame has already put every
 * catalogue kind in at zero. Refusals are compared by their exact message through ErrorOf,
 * followed by a look at the counts to show that nothing changed. The last test builds its own
 * engine because it has to load before that first frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/game/economy/EconomyFixture.h"

namespace oatvale::testing {
namespace {

using InventoryManagerTest = EconomyTest;

// Returns the message of a runtime_error, or "no error" when the call succeeds. Any other
// exception type passes through and fails the test.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

TEST_F(InventoryManagerTest, EveryCatalogueKindStartsAtZero) {
    EXPECT_EQ(inventory->GetInventory().size(), 20u);
    for (const ProducibleItem& item : catalogue->GetAllProducibleItems())
        EXPECT_EQ(inventory->GetNumberOfItems(item.GetItemType()), 0) << item.GetItemType();
}

TEST_F(InventoryManagerTest, DecreasingNeverGoesBelowZero) {
    inventory->IncreaseNumberOfItems("Corn", 2);
    inventory->DecreaseNumberOfItems("Corn", 2);
    EXPECT_EQ(inventory->GetNumberOfItems("Corn"), 0);

    inventory->IncreaseNumberOfItems("Corn", 2);
    EXPECT_EQ(ErrorOf([&] { inventory->DecreaseNumberOfItems("Corn", 3); }),
              "Negative number after decreasing Corn => was 2, newAmount = -1");
    // The new amount, 2 - 3 = -1, is tested before it is stored, so a refused decrease leaves the
    // old count.
    EXPECT_EQ(inventory->GetNumberOfItems("Corn"), 2);

    // Increasing by a negative amount is a plain addition.
    inventory->IncreaseNumberOfItems("Corn", -5);
    // 2 + (-5) = -3: only DecreaseNumberOfItems guards against going below zero.
    EXPECT_EQ(inventory->GetNumberOfItems("Corn"), -3);
}

TEST_F(InventoryManagerTest, UnknownKeysAreRefusedAndChangeNothing) {
    // This is a copy of the map, not a reference, so the comparison at the end can detect a
    // change.
    const auto before = inventory->GetInventory();
    EXPECT_EQ(ErrorOf([&] { inventory->GetNumberOfItems("Bed"); }), "Item Bed does not present in the inventory");
    // Keys are case-sensitive: "Corn" exists, "corn" does not.
    EXPECT_EQ(ErrorOf([&] { inventory->IncreaseNumberOfItems("corn", 1); }), "Item corn does not present in the inventory");
    EXPECT_EQ(ErrorOf([&] { inventory->DecreaseNumberOfItems("", 1); }), "Item  does not present in the inventory");
    EXPECT_EQ(inventory->GetInventory(), before);
}

TEST_F(InventoryManagerTest, SavedCountsComeBackAndUnknownSavedKeysAreKept) {
    inventory->IncreaseNumberOfItems("Milk", 7);
    // GetInventory hands out the live map, so writing to it adds a key the catalogue lacks. The
    // save then holds 20 + 1 = 21 entries.
    inventory->GetInventory()["OldItem"] = 4;
    const std::shared_ptr<InventorySaveData> saved = inventory->SaveInventory();
    ASSERT_TRUE(saved->InventoryItemsSaveData);
    EXPECT_EQ(saved->InventoryItemsSaveData->size(), 21u);

    // Emptied first, so the counts checked below can only come from the save. Egg is set to 9 to
    // show that the saved zero replaces it.
    inventory->GetInventory().clear();
    inventory->GetInventory()["Egg"] = 9;
    inventory->LoadInventory(saved->InventoryItemsSaveData);
    EXPECT_EQ(inventory->GetNumberOfItems("Milk"), 7);
    EXPECT_EQ(inventory->GetNumberOfItems("OldItem"), 4);
    EXPECT_EQ(inventory->GetNumberOfItems("Egg"), 0);  // listed in the save, so overwritten
    EXPECT_EQ(inventory->DumpState()["Milk"], 7);
}

TEST_F(InventoryManagerTest, LoadKeepsUnlistedKeysAndSkipsAbsentEntries) {
    inventory->IncreaseNumberOfItems("Pear", 3);
    auto item = std::make_shared<InventoryItemSaveData>();
    item->Key = "Wheat";
    item->Value = 5;
    // The null entry is skipped without stopping the load, and Wheat after it still arrives.
    inventory->LoadInventory(std::vector<std::shared_ptr<InventoryItemSaveData>>{nullptr, item});
    // A save without an item list changes nothing, so both counts below survive it.
    inventory->LoadInventory(std::nullopt);
    EXPECT_EQ(inventory->GetNumberOfItems("Wheat"), 5);
    EXPECT_EQ(inventory->GetNumberOfItems("Pear"), 3);
}

// Uses plain TEST because the fixture would already have run the first frame.
TEST(InventoryManagerStartTest, LoadingBeforeTheFirstTickKeepsTheLoadedCounts) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    engine::SceneObject* managers = engine.GetScene().CreateObject("Managers");
    managers->AddComponent<ProducibleItemsManager>();
    auto* inventory = managers->AddComponent<InventoryManager>();
    auto corn = std::make_shared<InventoryItemSaveData>();
    corn->Key = "Corn";
    corn->Value = 12;
    inventory->LoadInventory(std::vector<std::shared_ptr<InventoryItemSaveData>>{corn});
    engine.RunFrame(0.02f);
    // The first tick adds the missing kinds at zero, as Cheese shows, but leaves a count that is
    // already there.
    EXPECT_EQ(inventory->GetNumberOfItems("Corn"), 12);
    EXPECT_EQ(inventory->GetNumberOfItems("Cheese"), 0);
}

}  // namespace
}  // namespace oatvale::testing
