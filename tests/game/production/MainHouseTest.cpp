/*
 * Tests the main house: the share of the inventory it costs when destroyed, its grey look until
 * the battle ends, its storage panel, and the records it keeps for the save. OnDestroyed takes the
 * share and greys the sprite; OnBattleEnd restores the look and makes the share payable again, so
 * tests with several battles must call the two in turn. The fixture builds one house with a
 * coloured sprite beside an inventory, and tests set the stock and then read back counts, colour
 * or panel. The last test checks the shipped template in an engine of its own.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/content/BuildingTemplates.h"
#include "game/production/MainHouseController.h"
#include "game/save/ProducibleState.h"
#include "tests/game/production/ProductionFixture.h"

using namespace oatvale;
using production_test::ProductionFixture;

namespace {

// Shared setup for the house tests. The pointers are plain and belong to the scene, so they are
// usable only while the fixture's engine lives.
class MainHouseTest : public ProductionFixture {
protected:
    void SetUp() override {
        ProductionFixture::SetUp();
        house = MakeBuilding<MainHouseController>("MainHouse", DraggableItemType::MainHouse, {0, 0, 0}, 2);
        sprite = house->GetObject()->CreateChild("Sign")->AddComponent<engine::SpriteRenderer>();
        // A distinct colour, so that restoring the house's own look cannot be mistaken for falling
        // back to a default.
        sprite->material->SetColor(engine::Material::kColor, kOwnColor);
        engine::TemplateLibrary::Add(engine::Template("TestStoragePanel", [](engine::SceneObject& root) {
            engine::WidgetFactory::MakeWidget(root);
        }));
        ui->storagePanelTemplate = engine::TemplateLibrary::Find("TestStoragePanel");
        Frame(0.01f);  // the inventory has every catalogue key from here on
    }

    // Zeroes the keys already present and then writes the given ones, so an item left out counts
    // as 0 and nothing carries over from the previous case. The keys exist only after the frame in
    // SetUp.
    void SetCounts(const std::map<std::string, int>& counts) {
        for (auto& [key, value] : inventory->GetInventory()) value = 0;
        for (const auto& [key, value] : counts) inventory->GetInventory()[key] = value;
    }
    engine::Color SpriteColor() const { return sprite->material->GetColor(engine::Material::kColor); }
    engine::vec2 HouseOnScreen() const { return ScreenOf({0, 1, 0}); }

    static constexpr engine::Color kOwnColor{0.9f, 0.7f, 0.2f, 1};
    MainHouseController* house = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
};

// How the destruction's share rounds: single precision, nearest integer, ties to even.
TEST_F(MainHouseTest, DestructionTakesTheRoundedShareOfEveryItem) {
    struct Case {
        int percentage;
        std::map<std::string, int> before, after;
    };
    // At 50 %, 1 gives 0.5, which rounds to 0 and keeps the item; 3 gives 1.5, so 2 go and 1
    // stays; 5 gives 2.5, so again 2 go and 3 stay. In the last case 10 % of 6 is 0.6, which
    // rounds up to 1.
    const Case cases[] = {
        {50, {{"Corn", 1}, {"Potato", 3}, {"Wheat", 5}, {"Carrot", 0}, {"Apple", 4}},
         {{"Corn", 1}, {"Potato", 1}, {"Wheat", 3}, {"Carrot", 0}, {"Apple", 2}}},
        {100, {{"Corn", 1}, {"Potato", 3}, {"Wheat", 5}, {"Apple", 1000}},
         {{"Corn", 0}, {"Potato", 0}, {"Wheat", 0}, {"Apple", 0}}},
        {0, {{"Corn", 1}, {"Potato", 3}, {"Wheat", 5}}, {{"Corn", 1}, {"Potato", 3}, {"Wheat", 5}}},
        // 10 % of 5 is 0.5 (kept), of 15 is 1.5 (two go), of 25 is 2.5 (two go).
        {10, {{"Corn", 5}, {"Potato", 15}, {"Wheat", 25}, {"Carrot", 6}},
         {{"Corn", 5}, {"Potato", 13}, {"Wheat", 23}, {"Carrot", 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percentage);
        house->percentageToRemoveOnDestroy = c.percentage;
        SetCounts(c.before);
        house->OnDestroyed();
        for (const auto& [key, expected] : c.after) EXPECT_EQ(inventory->GetNumberOfItems(key), expected) << key;
        // Ends the battle so that the next case pays again. Without this the house would count its
        // share as taken and the later cases would lose nothing.
        house->OnBattleEnd();
    }
    EXPECT_TRUE(engine::Log::Errors().empty());
}

// Corn goes 8, 4, 2 over two battles at 50 %. A second hit within a battle would show up as 2 too
// early, and a flag that is never reset would leave 4.
TEST_F(MainHouseTest, ADestroyedHouseIsGreyUntilTheBattleEndsAndLosesItsShareOnceInEveryBattle) {
    house->percentageToRemoveOnDestroy = 50;
    SetCounts({{"Corn", 8}});
    house->OnDestroyed();
    EXPECT_EQ(SpriteColor(), MainHouseController::kDestroyedColor);
    // The house sets aside its real material when it first falls, and this is what OnBattleEnd
    // puts back. A second hit must not replace it with the grey one.
    ASSERT_TRUE(house->DefaultMaterial());
    EXPECT_EQ(house->DefaultMaterial()->GetColor(engine::Material::kColor), kOwnColor);
    EXPECT_TRUE(house->ShareTaken());
    // Hit again before the battle is over: the real look is still what comes back, and the share
    // is not taken a second time.
    house->OnDestroyed();
    EXPECT_EQ(Count(ProducibleItemType::Corn), 4);
    house->OnBattleEnd();
    EXPECT_EQ(SpriteColor(), kOwnColor);
    EXPECT_FALSE(house->ShareTaken());

    house->OnDestroyed();  // the next battle
    EXPECT_EQ(Count(ProducibleItemType::Corn), 2);
    EXPECT_EQ(SpriteColor(), MainHouseController::kDestroyedColor);
    house->OnBattleEnd();
    EXPECT_EQ(SpriteColor(), kOwnColor);

    // A battle taken up from a save whose house had already paid: it falls again without paying.
    house->MarkShareTaken();
    // Sets the flag without a fall. The fall that follows still greys the sprite but leaves Corn
    // at 2, where paying again would take it to 1.
    house->OnDestroyed();
    EXPECT_EQ(Count(ProducibleItemType::Corn), 2);
    EXPECT_EQ(SpriteColor(), MainHouseController::kDestroyedColor);
}

TEST_F(MainHouseTest, ATapOnTheHouseOpensAStoragePanelAndBattleStartClosesIt) {
    Tap(HouseOnScreen());
    // A Ref does not keep its object alive and tests false once the object is gone, so it can be
    // checked after the panel's destruction where a plain pointer would dangle.
    engine::Ref<engine::SceneObject> first(house->StoragePanel());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name(), "TestStoragePanel(Clone)");
    EXPECT_EQ(first->Parent(), canvas);
    Tap(HouseOnScreen());  // every tap opens a new one
    engine::Ref<engine::SceneObject> second(house->StoragePanel());
    EXPECT_NE(second.Get(), first.Get());

    house->OnBattleStart();
    // Destruction is carried out with the frame, so the closed panel can be seen as gone only
    // after one has run.
    Frame(0.01f);
    EXPECT_FALSE(second);
    EXPECT_EQ(house->StoragePanel(), nullptr);
    house->OnBattleStart();  // nothing left to close
}

TEST_F(MainHouseTest, EditModeAMissALongPressOrATouchFromAWidgetOpenNothing) {
    gameManager->SetIsInEditMode(true);
    Tap(HouseOnScreen());
    EXPECT_EQ(house->StoragePanel(), nullptr);
    gameManager->SetIsInEditMode(false);

    // A tap well away from the house, then a press on it held for about 0.3 s, which is too long
    // to count as a tap. One check covers both.
    Tap(ScreenOf({6, 0, 6}));
    Frame(0.01f, {TouchAt(HouseOnScreen(), engine::TouchPhase::Began)});
    Frame(0.3f, {TouchAt(HouseOnScreen(), engine::TouchPhase::Stationary)});
    Frame(0.01f, {TouchAt(HouseOnScreen(), engine::TouchPhase::Ended)});
    EXPECT_EQ(house->StoragePanel(), nullptr);

    // A tap on the house, then a finger that goes down on a button beside it and slides off onto
    // the house: only the tap opens a panel.
    Tap(HouseOnScreen());
    engine::Ref<engine::SceneObject> opened(house->StoragePanel());
    ASSERT_TRUE(opened);
    // Centred 120 pixels left of the house's point and 80 wide, the button ends 80 pixels short of
    // it. The finger therefore goes down on the widget and comes up over the bare house.
    engine::SceneObject* button = engine::WidgetFactory::Create(*canvas, "Button", {0, 0}, {0.5f, 0.5f},
                                                                HouseOnScreen() + engine::vec2{-120, 0}, {80, 80});
    engine::WidgetFactory::AddImage(*button, {1, 1, 1, 1});
    Frame(0.01f, {TouchAt(HouseOnScreen() + engine::vec2{-120, 0}, engine::TouchPhase::Began)});
    Frame(0.01f, {TouchAt(HouseOnScreen(), engine::TouchPhase::Ended)});
    // A tap that got through would have opened a new panel, so an unchanged pointer proves that
    // the slide was ignored.
    EXPECT_EQ(house->StoragePanel(), opened.Get());
}

// The house makes nothing, but whatever a save handed it goes back into the next save.
TEST_F(MainHouseTest, RecordsASaveHandedTheHouseAreKept) {
    auto state = std::make_shared<ProducibleState>("2d3c4b5a-6f7e-4d8c-9b0a-1e2f3a4b5c6d");
    state->Type = ProducibleItemType::Corn;
    state->TotalTime = 7;
    house->LoadProducible(state);
    // Unlike a generator, the house keeps a null entry as well, hence two held records below.
    house->LoadProducible(nullptr);
    ASSERT_NE(house->HeldProducibleStates(), nullptr);
    ASSERT_EQ(house->HeldProducibleStates()->size(), 2u);
    EXPECT_EQ(house->HeldProducibleStates()->front(), state);
    EXPECT_FALSE(house->CanProduce(ProducibleItemType::Corn));
}

// Ties the rounding to the shipped 20 %: 10 units lose exactly 2, while 12 and 13 fall on either
// side of the half and lose 2 and 3.
TEST(MainHouseTemplateTest, TheShippedHouseLosesAFifthAndHasASpriteToGrey) {
    engine::Engine engine;
    BuildingTemplates::Register();
    engine::SceneObject* root = engine.GetScene().Instantiate(BuildingTemplates::Get(DraggableItemType::MainHouse));
    auto* house = root->GetComponent<MainHouseController>();
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->percentageToRemoveOnDestroy, 20);
    EXPECT_NE(root->GetComponentInChildren<engine::SpriteRenderer>(true), nullptr);
    EXPECT_EQ(MainHouseController::UnitsLostOnDestroy(10, house->percentageToRemoveOnDestroy), 2);
    EXPECT_EQ(MainHouseController::UnitsLostOnDestroy(12, house->percentageToRemoveOnDestroy), 2);  // 2.4
    EXPECT_EQ(MainHouseController::UnitsLostOnDestroy(13, house->percentageToRemoveOnDestroy), 3);  // 2.6
}

}  // namespace
