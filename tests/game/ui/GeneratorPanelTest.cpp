/*
 * Drives the generator panel as a player would, with taps on screen positions followed by frames,
 * and checks its slots, recipes, ingredients and closing rules. A tap on the generator opens the
 * panel, whose slots show the cookings the generator holds; the cook button adds a cooking and
 * takes its ingredients, and collecting a slot removes one. Many changes reach the panel only at a
 * tick, so where Frame stands between a tap and a check is part of what is tested. The last test
 * needs no farm and moves a drag widget on a bare canvas.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/catalogue/ProducibleCatalogue.h"
#include "game/save/InventoryItemSaveData.h"
#include "game/services/LanguageManager.h"
#include "game/services/SecondsToStringConverter.h"
#include "game/ui/GeneratorItemToDragController.h"
#include "game/ui/GeneratorPanelController.h"
#include "game/ui/IngredientController.h"
#include "game/ui/QueueItemController.h"
#include "game/ui/RecipeSelectedEvent.h"
#include "game/ui/TypeToGenerateController.h"
#include "tests/game/production/GeneratorFixture.h"

using namespace oatvale;
using engine::SceneObject;
using generator_test::GeneratorFixture;

namespace {

class GeneratorPanelTest : public GeneratorFixture {
protected:
    // Taps the generator and lets the panel take its first tick.
    GeneratorPanelController* Open(GeneratorController* generator) {
        // The point on the generator is projected to the screen, so the tap takes the same route
        // as a finger.
        Tap(ScreenOf({0.5f, 2, -0.5f}));
        Frame();
        SceneObject* panel = generator->GeneratorPanel();
        // Null when the tap opened nothing, so callers check the result before using it.
        return panel ? panel->GetComponent<GeneratorPanelController>() : nullptr;
    }
    // Only for objects with a RectTransform whose centre is known, since both are dereferenced
    // unchecked.
    static engine::vec2 Center(const SceneObject& o) { return *o.GetComponent<engine::RectTransform>()->ScreenCenter(); }
    void TapWidget(const SceneObject& o) { Tap(Center(o)); }
    static std::string TextOf(const SceneObject& under, const char* path) {
        const SceneObject* o = under.Find(path);
        return o ? o->GetComponent<engine::Text>()->text : "<none>";
    }
    // All three signs must agree: no cooking held, the plus shown and the picture hidden. A slot
    // cleared only in part does not count as free.
    static bool Free(const QueueItemController* slot) {
        return !slot->ProducibleState && slot->PlusIcon()->ActiveSelf() && !slot->ItemImage()->GetObject()->ActiveSelf();
    }
    // A destroyed child can stay in the list for a while with its destruction only requested.
    // Counting it would give too many rows after the panel rebuilds them.
    static std::vector<SceneObject*> LiveChildren(const SceneObject* holder) {
        std::vector<SceneObject*> live;
        for (const auto& child : holder->Children())
            if (!child->IsDestroyRequested()) live.push_back(child.get());
        return live;
    }
};

TEST_F(GeneratorPanelTest, AQueueOfThreeOpensWithItsCookingsInTheFirstSlotsAndTheRestFree) {
    GeneratorController* generator = MakeGenerator(3);
    // The first cooking has 10 of its 40 s behind it, and the second waits at 0 for its turn.
    generator->LoadProducible(Record("00000000-0000-4000-8000-000000000001", Type::ChickenFeed, 10, false, false));
    generator->LoadProducible(Record("00000000-0000-4000-8000-000000000002", Type::ChickenFeed, 0, false, true));
    Frame(0.01f);
    GeneratorPanelController* panel = Open(generator);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->QueueItems().size(), 3u);
    const auto& slots = panel->QueueItems();
    EXPECT_EQ(slots[0]->ProducibleState, generator->Producibles()[0]->GetProducibleState());
    EXPECT_EQ(slots[1]->ProducibleState, generator->Producibles()[1]->GetProducibleState());
    EXPECT_TRUE(Free(slots[2]));
    EXPECT_EQ(slots[1]->TimeLeftText()->text, SecondsToStringConverter::Convert(40));  // a waiting one: its full time
    EXPECT_EQ(slots[0]->ItemImage()->sprite, Icon(Type::ChickenFeed));
    Frame(7);
    // The expected text is taken from the cooking's own time, because the frames spent on opening
    // count too. After the 7 s it stands a little above 17, leaving somewhat under 23.
    EXPECT_EQ(slots[0]->TimeLeftText()->text,
              SecondsToStringConverter::Convert(40 - generator->Producibles()[0]->GetProducibleState()->TotalTime));

    // It opens on the recipe last cooked here (ChickenFeed: Corn x3), not on the first one; nothing
    // is held.
    ASSERT_TRUE(panel->SelectedRecipe());
    EXPECT_EQ(panel->SelectedRecipe()->ResultItemType, Type::ChickenFeed);
    EXPECT_FALSE(panel->CookButtonPressable());
    Give(Type::Corn, 3);
    // Corn given straight to the inventory does not show on the button until it is refreshed.
    // Three is exactly what the recipe asks for.
    panel->ToggleCookButton();
    EXPECT_TRUE(panel->CookButtonPressable());
}

TEST_F(GeneratorPanelTest, CookingIntoTheLastFreeSlotDisablesCookAtTheCookingsFirstTick) {
    GeneratorController* generator = MakeGenerator(2);
    Give(Type::Corn, 20);
    Give(Type::Wheat, 20);
    Frame();
    GeneratorPanelController* panel = Open(generator);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->CookButtonPressable());

    TapWidget(*panel->CookButton());
    Frame();
    // The recipe selected on opening takes 2 corn, so 20 becomes 18 here and 16 after the second
    // cooking.
    EXPECT_EQ(Count(Type::Corn), 18);
    EXPECT_TRUE(panel->CookButtonPressable());
    EXPECT_EQ(panel->QueueItems()[0]->ProducibleState, generator->Producibles()[0]->GetProducibleState());

    TapWidget(*panel->CookButton());
    // The generator holds the second cooking at once, before any frame has run; the slot and the
    // button follow later.
    ASSERT_EQ(generator->Producibles().size(), 2u);
    EXPECT_TRUE(panel->CookButtonPressable());  // the slot learns of the cooking only at its first tick
    EXPECT_FALSE(panel->QueueItems()[1]->ProducibleState);
    Frame();
    EXPECT_EQ(panel->QueueItems()[1]->ProducibleState, generator->Producibles()[1]->GetProducibleState());
    EXPECT_FALSE(panel->CookButtonPressable());
    // Only the first cooking runs; the one behind it waits.
    EXPECT_TRUE(generator->Producibles()[1]->GetProducibleState()->IsWaiting);

    // The ingredient rows show the counts after the cookings took theirs.
    SceneObject* corn = LiveChildren(panel->IngredientsHolder()).at(0);
    EXPECT_EQ(TextOf(*corn, "AmountPanel/AmountInInventoryText"), "16");

    // Calling the handler directly goes past the disabled button. The full queue must still
    // refuse, and the count below shows that nothing was added before the exception.
    EXPECT_THROW(panel->OnCookButtonClicked(), std::runtime_error);  // "Cannot add more producibles"
    EXPECT_EQ(generator->Producibles().size(), 2u);
}

TEST_F(GeneratorPanelTest, CollectingAReadySlotFreesItInPlaceAndTheNextCookTakesIt) {
    GeneratorController* generator = MakeGenerator(3);
    generator->LoadProducible(Record("00000000-0000-4000-8000-000000000001", Type::ChickenFeed, 40, true, false));
    generator->LoadProducible(Record("00000000-0000-4000-8000-000000000002", Type::ChickenFeed, 5, false, false));
    Frame(0.01f);
    GeneratorPanelController* panel = Open(generator);
    ASSERT_NE(panel, nullptr);
    // The slots are kept by pointer because they stay where they are, while positions in the
    // generator's list shift when a cooking is collected.
    QueueItemController* first = panel->QueueItems()[0];
    QueueItemController* second = panel->QueueItems()[1];
    Frame();
    EXPECT_TRUE(first->MarkedReady());
    EXPECT_FALSE(first->TimeLeftText()->GetObject()->ActiveSelf());
    EXPECT_TRUE(first->ReadyMark()->ActiveSelf());
    EXPECT_FALSE(second->ReadyMark()->ActiveSelf());

    // A tap on a picture that is not ready does nothing; collecting it by hand is refused.
    TapWidget(*second->ItemImage()->GetObject());
    EXPECT_EQ(second->ProducibleState, generator->Producibles()[1]->GetProducibleState());
    // Caught by hand to check the message, not just the type. Only the start is compared: the time
    // goes on after "5." with a fraction that depends on the frames run.
    try {
        second->OnCollect();
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Producible state is not ready yet, ChickenFeed - 5.", 0), 0u) << e.what();
    }

    TapWidget(*first->ReadyMark());  // the big mark collects as the picture does
    EXPECT_TRUE(Free(first));
    EXPECT_FALSE(first->ReadyMark()->ActiveSelf());
    EXPECT_EQ(Count(Type::ChickenFeed), catalogue->GetProducibleItem(Type::ChickenFeed).IncreaseOnCollection);
    // With the first cooking gone, the second moves from index 1 to 0 in the generator's list,
    // though its slot does not change.
    ASSERT_EQ(generator->Producibles().size(), 1u);
    EXPECT_EQ(second->ProducibleState, generator->Producibles()[0]->GetProducibleState());  // kept its slot
    // No finished cooking is left, so the sign for one must be gone too.
    EXPECT_EQ(generator->ProducibleReadyPanel(), nullptr);

    Give(Type::Corn, 3);
    // Already on chicken feed, the last cooked here: the corn given is seen once the button is
    // refreshed.
    panel->GetRecipeSelectedEvent()->Invoke(Type::ChickenFeed);
    panel->ToggleCookButton();
    TapWidget(*panel->CookButton());
    Frame();
    // The new cooking is last in the generator's list, at index 1, but sits in slot 0, the first
    // free one. Slot numbers and list positions must not be taken for each other.
    EXPECT_EQ(first->ProducibleState, generator->Producibles()[1]->GetProducibleState());
    EXPECT_TRUE(Free(panel->QueueItems()[2]));
}

TEST_F(GeneratorPanelTest, AShortIngredientIsRedAndKeepsCookUnpressableAndTheSelectedRecipeIsLarger) {
    GeneratorController* generator = MakeGenerator(2);
    // The first recipe needs 2 corn and 3 wheat, so the corn just suffices and the wheat is one
    // short.
    Give(Type::Corn, 2);
    Give(Type::Wheat, 2);
    Frame();
    GeneratorPanelController* panel = Open(generator);
    ASSERT_NE(panel, nullptr);
    std::vector<SceneObject*> rows = LiveChildren(panel->IngredientsHolder());
    ASSERT_EQ(rows.size(), 2u);
    const auto* wheat = rows[1]->GetComponent<IngredientController>();
    EXPECT_EQ(wheat->AmountInInventoryText()->text, "2");
    EXPECT_EQ(wheat->IngredientAmountText()->text, "3");
    EXPECT_EQ(wheat->AmountInInventoryText()->color, IngredientController::kShortColor);
    EXPECT_NE(rows[0]->GetComponent<IngredientController>()->AmountInInventoryText()->color,
              IngredientController::kShortColor);
    EXPECT_FALSE(panel->CookButtonPressable());

    std::vector<SceneObject*> buttons = LiveChildren(panel->TypesToGenerateHolder());
    ASSERT_EQ(buttons.size(), 2u);
    // The selected recipe's button is drawn at 1.2 and the other at 1.0, so the scale tells which
    // one is chosen.
    EXPECT_FLOAT_EQ(buttons[0]->GetTransform().LocalScale().x, 1.2f);
    EXPECT_FLOAT_EQ(buttons[1]->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(TextOf(*panel->GetObject(), "MiddlePanel/SettingsPanel/TimePanel/TimeToProduceText"),
              SecondsToStringConverter::Convert(50));

    // Pressing the other recipe: one row per ingredient, the larger button moves, cook allowed.
    TapWidget(*buttons[1]);
    EXPECT_EQ(panel->SelectedRecipe()->ResultItemType, Type::ChickenFeed);
    // The rows depend on the recipe, so they are fetched anew; the earlier pointers belong to the
    // previous selection.
    rows = LiveChildren(panel->IngredientsHolder());
    ASSERT_EQ(rows.size(), 1u);
    // The same 2 corn that sufficed before are short now, as this recipe needs 3.
    EXPECT_EQ(rows[0]->GetComponent<IngredientController>()->AmountInInventoryText()->color,
              IngredientController::kShortColor);
    EXPECT_FLOAT_EQ(buttons[0]->GetTransform().LocalScale().y, 1.0f);
    EXPECT_FLOAT_EQ(buttons[1]->GetTransform().LocalScale().y, 1.2f);
    EXPECT_EQ(TextOf(*panel->GetObject(), "MiddlePanel/SettingsPanel/TimePanel/TimeToProduceText"),
              SecondsToStringConverter::Convert(40));
    // The third corn closes the gap, and the button allows cooking after its refresh.
    Give(Type::Corn, 1);
    panel->ToggleCookButton();
    EXPECT_TRUE(panel->CookButtonPressable());
}

TEST_F(GeneratorPanelTest, ATouchOnTheLevelPanelKeepsItOpenAndOneOnTheFarmClosesIt) {
    // Registered before the generator is tapped, because the level panel is created from this
    // template when the generator panel opens.
    engine::TemplateLibrary::Add(engine::Template("LevelPanel", [](SceneObject& root) {
        engine::WidgetFactory::MakeWidget(root).Place({0, 0}, {0, 0}, {10, 10}, {200, 100});
        engine::WidgetFactory::AddImage(root, engine::Color{1, 1, 1, 1});
    }));
    GeneratorController* generator = MakeGenerator(1);
    engine::SceneObject* other = engine::WidgetFactory::Create(*canvas, "OtherWidget", {1, 1}, {1, 1}, {0, 0}, {60, 60});
    engine::WidgetFactory::AddImage(*other, engine::Color{1, 1, 1, 1});
    Frame();
    GeneratorPanelController* panel = Open(generator);
    ASSERT_NE(panel, nullptr);
    SceneObject* levelPanel = generator->LevelPanel();
    ASSERT_NE(levelPanel, nullptr);
    EXPECT_EQ(levelPanel->Name(), "LevelPanel(Clone)");

    // The panel may be destroyed while a tap is handled, which would leave a raw pointer dangling.
    // The Ref turns false once the object is gone, so closed means either an empty Ref or a
    // requested destruction.
    engine::Ref<SceneObject> shown = panel->GetObject();
    Tap(Center(*levelPanel));
    ASSERT_TRUE(shown && !shown->IsDestroyRequested());
    Tap(Center(*shown));
    ASSERT_TRUE(shown && !shown->IsDestroyRequested());
    Tap(Center(*other));  // another widget while the level panel is open
    EXPECT_TRUE(!shown || shown->IsDestroyRequested());

    // Without a level panel, a touch on another widget leaves it open; one on the farm closes it.
    engine::Destroy(levelPanel);
    // Opening again brings up a new level panel as well, so that one is removed too. The frame
    // after it completes the removal before the next tap is judged.
    shown = Open(generator)->GetObject();
    engine::Destroy(generator->LevelPanel());
    Frame();
    Tap(Center(*other));
    ASSERT_TRUE(shown && !shown->IsDestroyRequested());
    Tap({30, 700});  // the farm beside the panel
    EXPECT_TRUE(!shown || shown->IsDestroyRequested());

    // The close button over the generator itself: the tap closes the panel and opens nothing.
    shown = Open(generator)->GetObject();
    SceneObject* close = shown->Find("CloseButton");
    // Puts the generator where the ray through the close button meets the ground at height 0. The
    // distance along the ray is the height to lose divided by the loss per unit: from height 10
    // with direction y of -0.5 it is 20. One tap then lies over both the button and the generator.
    const engine::Ray ray = camera->ScreenPointToRay(Center(*close));
    generator->GetObject()->GetTransform().SetPosition(ray.origin + ray.direction * ((0 - ray.origin.y) / ray.direction.y));
    Frame(0.05f);
    TapWidget(*close);
    EXPECT_TRUE(!shown || shown->IsDestroyRequested());
    // One more frame gives a panel opened by the same tap time to appear, so the null check below
    // means something.
    Frame();
    EXPECT_EQ(generator->GeneratorPanel(), nullptr);
}

TEST_F(GeneratorPanelTest, AnUnknownGeneratorKindHasNoRecipes) {
    GeneratorController* generator = MakeGenerator(1);
    // The number 7 is a kind the panel has no recipes for. The tap must end in a logged error that
    // names the raw number.
    generator->generatorType = static_cast<GeneratorTypes>(7);
    Frame();
    Tap(ScreenOf({0.5f, 2, -0.5f}));
    EXPECT_TRUE(ErrorLogged("Generator panel is not supported for 7"));
}

TEST_F(GeneratorPanelTest, EachKindOffersItsRecipesAndTheKitchensPieShowsTheShippedCatalogue) {
    // Replaces the fixture's catalogue with the embedded one, so the recipes of all four kinds
    // find their items.
    catalogue->SetProducibleItems(ProducibleCatalogue::Embedded());
    RecordList<InventoryItemSaveData> counts(std::in_place);
    for (const ProducibleItem& item : ProducibleCatalogue::Embedded()) {
        // Adds an empty sprite only where none is registered, leaving existing ones alone. Every
        // item also gets an inventory record, since the panel shows a picture and a count for each
        // ingredient.
        if (!engine::SpriteLibrary::Find(item.ItemSprite)) engine::SpriteLibrary::Add(item.ItemSprite, std::make_shared<engine::Sprite>());
        auto count = std::make_shared<InventoryItemSaveData>();
        count->Key = item.GetItemType();
        counts->push_back(count);
    }
    inventory->LoadInventory(counts);
    GeneratorController* generator = MakeGenerator(3);
    // Each kind offers its own recipes, in their order, under its own name.
    struct KindCase {
        GeneratorTypes kind;
        const char* title;
        std::vector<Type> results;
    };
    // The Kitchen has to stay last: its panel is the one still open after the loop, and the pie
    // checks below rely on it.
    const KindCase kinds[] = {
        {GeneratorTypes::Feed, "FeedGenerator", {Type::CowFeed, Type::ChickenFeed}},
        {GeneratorTypes::Drink, "DrinksFactory", {Type::AppleJuice, Type::PearJuice}},
        {GeneratorTypes::DairyFactory, "DairyFactory", {Type::SourCream, Type::Butter, Type::Cheese}},
        {GeneratorTypes::Kitchen, "Kitchen",
         {Type::Bread, Type::ApplePie, Type::PearPie, Type::Soup, Type::SoupWithSourCream}},
    };
    GeneratorPanelController* panel = nullptr;
    for (const KindCase& k : kinds) {
        SCOPED_TRACE(k.title);
        // The old panel goes first, then the kind changes, and the frame settles both before the
        // next tap. Opening sooner could find the previous panel still there.
        if (panel) engine::Destroy(panel->GetObject());
        generator->generatorType = k.kind;
        Frame();
        panel = Open(generator);
        ASSERT_NE(panel, nullptr);
        std::vector<Type> results;
        for (const Recipe& recipe : panel->Recipes()) results.push_back(recipe.ResultItemType);
        EXPECT_EQ(results, k.results);
        EXPECT_EQ(LiveChildren(panel->TypesToGenerateHolder()).size(), k.results.size());
        // Nothing has been cooked in this generator, so there is no last recipe to return to and
        // the first is selected.
        EXPECT_EQ(panel->SelectedRecipe()->ResultItemType, k.results.front());
        EXPECT_EQ(TextOf(*panel->GetObject(), "TitleText"), LanguageManager::GetProducibleName(k.title));
    }

    panel->GetRecipeSelectedEvent()->Invoke(Type::ApplePie);
    const ProducibleItem& pie = catalogue->GetProducibleItem(Type::ApplePie);
    const SceneObject* settings = panel->GetObject()->Find("MiddlePanel/SettingsPanel");
    EXPECT_EQ(TextOf(*settings, "ItemNameText"), LanguageManager::GetProducibleName("ApplePie"));
    EXPECT_EQ(TextOf(*settings, "TimePanel/TimeToProduceText"),
              SecondsToStringConverter::Convert(static_cast<float>(pie.TimeToProduce)));
    // The amount is what one cooking yields, and the price below it is for that whole yield: 2
    // pieces at 10 coins each would read 20.
    EXPECT_EQ(TextOf(*settings, "ResultPanel/AmountText"), std::to_string(pie.IncreaseOnCollection));
    EXPECT_EQ(TextOf(*settings, "ResultPanel/SellForPanel/SellForText"),
              std::to_string(pie.IncreaseOnCollection * pie.CoinsToSell));
    std::vector<SceneObject*> rows = LiveChildren(panel->IngredientsHolder());
    ASSERT_EQ(rows.size(), 3u);
    // The rows must follow the order of the recipe's ingredients; the sprites tell them apart.
    const Type order[] = {Type::Apple, Type::Wheat, Type::Egg};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(rows[i]->GetComponent<IngredientController>()->IngredientImage()->sprite,
                  engine::SpriteLibrary::Find(catalogue->GetProducibleItem(order[i]).ItemSprite));
}

TEST_F(GeneratorPanelTest, AReadyPictureGrowsToItsPulseAndBackThenRests) {
    GeneratorController* generator = MakeGenerator(1);
    generator->LoadProducible(Record("00000000-0000-4000-8000-000000000001", Type::ChickenFeed, 40, true, false));
    Frame();
    GeneratorPanelController* panel = Open(generator);
    ASSERT_NE(panel, nullptr);
    QueueItemController* slot = panel->QueueItems()[0];
    engine::Transform& picture = slot->ItemImage()->GetObject()->GetTransform();
    // Copied before the pulse starts, as the picture's own scale changes from frame to frame.
    const engine::vec3 rest = picture.LocalScale();
    float largest = 0;
    bool backToRest = false;
    // The limit of 400 frames, about 13 s, ends the test if the pulse does not come.
    for (int i = 0; i < 400 && !backToRest; ++i) {
        Frame(1.0f / 30);
        largest = std::max(largest, picture.LocalScale().x);
        // Both flags are also off before the first pulse. Requiring a size above 1.29 times the
        // rest size first keeps that state from passing as a finished pulse.
        backToRest = largest > rest.x * 1.29f && !slot->scalingUp && !slot->scalingDown;
    }
    EXPECT_TRUE(backToRest);
    // The peak must be met closely, so growing past 1.3 within a frame would fail here.
    EXPECT_NEAR(largest, rest.x * 1.3f, 1e-3);
    EXPECT_NEAR(picture.LocalScale().x, rest.x, 1e-4);
    EXPECT_NEAR(picture.LocalScale().z, rest.z, 1e-6);  // x and y only
    // The wait for the next pulse starts over when this one ends, so only about three frames of
    // 1/30 s may have been counted.
    EXPECT_LT(slot->secondsSinceLastResize, 0.1f);
    EXPECT_GE(slot->resizeEveryXSeconds, 0.5f);
    EXPECT_LE(slot->resizeEveryXSeconds, 1.0f);
}

TEST(GeneratorItemToDragTest, TheWidgetFollowsTheFingerOnlyOnceItMovedFarEnough) {
    engine::Engine engine;
    // The centre of the widget is read in screen pixels, so the size is set before the canvas is
    // built.
    engine::Screen::SetSize(1280, 720);
    SceneObject* canvas = engine::WidgetFactory::CreateCanvas(engine.GetScene());
    SceneObject* item = engine::WidgetFactory::Create(*canvas, "Item", {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
    auto* drag = item->AddComponent<GeneratorItemToDragController>();
    auto* rect = item->GetComponent<engine::RectTransform>();
    const engine::vec2 start = *rect->ScreenCenter();
    // Puts the same point into the event and into the frame's touches, so the controller sees one
    // finger position whichever it reads.
    auto at = [](engine::vec2 p) {
        engine::PointerEventData e;
        e.position = p;
        engine::Input::SetFrameTouches({engine::Touch{0, p, {0, 0}, engine::TouchPhase::Moved}});
        return e;
    };
    drag->OnBeginDrag(at(start));
    EXPECT_TRUE(drag->Touching());
    drag->OnDrag(at(start + engine::vec2{15, -20}));  // x within 20, y exactly 20: not yet
    EXPECT_FALSE(drag->Dragging());
    EXPECT_EQ(*rect->ScreenCenter(), start);
    // Moving 21 along y is enough although x moved only 5: one axis beyond 20 starts the drag.
    const engine::vec2 far = start + engine::vec2{5, 21};
    drag->OnDrag(at(far));
    EXPECT_TRUE(drag->Dragging());
    // Once dragging, the widget's centre sits at the finger itself, without lagging by the 20 it
    // took to start.
    EXPECT_NEAR(rect->ScreenCenter()->x, far.x, 0.01);
    EXPECT_NEAR(rect->ScreenCenter()->y, far.y, 0.01);
    drag->OnEndDrag(at(far));
    EXPECT_FALSE(drag->Touching());
    EXPECT_FALSE(drag->Dragging());
    // The touches set above outlive this test's engine, so they are cleared for the tests that
    // follow.
    engine::Input::Reset();
}

}  // namespace
