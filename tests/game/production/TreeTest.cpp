/*
 * Follows fruit trees through loading, ripening, collection, destruction in a battle and a change
 * of level. Each test makes a tree, gives it a record or a new production, and runs a frame before
 * it reads the production's state. Ripeness is checked on two sides, the record's flag and the
 * ready panel, which should appear and go together. Expected numbers come from the fixture's
 * catalogue, where an apple takes 100 seconds and gives 3 fruits and 4 XP.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/production/OnItemLevelIncreasedEvent.h"
#include "game/production/TreeController.h"
#include "game/production/TreeProducibleController.h"
#include "tests/game/production/ProductionFixture.h"

using namespace oatvale;
using production_test::ProductionFixture;

namespace {

class TreeTest : public ProductionFixture {
protected:
    void SetUp() override {
        // The base has to run first, because it creates the catalogue that receives the panel
        // below.
        ProductionFixture::SetUp();
        engine::TemplateLibrary::Add(engine::Template("TestReadyPanel", [](engine::SceneObject& root) {
            // The panel needs a volume of its own, or a tap on it would have nothing to hit.
            root.AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
        }));
        catalogue->ProducibleReadyPanel = engine::TemplateLibrary::Find("TestReadyPanel");
    }

    TreeController* MakeTree(const engine::vec3& position, float height = 3,
                             DraggableItemType kind = DraggableItemType::AppleTree) {
        TreeController* tree = MakeBuilding<TreeController>("AppleTree", kind, position, height);
        engine::SceneObject* crown = tree->GetObject()->CreateChild("Crown");
        // Each call replaces this pointer, so with several trees it refers to the crown of the
        // last one.
        crownSprite = crown->AddComponent<engine::SpriteRenderer>();
        // A colour of its own lets the battle test see the crown turn grey and then return to
        // exactly this value.
        crownSprite->material->SetColor(engine::Material::kColor, engine::Color{0.1f, 0.8f, 0.2f, 1});
        return tree;
    }
    // An apple record with a fixed Id. Tests compare that Id with the production's current one to
    // see whether the record was replaced. The time and the flag are set independently, so a
    // record can be ripe at time 0 or unripe past its time.
    static std::shared_ptr<ProducibleState> Record(float totalTime, bool ready) {
        auto state = std::make_shared<ProducibleState>("0b7e4c1a-9f3d-4e2b-8a6c-5d1f0e9a7b3c");
        state->Type = ProducibleItemType::Apple;
        state->TotalTime = totalTime;
        state->IsReady = ready;
        return state;
    }

    engine::SpriteRenderer* crownSprite = nullptr;
};

TEST_F(TreeTest, ARipeTreeTappedCreditsTheFruitAndStartsTheNextWithANewId) {
    TreeController* tree = MakeTree({0, 0, 0});
    // The test keeps its own pointer to the record, so the old Id can still be read after the tree
    // has moved on to a new one.
    auto record = Record(100, true);
    tree->LoadProducible(record);
    Frame(0.01f);
    TreeProducibleController* production = tree->GetProducible();
    ASSERT_NE(production->ProducibleReadyPanel(), nullptr);  // shown at start for a loaded ripe fruit
    const ProducibleItem& apple = catalogue->GetTreeProducibleItem(ProducibleItemType::Apple);

    engine::TemplateLibrary::Add(engine::Template("TestLevelPanel", [](engine::SceneObject& root) {
        engine::WidgetFactory::MakeWidget(root);
    }));
    // The tap below opens the level panel as well, so its template must be in place before that.
    ui->levelPanelTemplate = engine::TemplateLibrary::Find("TestLevelPanel");
    // Off to the side of the tree, so the ray meets the trunk and not the panel above it.
    Tap(ScreenOf({0.9f, 0.2f, -0.9f}));
    EXPECT_NE(tree->LevelPanel(), nullptr);  // the same tap also opens the level panel
    // Checked against the catalogue entry, which gives 3 apples and 4 XP.
    EXPECT_EQ(Count(ProducibleItemType::Apple), apple.IncreaseOnCollection);
    EXPECT_EQ(player->XPAmount(), apple.XPForCollection);
    const auto& fresh = production->GetProducibleState();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh->Id, record->Id);
    // Exactly zero: neither the old 100 seconds nor the frames of the tap are carried into the new
    // record.
    EXPECT_EQ(fresh->TotalTime, 0);
    EXPECT_FALSE(fresh->IsReady);
    EXPECT_EQ(production->ProducibleReadyPanel(), nullptr);
    // The next fruit grows in the same component; collecting must not stack a second one on the
    // tree.
    EXPECT_EQ(tree->GetObject()->GetComponents<TreeProducibleController>().size(), 1u);

    // And it ripens again on its own.
    Frame(100);
    // The single long frame of 100 seconds covers the apple's whole time from zero.
    EXPECT_TRUE(production->GetProducibleState()->IsReady);
    EXPECT_NE(production->ProducibleReadyPanel(), nullptr);
}

TEST_F(TreeTest, TappingTheReadyPanelCollectsToo) {
    TreeController* tree = MakeTree({0, 0, 0});
    tree->LoadProducible(Record(150, false));  // past its time: ripens at the first tick
    Frame(0.01f);
    engine::SceneObject* panel = tree->GetProducible()->ProducibleReadyPanel();
    ASSERT_NE(panel, nullptr);
    // The trunk's volume reaches 1 unit to each side of its centre, so a shift of 4 takes the
    // panel clear of it and the tap can hit nothing but the panel.
    panel->GetTransform().Translate({4, 0, 0});  // away from the trunk on screen
    Tap(ScreenOf(panel->GetTransform().Position()));
    EXPECT_EQ(Count(ProducibleItemType::Apple), 3);
    EXPECT_FALSE(tree->GetProducible()->GetProducibleState()->IsReady);
}

TEST_F(TreeTest, TheReadyPanelFloatsAtTheHeightOfTheTreesVolume) {
    // The trees stand at x = 6 and x = 15, so their volumes, 2 units wide, do not overlap.
    for (float height : {2.0f, 5.0f}) {
        SCOPED_TRACE(height);
        TreeController* tree = MakeTree({height * 3, 0, 0}, height);
        // Time 0 with the flag set: the flag alone has to bring up the panel.
        tree->LoadProducible(Record(0, true));
        Frame(0.01f);
        engine::SceneObject* panel = tree->GetProducible()->ProducibleReadyPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->Parent(), tree->GetObject());
        // The tree stands at y = 0 and its box starts there, so the top of the volume equals the
        // height: 2, then 5.
        EXPECT_FLOAT_EQ(panel->GetTransform().Position().y, height);
    }
}

TEST_F(TreeTest, ANewTreeProducesItsOwnFruitAndAnAbsentRecordKeepsTheFreshProduction) {
    TreeController* pear = MakeTree({0, 0, 0}, 3, DraggableItemType::PearTree);
    // MakeTree sets the kind on the draggable record but not the fruit, so the fruit is chosen
    // here, before the load.
    pear->treeType = ProducibleItemType::Pear;
    pear->LoadProducible(nullptr);
    Frame(1);
    ASSERT_NE(pear->GetProducible(), nullptr);
    EXPECT_EQ(pear->GetProducible()->GetProducibleState()->Type, ProducibleItemType::Pear);
    // 200 is the pear's time in the catalogue; 100 would mean the tree grew apples.
    EXPECT_FLOAT_EQ(pear->GetProducible()->TimeToProduce(), 200);
}

TEST_F(TreeTest, ARipeTreeDestroyedInABattleStartsOverAndIsGreyUntilTheBattleEnds) {
    TreeController* tree = MakeTree({0, 0, 0});
    auto record = Record(100, true);
    tree->LoadProducible(record);
    Frame(0.01f);
    engine::SceneObject* panel = tree->GetProducible()->ProducibleReadyPanel();
    // Read before the destruction, since afterwards the material holds the grey.
    const engine::Color ownColor = crownSprite->material->BaseColor();

    tree->OnDestroyed();
    // The repeated call is deliberate: were the grey taken for the crown's own colour the second
    // time, the battle's end could not bring the green back.
    tree->OnDestroyed();
    // The panel is asked about before another frame runs, while the object can still be read.
    EXPECT_TRUE(panel->IsDestroyRequested());
    const auto& fresh = tree->GetProducible()->GetProducibleState();
    EXPECT_NE(fresh->Id, record->Id);
    EXPECT_EQ(fresh->TotalTime, 0);
    EXPECT_EQ(crownSprite->material->BaseColor(), TreeController::kDestroyedColor);
    // Fruit lost in a battle is not credited, though it was ripe.
    EXPECT_EQ(Count(ProducibleItemType::Apple), 0);
    Frame(10);
    EXPECT_FLOAT_EQ(tree->GetProducible()->GetProducibleState()->TotalTime, 10);  // keeps growing

    tree->OnBattleEnd();
    EXPECT_EQ(crownSprite->material->BaseColor(), ownColor);
}

TEST_F(TreeTest, LevelEventsChangeTheTimeOnlyForTheTreesOwnRecord) {
    TreeController* tree = MakeTree({0, 0, 0});
    tree->AddProducible();
    Frame(1);
    auto other = std::make_shared<Draggable>("11111111-2222-4333-8444-555555555555");
    other->Type = DraggableItemType::Bed;
    // A record that is not the tree's own makes the handler throw, and the exception reaches
    // whoever invoked the event. The time of 100 must be untouched afterwards.
    EXPECT_THROW(tree->GetOnItemLevelIncreasedEvent()->Invoke(other), std::runtime_error);
    EXPECT_FLOAT_EQ(tree->GetProducible()->TimeToProduce(), 100);

    auto own = tree->GetDragAndDropComponent().GetDraggable();
    // The level is raised on the tree's own record before the event is sent, because the event
    // carries the record and no separate level. The test asks for a shorter time, not for an exact
    // one.
    own->Level = 2;
    tree->GetOnItemLevelIncreasedEvent()->Invoke(own);
    EXPECT_LT(tree->GetProducible()->TimeToProduce(), 100);
}

}  // namespace
