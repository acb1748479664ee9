/*
 * Covers animal farms: adding animals, feeding them, collecting what they make, loading saved
 * entries, and losing and regaining the animals around a battle. An animal is either asleep and
 * hungry or awake and producing, and the helpers Asleep and Awake test that whole state at once.
 * Feeding moves it from the first to the second, a tap on the ready bubble moves it back, and a
 * destroyed farm returns its animals asleep. The first fixture builds farms by hand with plain
 * boxes, while a later one uses the registered building templates and models. Touches go through
 * the fixture's camera, so a test turns world points into screen points before it taps.
 */
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/catalogue/DraggableImprovementsLookup.h"
#include "game/content/AnimalTemplates.h"
#include "game/content/BuildingTemplates.h"
#include "game/content/Models.h"
#include "game/production/AnimalController.h"
#include "game/production/AnimalProducibleController.h"
#include "game/production/FarmController.h"
#include "game/production/OnAddAnimalButtonClickedEvent.h"
#include "game/production/OnItemLevelIncreasedEvent.h"
#include "game/ui/DragDropItemPanelController.h"
#include "game/ui/ItemToDragController.h"
#include "game/ui/PlantingPanelTemplate.h"
#include "game/ui/ScreenRects.h"
#include "game/ui/UiTemplates.h"
#include "tests/game/production/ProductionFixture.h"

using namespace oatvale;
using production_test::ProductionFixture;

namespace {

// Builds small farms with settings from the animal templates but a simple box as the model, so
// that the rules can be tested apart from the shipped look.
class FarmTest : public ProductionFixture {
protected:
    void SetUp() override {
        ProductionFixture::SetUp();
        // The layer is named before the templates are registered and the animals made, since the
        // layer is found by its name.
        engine::LayerMask::Define(9, "Animal");
        UiTemplates::Register();
        PlantingPanelTemplate::Register();
        AnimalTemplates::Register();
        // The dragged feed item knows nothing of animals by itself; this hook is what turns a
        // finger over an animal into a feeding.
        ItemToDragController::SetAnimalFeeder(&AnimalController::FeedHitAnimal);
        engine::TemplateLibrary::Add(engine::Template("TestLevelPanel", [](engine::SceneObject& root) {
            engine::WidgetFactory::MakeWidget(root);
        }));
        ui->levelPanelTemplate = engine::TemplateLibrary::Find("TestLevelPanel");
        // An egg takes 120 s and milk 240 s, the times the tests below count with.
        catalogue->GetAllProducibleItems().push_back(production_test::Item(Type::Egg, 120, 2, 25));
        catalogue->GetAllProducibleItems().push_back(production_test::Item(Type::Milk, 240, 2, 45));
        // The farm's own view: tilted like the game's camera, so a bubble does not hide its animal.
        camera->GetTransform().SetEulerAngles({50, 45, 0});
        // Stepping 40 units back along its own view direction keeps the origin in the middle of
        // the picture, whatever the tilt.
        camera->GetTransform().SetPosition(engine::vec3{0, 0, 0} - camera->GetTransform().Forward() * 40.0f);
        camera->orthographicSize = 4;
        // Animals are placed by random draws, so a fixed seed gives the same pen on each run and
        // taps meet the same animals.
        engine::Random::Seed(7);
        Frame(0.01f);
    }

    // A farm as the building templates make it: the low pen box, drag-and-drop, the shipped values.
    FarmController* MakeFarm(StationType station, const engine::vec3& position = {0, 0, 0}) {
        // Two kinds are built here: cow farm when asked for, and chicken farm for every other
        // station.
        const DraggableItemType type =
            station == StationType::CowFarm ? DraggableItemType::CowFarm : DraggableItemType::ChickenFarm;
        engine::SceneObject* building = engine.GetScene().CreateObject(ToString(type));
        building->SetLayer(engine::LayerMask::NameToLayer("Draggable"));
        building->GetTransform().SetPosition(position);
        auto* box = building->AddComponent<engine::BoxCollider>();
        // The centre lies at half the height, which puts the bottom of the box on the ground. The
        // pen is kept low so that the animals stand out above it and can be hit by a tap.
        box->size = {4, BuildingTemplates::kAnimalFarmBoxHeight, 4};
        box->center = {0, BuildingTemplates::kAnimalFarmBoxHeight / 2, 0};
        engine::SceneObject* model = building->CreateChild("Model");
        model->SetTag("BuildingPart");
        // Kept in the fixture for the tests that look at colours. Each new farm overwrites it, so
        // it belongs to the farm made last.
        farmRenderer = model->AddComponent<engine::MeshRenderer>(
            std::make_shared<engine::Mesh>(engine::MeshBuilder::Box({3.7f, 0.5f, 3.7f})), engine::Color{0.8f, 0.6f, 0.4f, 1});
        auto* dragAndDrop = building->AddComponent<DragAndDropComponent>();
        dragAndDrop->GetDraggable()->Type = type;
        // The record gets the position too, as a confirmed building would have it, and not just
        // the object in the scene.
        dragAndDrop->GetDraggable()->Position = position;
        auto* farm = building->AddComponent<FarmController>();
        // Runs after the component is added, as it fills in that component's own fields; tests may
        // change single values afterwards.
        AnimalTemplates::SetUpFarm(*farm, station);
        return farm;
    }
    void AddAnimals(FarmController& farm, int count) {
        // Goes through the same event as the panel's button, without needing a tap. The farm's
        // maximum still applies, so asking for more than it allows gives fewer animals than count.
        for (int i = 0; i < count; ++i) farm.GetOnAddAnimalButtonClickedEvent()->Invoke();
        // Out of the way of the taps on the animals it would cover.
        if (engine::SceneObject* panel = farm.BuyAnimalsPanel()) engine::Destroy(panel);
        Frame(0.01f);
    }
    // The animals in the order of the farm's own list, with entries whose object is gone left out.
    // The pointers stay usable as long as the farm does, also while its animals are hidden.
    static std::vector<AnimalController*> Animals(const FarmController& farm) {
        std::vector<AnimalController*> animals;
        for (const auto& a : farm.AnimalsAtTheStation())
            if (a) animals.push_back(a->GetComponent<AnimalController>());
        return animals;
    }
    // A saved production. The id is shared by the records made here; tests that compare records do
    // so by pointer or by their values.
    static std::shared_ptr<ProducibleState> Record(ProducibleItemType type, float totalTime, bool ready = false) {
        auto state = std::make_shared<ProducibleState>("0d9c2f4e-7a61-4b35-9e08-5c1d3f2a6b7e");
        state->Type = type;
        state->TotalTime = totalTime;
        state->IsReady = ready;
        return state;
    }
    // Aims at the middle of the object's bounds and not at its position, which for an animal lies
    // at its feet. The object must have bounds.
    engine::vec2 ScreenOfObject(const engine::SceneObject& o) const { return ScreenOf(o.WorldBounds()->center); }
    // Looks at the direct children of the canvas and skips those already marked for destruction,
    // so a panel that has just been replaced is not counted along with its successor.
    size_t PanelsNamed(const std::string& name) const {
        size_t n = 0;
        for (const auto& child : canvas->Children()) n += child->Name() == name && !child->IsDestroyRequested();
        return n;
    }
    // Sleeping means several things together: unfed, the text panel shown, lying on its side at
    // 270 degrees, raised by the sleep offset so that the body does not sink into the ground, and
    // nothing in production.
    static bool Asleep(const AnimalController& animal) {
        const engine::Transform& t = animal.GetTransform();
        return !animal.IsFed() && animal.SleepingTextPanel() && std::abs(t.Position().y - animal.sleepOffsetY) < 1e-4f &&
               std::abs(t.EulerAngles().z - 270) < 1e-2f && !animal.GetProducible();
    }
    // Upright can be read back from either side of zero: a tiny negative turn such as -0.005
    // degrees comes out as 359.995, so both ends of the circle are accepted.
    static bool Awake(const AnimalController& animal) {
        const engine::Transform& t = animal.GetTransform();
        const float z = t.EulerAngles().z;
        return animal.IsFed() && !animal.SleepingTextPanel() && std::abs(t.Position().y) < 1e-4f &&
               (z < 1e-2f || z > 360 - 1e-2f) && animal.GetProducible();
    }
    // The strip's item for a feed, dragged from the strip over the given points, then lifted.
    void DragFeed(ProducibleItemType feed, const std::vector<engine::vec2>& over) {
        // Needs an open strip and at least one point in over, as the finger is lifted at the last
        // one. The assertions leave this helper but not the calling test.
        engine::SceneObject* panel = ui->shownPlantingPanel.Get();
        ASSERT_NE(panel, nullptr);
        engine::SceneObject* item =
            panel->Find(std::string(DragDropItemPanelController::kItemsHolderPath) + "/" + ToString(feed));
        ASSERT_NE(item, nullptr);
        const engine::vec2 start = *item->GetComponent<engine::RectTransform>()->ScreenCenter();
        Frame(0.01f, {TouchAt(start, engine::TouchPhase::Began)});
        // The first move takes the finger 40 pixels away from where it went down, so the drag has
        // begun before it reaches the first animal.
        Frame(0.01f, {TouchAt(start + engine::vec2{0, -40}, engine::TouchPhase::Moved)});
        // One frame per point: an animal is fed when the finger is over it in some frame, so a
        // point skipped here would be an animal missed.
        for (const engine::vec2& p : over) Frame(0.01f, {TouchAt(p, engine::TouchPhase::Moved)});
        Frame(0.01f, {TouchAt(over.back(), engine::TouchPhase::Ended)});
        // One more frame after lifting lets the strip disappear before the caller looks for it.
        Frame(0.01f);
    }

    engine::MeshRenderer* farmRenderer = nullptr;
};

// ---- Adding animals --------------------------------------------------------------------------------

TEST_F(FarmTest, TheAddButtonAddsAnimalsUpToTheMaximumAndTheFreshPanelShowsTheCount) {
    // The limit is lowered to 3 and the button tapped four times, so the last tap is the one that
    // must do nothing. The number shown and the number of animals are compared separately, as the
    // panel could fall behind.
    FarmController* farm = MakeFarm(StationType::ChickenFarm);
    farm->maxNumberOfAnimals = 3;
    const int coinsBefore = player->CoinsAmount();
    Frame(0.01f);
    // A tap on the empty pen opens the buy-animals panel and the level panel.
    Tap(ScreenOf({0, 0.2f, 0}));
    ASSERT_NE(farm->BuyAnimalsPanel(), nullptr);
    EXPECT_NE(farm->LevelPanel(), nullptr);
    for (int i = 0; i < 4; ++i) {
        // Looked up again for each tap: adding an animal puts a fresh panel in place of the old
        // one, and a button kept from the first pass would be gone.
        engine::SceneObject* button = farm->BuyAnimalsPanel()->FindDescendant("AddAnimalButton");
        Tap(*button->GetComponent<engine::RectTransform>()->ScreenCenter());
    }
    EXPECT_EQ(farm->CurrentNumberOfAnimals(), 3);
    EXPECT_EQ(Animals(*farm).size(), 3u);
    // A single panel after four taps shows that the old ones are removed and do not pile up on the
    // canvas.
    EXPECT_EQ(PanelsNamed("BuyAnimalsPanel(Clone)"), 1u);
    engine::SceneObject* panel = farm->BuyAnimalsPanel();
    EXPECT_EQ(panel->FindDescendant("CurrentNumberOfAnimalsText")->GetComponent<engine::Text>()->text, "3");
    EXPECT_EQ(panel->FindDescendant("MaxNumberOfAnimalsText")->GetComponent<engine::Text>()->text, "3");
    for (AnimalController* animal : Animals(*farm)) {
        EXPECT_EQ(animal->GetObject()->Parent(), farm->GetObject());
        EXPECT_EQ(animal->GetObject()->Name(), "Chicken(Clone)");
        EXPECT_TRUE(Asleep(*animal));
    }
    EXPECT_EQ(coinsBefore, player->CoinsAmount()) << "animals are free";
    EXPECT_TRUE(engine::Log::Errors().empty()) << engine::Log::Errors().front();
}

// Placement is random, so one lucky seed proves little; 150 seeds are tried for both kinds, with
// the pen filled to its maximum each time. The farm stands at (10, 10) and not at the origin, so
// positions that forgot to add the farm's own place would fail.
TEST_F(FarmTest, TheShippedFarmsAlwaysFindSpotsInsideThePenApartFromEachOther) {
    for (StationType station : {StationType::ChickenFarm, StationType::CowFarm})
        for (uint64_t seed = 1; seed <= 150; ++seed) {
            SCOPED_TRACE(ToString(station) + " seed " + std::to_string(seed));
            engine::Random::Seed(seed);
            FarmController* farm = MakeFarm(station, {10, 0, 10});
            AddAnimals(*farm, farm->maxNumberOfAnimals);
            const std::vector<AnimalController*> animals = Animals(*farm);
            ASSERT_EQ(static_cast<int>(animals.size()), farm->maxNumberOfAnimals);
            for (size_t i = 0; i < animals.size(); ++i) {
                engine::vec3 p = animals[i]->GetTransform().Position();
                EXPECT_LE(glm::length(engine::vec2(p.x - 10, p.z - 10)), farm->animalSpawnRadius + 1e-4f);
                // Compares each animal with the ones before it, which covers every pair once.
                for (size_t j = 0; j < i; ++j) {
                    engine::vec3 q = animals[j]->GetTransform().Position();
                    // Heights are levelled because the spacing is meant along the ground; the lift
                    // of a sleeping animal must not help to reach it.
                    p.y = q.y = 0;
                    EXPECT_GE(glm::distance(p, q), farm->distanceBetweenAnimals);
                }
            }
            ASSERT_TRUE(engine::Log::Errors().empty()) << engine::Log::Errors().front();
            // The farm is removed before the next seed, since the next one is built on the same
            // spot.
            engine::Destroy(farm->GetObject());
            Frame(0.01f);
        }
}

// Two points within 0.1 of the centre are at most 0.2 apart, so a gap of 2 cannot be met. The
// search has to stop after its 1000 draws and still place the animal: a farm with bad values gets
// a crowded pen and a log entry, not an endless loop.
TEST_F(FarmTest, ValuesThatLeaveNoRoomStillPlaceTheAnimalAndSaySo) {
    FarmController* farm = MakeFarm(StationType::ChickenFarm);
    farm->animalSpawnRadius = 0.1f;
    farm->distanceBetweenAnimals = 2;
    AddAnimals(*farm, 2);
    EXPECT_EQ(Animals(*farm).size(), 2u);
    EXPECT_TRUE(ErrorLogged("no spot 2 away from every animal within 0.1 after 1000 draws"));
}

TEST_F(FarmTest, AnAnimalTemplateThatMakesNeitherEggsNorMilkIsRejected) {
    engine::SceneObject* o = engine.GetScene().CreateObject("Pig");
    // The object is switched off while it is put together, so the controller does not start with
    // its default product. Switching it on afterwards makes it start with Corn and report it.
    o->SetActive(false);
    o->AddComponent<AnimalController>()->producibleItemType = ProducibleItemType::Corn;
    o->SetActive(true);
    EXPECT_TRUE(ErrorLogged("Unsupported producible item type - Corn"));
}

// ---- Feeding ---------------------------------------------------------------------------------------

TEST_F(FarmTest, OnlyItsOwnFeedWakesAHungryAnimalAndAFedOneRefusesMore) {
    struct Case {
        StationType station;
        ProducibleItemType wrong, right, product;
    };
    // Each case gives the feed of the other farm as the wrong one, so a check that accepted feed
    // of either sort would fail in both rounds.
    for (const Case& c : {Case{StationType::CowFarm, Type::ChickenFeed, Type::CowFeed, Type::Milk},
                          Case{StationType::ChickenFarm, Type::CowFeed, Type::ChickenFeed, Type::Egg}}) {
        SCOPED_TRACE(ToString(c.station));
        FarmController* farm = MakeFarm(c.station);
        AddAnimals(*farm, 1);
        AnimalController* animal = Animals(*farm).front();
        // Lying down and standing up turn the animal about another axis; its heading is remembered
        // because it must survive both.
        const float facing = animal->GetTransform().EulerAngles().y;
        EXPECT_TRUE(Asleep(*animal));
        // Feeding reports by its result whether the feed was taken. That matters beyond this test,
        // as a refused feed must not be taken from the stock.
        EXPECT_FALSE(animal->FeedIfCan(c.wrong));
        EXPECT_FALSE(animal->FeedIfCan(Type::Corn));
        EXPECT_TRUE(Asleep(*animal));
        EXPECT_TRUE(animal->FeedIfCan(c.right));
        Frame(0.01f);
        EXPECT_TRUE(Awake(*animal));
        EXPECT_NEAR(animal->GetTransform().EulerAngles().y, facing, 1e-2f) << "stands up facing the same way";
        EXPECT_EQ(animal->GetProducible()->ProducibleType, c.product);
        EXPECT_FALSE(animal->FeedIfCan(c.right));
        // A second feeding must not add a second production beside the running one.
        EXPECT_EQ(animal->GetObject()->GetComponents<AnimalProducibleController>().size(), 1u);
        engine::Destroy(farm->GetObject());
        Frame(0.01f);
    }
}

TEST_F(FarmTest, DraggingFeedOverTheAnimalsFeedsEachHungryOneAndUsesOneUnitPerAnimalFed) {
    FarmController* farm = MakeFarm(StationType::ChickenFarm);
    AddAnimals(*farm, 3);
    const std::vector<AnimalController*> animals = Animals(*farm);
    // The first chicken is fed beforehand, so the same drag later passes over one that must refuse
    // and two that must accept.
    ASSERT_TRUE(animals[0]->FeedIfCan(Type::ChickenFeed));
    inventory->IncreaseNumberOfItems("ChickenFeed", 5);
    inventory->IncreaseNumberOfItems("CowFeed", 4);
    // Screen points are taken once, while two of the three lie on their side; the drags below use
    // the same points for both feeds.
    std::vector<engine::vec2> overAll;
    for (AnimalController* a : animals) overAll.push_back(ScreenOfObject(*a->GetObject()));

    // The wrong feed, over every chicken: nothing is fed and nothing used.
    ui->ShowDragItemPanel(StationType::ChickenFarm);
    // A frame passes before the item in the strip is searched for and its place on the screen
    // read.
    Frame(0.01f);
    DragFeed(Type::CowFeed, overAll);
    EXPECT_EQ(Count(Type::CowFeed), 4);
    EXPECT_FALSE(animals[1]->IsFed());

    // The right feed: the two hungry ones take one each, the fed one none.
    ui->ShowDragItemPanel(StationType::ChickenFarm);
    Frame(0.01f);
    DragFeed(Type::ChickenFeed, overAll);
    // Of 5 units 2 are used, one for each hungry chicken, leaving 3. The fed one costs nothing,
    // although the finger passed over it too.
    EXPECT_EQ(Count(Type::ChickenFeed), 3);
    for (AnimalController* a : animals) EXPECT_TRUE(Awake(*a));
    EXPECT_EQ(ui->shownPlantingPanel.Get(), nullptr) << "lifting the finger closed the strip";
}

// ---- Producing and collecting ----------------------------------------------------------------------------

TEST_F(FarmTest, OnlyATapOnTheReadyBubbleCollectsAndTheAnimalFallsAsleep) {
    // Walks one cow through a full round: fed, producing, ready, collected, asleep and hungry
    // again.
    FarmController* farm = MakeFarm(StationType::CowFarm);
    AddAnimals(*farm, 1);
    AnimalController* cow = Animals(*farm).front();
    ASSERT_TRUE(cow->FeedIfCan(Type::CowFeed));
    Frame(0.01f);
    // Not ready: a tap on the cow shows the time left.
    Tap(ScreenOfObject(*cow->GetObject()));
    ASSERT_NE(cow->GetProducible()->ProducibleTimeLeftPanel(), nullptr);
    // The whole 240 s in a single frame, which must be enough to make the milk ready and show the
    // bubble.
    Frame(240);
    AnimalProducibleController* milk = cow->GetProducible();
    ASSERT_TRUE(milk->GetProducibleState()->IsReady);
    engine::SceneObject* bubble = milk->ProducibleReadyPanel();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->Parent(), cow->GetObject());
    // Drawn over its own farm on screen, where it covers no neighbour, not high above it.
    const engine::Rect own = ScreenRects::OfVolume(*farm->GetObject(), *engine::Camera::Main());
    const engine::Rect drawn = ScreenRects::OfVolume(*bubble->Find("Background"), *engine::Camera::Main());
    EXPECT_GE(drawn.x, own.x - 0.5f);
    EXPECT_GE(drawn.y, own.y - 0.5f);
    EXPECT_LE(drawn.x + drawn.width, own.x + own.width + 0.5f);
    EXPECT_LE(drawn.y + drawn.height, own.y + own.height + 0.5f);

    // The ready bubble and the cow are separate targets. This tap must leave the milk where it is,
    // or the next check could not tell which tap collected it.
    Tap(ScreenOfObject(*cow->GetObject()));
    EXPECT_EQ(Count(Type::Milk), 0) << "a tap on the cow itself does not collect";
    EXPECT_TRUE(cow->IsFed());

    Tap(ScreenOf(bubble->GetTransform().Position()));
    const ProducibleItem& entry = catalogue->GetAnimalProducibleItem(Type::Milk);
    EXPECT_EQ(Count(Type::Milk), entry.IncreaseOnCollection);
    EXPECT_EQ(player->XPAmount(), entry.XPForCollection);
    Frame(0.01f);
    EXPECT_TRUE(Asleep(*cow));
    EXPECT_EQ(cow->GetObject()->GetComponent<AnimalProducibleController>(), nullptr);
    // One panel, not two: the text shown before feeding was taken away when the cow woke, and
    // collecting brought up a new one.
    EXPECT_EQ(PanelsNamed("SleepingTextPanel(Clone)"), 1u);

    // Asleep again: its tap opens the feed strip for the cow farm.
    Tap(ScreenOfObject(*cow->GetObject()));
    ASSERT_NE(cow->DragItemPanel(), nullptr);
    EXPECT_EQ(cow->DragItemPanel()->GetComponent<DragDropItemPanelController>()->GetStationType(), StationType::CowFarm);
    EXPECT_EQ(farm->BuyAnimalsPanel(), nullptr) << "an animal under the finger: only the level panel";
    EXPECT_NE(farm->LevelPanel(), nullptr);
    EXPECT_TRUE(engine::Log::Errors().empty()) << engine::Log::Errors().front();
}

// An animal's tap volume, wider than the animal, that stands out over a neighbouring building
// leaves that building its taps; with nothing of another building behind it, the same tap is the
// animal's (a sleeping cow: its feed strip). A ready bubble, drawn over the rest, keeps its taps.
TEST_F(FarmTest, AnAnimalsVolumeOverANeighbourLeavesItItsTaps) {
    // The cow is the same in each step and is tapped at its middle both times; what changes is
    // whether a building stands behind it.
    FarmController* farm = MakeFarm(StationType::CowFarm);
    AddAnimals(*farm, 1);
    AnimalController* cow = Animals(*farm).front();
    // Just past the pen's far side (as a wide volume at the fence stands out): nothing of its own
    // farm lies behind it on screen.
    engine::vec3 away = engine::Camera::Main()->GetTransform().Forward();
    // The view direction is flattened so that the cow is shifted along the ground. 3.5 units are
    // well past the pen's edge, which lies 2 units from the centre along each axis.
    away.y = 0;
    cow->GetTransform().SetPosition(farm->GetTransform().Position() + glm::normalize(away) * 3.5f);
    Frame(0.01f);
    const engine::vec3 at = cow->GetObject()->WorldBounds()->center;
    // A neighbour further along the ray through the cow, as a bed behind the farm is on screen.
    auto neighbourAlong = [&](const engine::vec3& point) {
        engine::SceneObject* neighbour = engine.GetScene().CreateObject("Bed");
        neighbour->SetLayer(engine::LayerMask::NameToLayer("Draggable"));
        // The fixture's camera is orthographic, so moving a point along the view direction leaves
        // it on the same pixel. The neighbour thus ends up exactly behind the point, 4 units
        // further away.
        neighbour->GetTransform().SetPosition(point + engine::Camera::Main()->GetTransform().Forward() * 4.0f);
        neighbour->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
        neighbour->AddComponent<DragAndDropComponent>()->GetDraggable()->Position = neighbour->GetTransform().Position();
        Frame(0.01f);
        return neighbour;
    };
    engine::SceneObject* neighbour = neighbourAlong(at);
    Tap(ScreenOf(at));
    EXPECT_EQ(cow->DragItemPanel(), nullptr) << "the tap was the neighbour's";
    // With the neighbour gone the same tap is repeated, which shows that it was the building
    // behind and not the place that kept the cow from answering.
    engine::Destroy(neighbour);
    Frame(0.01f);
    Tap(ScreenOf(at));
    EXPECT_NE(cow->DragItemPanel(), nullptr);
    // The strip is cleared away so that it cannot lie over the bubble tapped below.
    if (engine::SceneObject* strip = cow->DragItemPanel()) engine::Destroy(strip);

    ASSERT_TRUE(cow->FeedIfCan(Type::CowFeed));
    Frame(240);
    engine::SceneObject* bubble = cow->GetProducible()->ProducibleReadyPanel();
    ASSERT_NE(bubble, nullptr);
    const engine::vec3 bubbleAt = bubble->GetTransform().Position();
    // Now a building stands behind the bubble. If the rule for animals held for bubbles too, this
    // tap would go to the building and the milk would stay uncollected.
    neighbourAlong(bubbleAt);
    Tap(ScreenOf(bubbleAt));
    EXPECT_EQ(Count(Type::Milk), catalogue->GetAnimalProducibleItem(Type::Milk).IncreaseOnCollection);
}

// Each animal draws its own period of 1, 2 or 3 s, so a pen does not eat in step. The longest test
// run is 3 x 4.5 x 3 s = 40.5 s, well short of the 120 s an egg takes, so no animal falls out of
// its cycle by becoming ready.
TEST_F(FarmTest, AFedAnimalAlternatesItsOwnIdleAndEatingPhases) {
    FarmController* farm = MakeFarm(StationType::ChickenFarm);
    AddAnimals(*farm, 3);
    for (AnimalController* animal : Animals(*farm)) {
        const float x = animal->ToggleEatAnimationEveryXSeconds();
        SCOPED_TRACE(x);
        EXPECT_TRUE(x == 1 || x == 2 || x == 3);
        auto* animator = animal->GetObject()->GetComponent<engine::Animator>();
        EXPECT_FALSE(animal->EatToggleStarted()) << "asleep: no eating";
        animal->FeedIfCan(Type::ChickenFeed);
        // Sampled in the middle of each phase: idle, eating, idle, eating.
        const float dt = 0.05f;
        auto run = [&](float seconds) {
            // Rounds to the nearest number of frames: 1.5 s at 0.05 s are 30 frames, even if the
            // division comes out slightly below 30.
            for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) Frame(dt);
        };
        // Starting half a period in puts each sample far from a switch. With x = 2 the samples
        // fall at 1, 3, 5 and 7 s and the switches at 2, 4 and 6 s, so small sums of rounding in
        // the frame times do no harm.
        run(x / 2);
        for (bool eating : {false, true, false, true}) {
            EXPECT_EQ(animator->GetBool(AnimalController::Eat()), eating);
            run(x);
        }
    }
}

// The reduction must reach production in both orders: one chicken is already fed when the level
// rises, the other is fed afterwards and takes it from the farm's level. A reduction of 10
// percent, say, would turn 120 s into 108 s.
TEST_F(FarmTest, ALevelRiseShortensEveryFedAnimalsProductionAndAnotherBuildingsEventIsRejected) {
    FarmController* farm = MakeFarm(StationType::ChickenFarm);
    AddAnimals(*farm, 2);
    Animals(*farm)[0]->FeedIfCan(Type::ChickenFeed);
    Frame(0.01f);
    auto own = farm->GetDragAndDropComponent().GetDraggable();
    // The level is raised in the farm's own record first and the event sent with that same record,
    // which is how the farm recognises it as its own.
    own->Level = 2;
    farm->GetOnItemLevelIncreasedEvent()->Invoke(own);
    const float reduced =
        120 * (1 - DraggableImprovementsLookup::GetAccumulatedPercentageToReduceTimeOnLevel(DraggableItemType::ChickenFarm, 2) /
                       100.0f);
    EXPECT_FLOAT_EQ(Animals(*farm)[0]->GetProducible()->TimeToProduce(), reduced);
    // Fed later, the other one starts with the reduction too.
    Animals(*farm)[1]->FeedIfCan(Type::ChickenFeed);
    Frame(0.01f);
    EXPECT_FLOAT_EQ(Animals(*farm)[1]->GetProducible()->TimeToProduce(), reduced);

    auto other = std::make_shared<Draggable>("11111111-2222-4333-8444-555555555555");
    other->Type = DraggableItemType::Bed;
    try {
        farm->GetOnItemLevelIncreasedEvent()->Invoke(other);
        FAIL() << "accepted another building's level";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Incorrect draggable received event. Called for 11111111-2222-4333-8444-555555555555 Bed, received " +
                      own->Id + " ChickenFarm");
    }
}

// ---- Loading -------------------------------------------------------------------------------------

TEST_F(FarmTest, LoadingGivesOneAnimalPerSavedEntryFedFromItsRecordOrAsleep) {
    // Three calls stand for the three entries of a save. The null one still makes an animal, a
    // sleeping one, so the animals keep the places that saving gave them.
    FarmController* farm = MakeFarm(StationType::ChickenFarm);
    farm->LoadProducible(Record(Type::Egg, 30));
    farm->LoadProducible(nullptr);
    farm->LoadProducible(Record(Type::Egg, 120, true));
    Frame(0.5f);
    const std::vector<AnimalController*> animals = Animals(*farm);
    ASSERT_EQ(animals.size(), 3u);
    EXPECT_EQ(farm->CurrentNumberOfAnimals(), 3);
    EXPECT_TRUE(Awake(*animals[0]));
    // The saved 30 s plus the single frame of 0.5 s: growth goes on from the record and does not
    // start over.
    EXPECT_FLOAT_EQ(animals[0]->GetProducible()->GetProducibleState()->TotalTime, 30.5f);
    EXPECT_FALSE(animals[0]->GetProducible()->GetProducibleState()->IsReady);
    EXPECT_TRUE(Asleep(*animals[1]));
    EXPECT_TRUE(Awake(*animals[2]));
    EXPECT_NE(animals[2]->GetProducible()->ProducibleReadyPanel(), nullptr) << "ready at start: the bubble shows";

    // An animal holds one production at a time. A second record is refused with an exception, as
    // silently replacing the first would lose a product.
    try {
        animals[0]->LoadProducible(Record(Type::Egg, 1));
        FAIL() << "loaded a second production";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Producible is already set -> Egg");
    }
}

// ---- Battles -------------------------------------------------------------------------------------

TEST_F(FarmTest, ADestroyedFarmLosesItsProductsHidesItsAnimalsAndBringsThemBackAsleep) {
    // Runs once with the farm's destroyed material and once without it, where the farm fades its
    // own colour instead. Both ways must be undone completely by the end of the battle.
    for (bool shippedLook : {true, false}) {
        SCOPED_TRACE(shippedLook ? "destroyed material" : "own colour faded");
        FarmController* farm = MakeFarm(StationType::ChickenFarm);
        if (!shippedLook) farm->destroyedMaterial.reset();
        const engine::Color ownColour = farmRenderer->material->BaseColor();
        AddAnimals(*farm, 3);
        std::vector<AnimalController*> animals = Animals(*farm);
        // The first chicken gets a finished egg directly from a record, so its bubble is up at the
        // moment the farm is hit; the second is producing and the third sleeps. Together they
        // cover the three states an animal can be caught in.
        animals[0]->LoadProducible(Record(Type::Egg, 120, true));
        animals[0]->SetIsFed(true);
        animals[1]->FeedIfCan(Type::ChickenFeed);
        Frame(0.01f);
        ASSERT_NE(animals[0]->GetProducible()->ProducibleReadyPanel(), nullptr);
        engine::Ref<engine::SceneObject> bubble(animals[0]->GetProducible()->ProducibleReadyPanel());

        farm->OnDestroyed();
        // A second hit must not take the destroyed look for the farm's own, or the battle's end
        // would restore the wrong one.
        farm->OnDestroyed();  // hit again in the same battle
        engine::MeshRenderer* renderer = farm->GetObject()->Find("Model")->GetComponent<engine::MeshRenderer>();
        if (shippedLook) EXPECT_EQ(renderer->material, farm->destroyedMaterial);
        else EXPECT_FLOAT_EQ(renderer->material->BaseColor().a, 0.2f);
        Frame(0.01f);
        // The animals are switched off and not destroyed, which is why the pointers from before
        // the hit can still be used here and after the battle.
        for (AnimalController* a : animals) {
            EXPECT_FALSE(a->GetObject()->ActiveSelf());
            EXPECT_EQ(a->GetProducible(), nullptr);
            EXPECT_EQ(a->SleepingTextPanel(), nullptr);
        }
        EXPECT_FALSE(bubble);
        EXPECT_EQ(PanelsNamed("SleepingTextPanel(Clone)"), 0u);
        // A ready egg is lost with the farm and not credited on the way.
        EXPECT_EQ(Count(Type::Egg), 0);

        farm->OnBattleEnd();
        Frame(0.01f);
        for (AnimalController* a : animals) {
            EXPECT_TRUE(a->GetObject()->ActiveSelf());
            EXPECT_TRUE(Asleep(*a));
        }
        // The colour is compared with the one noted before the hit, so the faded opacity of 0.2
        // must not remain.
        EXPECT_EQ(renderer->material->BaseColor().a, ownColour.a);
        EXPECT_EQ(renderer->material->BaseColor().r, ownColour.r);
        EXPECT_NE(renderer->material, farm->destroyedMaterial);
        // Fed again, the eating cycle starts again though the old one was cut off.
        animals[1]->FeedIfCan(Type::ChickenFeed);
        Frame(0.01f);
        // Hiding an animal cuts its eating cycle off in the middle. If the note that a cycle is
        // running were kept from before, feeding it again would start none.
        EXPECT_TRUE(animals[1]->EatToggleStarted());
        engine::Destroy(farm->GetObject());
        Frame(0.01f);
    }
}

TEST_F(FarmTest, ABattleStartClosesEveryPanelTheFarmAndItsAnimalsOpened) {
    // Four sorts of panel are open at once, some held by the farm and some by single animals, and
    // one battle start on the farm has to reach them all.
    FarmController* farm = MakeFarm(StationType::ChickenFarm);
    AddAnimals(*farm, 2);
    const std::vector<AnimalController*> animals = Animals(*farm);
    animals[1]->FeedIfCan(Type::ChickenFeed);
    Frame(0.01f);
    Tap(ScreenOfObject(*animals[1]->GetObject()));  // time left of the fed one
    ASSERT_NE(animals[1]->GetProducible()->ProducibleTimeLeftPanel(), nullptr);
    Tap(ScreenOfObject(*animals[0]->GetObject()));  // feed strip of the hungry one
    ASSERT_NE(animals[0]->DragItemPanel(), nullptr);
    // Opens the buy-animals panel last, since a tap on an animal does not bring it up. It also
    // adds a third chicken, which the list taken above does not contain.
    farm->GetOnAddAnimalButtonClickedEvent()->Invoke();
    ASSERT_NE(farm->BuyAnimalsPanel(), nullptr);
    ASSERT_NE(farm->LevelPanel(), nullptr);

    farm->OnBattleStart();
    Frame(0.01f);
    EXPECT_EQ(farm->BuyAnimalsPanel(), nullptr);
    EXPECT_EQ(farm->LevelPanel(), nullptr);
    EXPECT_EQ(animals[0]->DragItemPanel(), nullptr);
    EXPECT_EQ(animals[1]->GetProducible()->ProducibleTimeLeftPanel(), nullptr);
    EXPECT_NE(animals[0]->SleepingTextPanel(), nullptr) << "sleeping texts stay";
}

}  // namespace

// ---- The shipped farms and animals -------------------------------------------------------------------

class ShippedFarmTest : public FarmTest {
protected:
    // Adds the real models and building templates on top of the animal templates of the base
    // fixture. The models are registered first, as they are what the shipped buildings are shown
    // with.
    void SetUp() override {
        FarmTest::SetUp();
        RegisterModels();
        BuildingTemplates::Register();
    }
    // Makes the farm from its template, unturned at the origin, and fills in the position its
    // record would have after being placed.
    FarmController* PlaceFarm(DraggableItemType type) {
        engine::SceneObject* building = engine::Instantiate(BuildingTemplates::Get(type), {0, 0, 0}, engine::quat(1, 0, 0, 0));
        building->GetComponent<DragAndDropComponent>()->GetDraggable()->Position = engine::vec3{0, 0, 0};
        return building->GetComponent<FarmController>();
    }
    // The nearest thing a tap's ray meets on its way to the animal's middle.
    engine::SceneObject* FirstHitTowards(const AnimalController& animal) const {
        // The ray goes towards the middle of the animal, but whatever lies nearest wins, so the
        // result may be another animal or the pen. Null means that nothing was hit.
        engine::RaycastHit hit;
        const engine::Ray ray = camera->ScreenPointToRay(ScreenOfObject(*animal.GetObject()));
        return engine::Physics::Raycast(ray, hit) ? hit.object : nullptr;
    }
};

TEST_F(ShippedFarmTest, EachFarmKeepsItsOwnAnimalsWhichATapFindsBeforeThePenStandingOrLying) {
    // Checks with the shipped sizes that a tap aimed at an animal is not swallowed by the pen's
    // box, for a full pen and in both postures, as a lying animal is lower than a standing one.
    struct Case {
        DraggableItemType type;
        StationType station;
        const char* animal;
        ProducibleItemType product, feed;
    };
    for (const Case& c : {Case{DraggableItemType::ChickenFarm, StationType::ChickenFarm, "Chicken(Clone)", Type::Egg, Type::ChickenFeed},
                          Case{DraggableItemType::CowFarm, StationType::CowFarm, "Cow(Clone)", Type::Milk, Type::CowFeed}}) {
        SCOPED_TRACE(ToString(c.type));
        FarmController* farm = PlaceFarm(c.type);
        EXPECT_EQ(farm->stationType, c.station);
        EXPECT_GT(farm->maxNumberOfAnimals, 1);
        ASSERT_NE(farm->destroyedMaterial, nullptr);
        AddAnimals(*farm, farm->maxNumberOfAnimals);
        const std::vector<AnimalController*> animals = Animals(*farm);
        ASSERT_EQ(static_cast<int>(animals.size()), farm->maxNumberOfAnimals);
        // Half asleep, half fed.
        for (size_t i = 0; i < animals.size(); i += 2) animals[i]->FeedIfCan(c.feed);
        Frame(0.01f);
        for (AnimalController* animal : animals) {
            EXPECT_EQ(animal->GetObject()->Name(), c.animal);
            EXPECT_EQ(animal->producibleItemType, c.product);
            EXPECT_EQ(animal->GetObject()->Layer(), engine::LayerMask::NameToLayer("Animal"));
            // This animal, or one standing in front of it; never the pen under it.
            engine::SceneObject* hit = FirstHitTowards(*animal);
            ASSERT_NE(hit, nullptr);
            EXPECT_NE(hit->GetComponent<AnimalController>(), nullptr)
                << (animal->IsFed() ? "standing" : "lying") << ", hit " << hit->Path();
        }
        engine::Destroy(farm->GetObject());
        Frame(0.01f);
    }
}

// Looks at the animation through what it moves: the direction the head points in, and whether the
// shadow's renderer is on.
TEST_F(ShippedFarmTest, EatingLowersTheHeadAndLyingDownTakesTheShadowAway) {
    FarmController* farm = PlaceFarm(DraggableItemType::ChickenFarm);
    AddAnimals(*farm, 1);
    AnimalController* chicken = Animals(*farm).front();
    engine::SceneObject* head = chicken->GetObject()->FindDescendant("Head");
    engine::SceneObject* shadow = chicken->GetObject()->FindDescendant("Shadow");
    ASSERT_TRUE(head && shadow);
    EXPECT_FALSE(shadow->GetComponent<engine::SpriteRenderer>()->IsEnabled()) << "asleep on its side";
    // Asleep, the animal runs no eating cycle of its own: the parameter is the test's.
    const engine::quat rest = head->GetTransform().LocalRotation();
    auto* animator = chicken->GetObject()->GetComponent<engine::Animator>();
    animator->SetBool(AnimalController::Eat(), true);
    // 30 frames of 0.02 s give the movement 0.6 s to finish before the head is measured.
    for (int i = 0; i < 30; ++i) Frame(0.02f);
    const engine::vec3 down = head->GetTransform().LocalRotation() * engine::axis::Forward;
    // Compares the height of a direction of length 1. From a level head, a drop of 0.5 means more
    // than 30 degrees downwards, too much for a slight sway to pass.
    EXPECT_LT(down.y, (rest * engine::axis::Forward).y - 0.5f) << "the beak dips towards the ground";
    animator->SetBool(AnimalController::Eat(), false);
    for (int i = 0; i < 30; ++i) Frame(0.02f);
    // The head must come back to its resting direction and not merely rise, or each meal would
    // leave it a little lower.
    EXPECT_NEAR(glm::distance(head->GetTransform().LocalRotation() * engine::axis::Forward, rest * engine::axis::Forward), 0,
                1e-4f);

    chicken->FeedIfCan(Type::ChickenFeed);
    Frame(0.01f);
    Frame(0.01f);
    EXPECT_TRUE(shadow->GetComponent<engine::SpriteRenderer>()->IsEnabled()) << "standing";
}

TEST_F(ShippedFarmTest, TheDestroyedLookDarkensTheShippedModelUntilTheBattleEnds) {
    for (DraggableItemType type : {DraggableItemType::ChickenFarm, DraggableItemType::CowFarm}) {
        SCOPED_TRACE(ToString(type));
        FarmController* farm = PlaceFarm(type);
        auto* renderer = farm->GetObject()->Find("Model")->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        // Brightness is weighted by opacity, so a darker material and a faded one both count as
        // darker. The colour (0.8, 0.6, 0.4) gives 0.6 when opaque and 0.12 at an opacity of 0.2.
        // The material is read anew on each call, since the look may be swapped for another one.
        auto brightness = [&] {
            const engine::Color c = renderer->material->BaseColor();
            return (c.r + c.g + c.b) / 3 * c.a;
        };
        const float own = brightness();
        farm->OnDestroyed();
        EXPECT_LT(brightness(), own * 0.5f);
        farm->OnBattleEnd();
        EXPECT_FLOAT_EQ(brightness(), own);
    }
}

TEST_F(FarmTest, ARecordTheFarmsAnimalsDoNotMakeIsKeptAsItWasSaved) {
    // A record of the wrong kind is neither dropped nor turned into an egg. It stays on the
    // chicken with its type and its 30 s unchanged after two frames of 1 s, so saving the farm
    // again loses nothing.
    FarmController* farm = MakeFarm(StationType::ChickenFarm);
    EXPECT_TRUE(farm->CanProduce(Type::Egg));
    EXPECT_FALSE(farm->CanProduce(Type::Milk));
    EXPECT_FALSE(farm->CanProduce(Type::Corn));
    farm->LoadProducible(Record(Type::Milk, 30));
    Frame(1);
    Frame(1);
    AnimalController* chicken = Animals(*farm).front();
    ASSERT_NE(chicken->GetProducible(), nullptr);
    EXPECT_FLOAT_EQ(chicken->GetProducible()->GetProducibleState()->TotalTime, 30) << "no milk from a chicken";
    EXPECT_EQ(chicken->GetProducible()->GetProducibleState()->Type, Type::Milk);
    EXPECT_TRUE(ErrorLogged("Unsupported producible type - Milk"));
}

TEST_F(FarmTest, AFarmKindWithoutAnimalsKeepsTheEntriesOfItsSaveAsTheyWere) {
    // Starts from a chicken farm and sets it up again as a kind that has no animal template. Such
    // a farm has nobody to carry the saved entries, so it holds the list itself.
    FarmController* farm = MakeFarm(StationType::ChickenFarm);
    AnimalTemplates::SetUpFarm(*farm, StationType::PigFarm);
    ASSERT_EQ(farm->animalTemplate, nullptr);
    EXPECT_EQ(farm->HeldProducibleStates()->size(), 0u);
    const auto record = Record(Type::Egg, 12);
    farm->LoadProducible(record);
    farm->LoadProducible(nullptr);
    Frame(1);
    // The null entry counts as well: both entries keep their number and order, and the record is
    // the very same object, with its 12 s not advanced by the frame.
    ASSERT_EQ(farm->HeldProducibleStates()->size(), 2u);
    EXPECT_EQ((*farm->HeldProducibleStates())[0], record);
    EXPECT_FLOAT_EQ(record->TotalTime, 12);
    EXPECT_EQ((*farm->HeldProducibleStates())[1], nullptr);
    EXPECT_FALSE(farm->CanProduce(Type::Egg));
    EXPECT_TRUE(Animals(*farm).empty());
    // Its buy-animals panel offers nothing to add.
    Tap(ScreenOf({0, 0.2f, 0}));
    ASSERT_NE(farm->BuyAnimalsPanel(), nullptr);
    EXPECT_EQ(farm->BuyAnimalsPanel()->FindDescendant("MaxNumberOfAnimalsText")->GetComponent<engine::Text>()->text, "0");
    // With a maximum of 0 the event must do nothing, quietly: there is no template to make an
    // animal from, and nothing may be logged as an error.
    farm->GetOnAddAnimalButtonClickedEvent()->Invoke();
    EXPECT_EQ(farm->CurrentNumberOfAnimals(), 0);
    EXPECT_TRUE(engine::Log::Errors().empty()) << engine::Log::Errors().front();
    // The shipped chicken farm runs its animals itself.
    EXPECT_EQ(MakeFarm(StationType::ChickenFarm)->HeldProducibleStates(), nullptr);
}
