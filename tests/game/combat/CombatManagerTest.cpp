#include <stdexcept>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "game/combat/CombatManager.h"
#include "game/combat/Fence.h"
#include "game/save/BattleSaveData.h"
#include "tests/game/combat/CombatFixture.h"

using namespace combat_test;
using oatvale::CombatManager;

// The levels sit in pairs on both sides of each step (4 and 5, 9 and 10, 20 and 21, 30 and 31, 40
// and 41), so a comparison that is off by one changes a count. Level 90 shows that the last size
// still holds far above its step.
TEST(CombatManagerRulesTest, WaveSizeAtTheLevelBoundaries) {
    const struct {
        int level, enemies;
    } cases[] = {{1, 6},   {4, 6},   {5, 12},  {9, 12},  {10, 21}, {20, 21},
                 {21, 24}, {30, 24}, {31, 30}, {40, 30}, {41, 36}, {90, 36}};
    for (const auto& c : cases) EXPECT_EQ(CombatManager::NumberOfEnemies(c.level), c.enemies) << "level " << c.level;
}

TEST(CombatManagerRulesTest, SpawnSidesLieOutsideTheirEdgeAndOtherSidesAreRefused) {
    // A grid from (0, 0) to (30, 20): BL, TL, TR, BR.
    const std::array<vec3, 4> corners{vec3{0, 0, 0}, vec3{0, 0, 20}, vec3{30, 0, 20}, vec3{30, 0, 0}};
    // The calls below use a distance of 3 and a height of 0.5. Side 1 at t = 0.25 is a quarter of
    // the way up the 20 long left edge, z = 5, and 3 beyond it, x = -3. On side 3, t = 0.99 gives
    // z = 19.8, so t also grows with z there, although the corners are listed from top right to
    // bottom right.
    const struct {
        int side;
        float t;
        vec3 expected;
    } cases[] = {
        {1, 0.25f, {-3, 0.5f, 5}},   // left
        {2, 0.5f, {15, 0.5f, 23}},   // top
        {3, 0.99f, {33, 0.5f, 19.8f}},  // right
        {4, 0, {0, 0.5f, -3}},       // bottom
    };
    for (const auto& c : cases) {
        const vec3 p = CombatManager::SpawnPositionOnSide(corners, c.side, c.t, 3, 0.5f);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4) << "side " << c.side;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << "side " << c.side;
        EXPECT_NEAR(p.z, c.expected.z, 1e-4) << "side " << c.side;
    }
    // The nearest values below and above the valid 1 to 4, and a negative one. A call that returns
    // at all is a failure, and so is another message.
    for (int side : {0, 5, -1}) {
        try {
            CombatManager::SpawnPositionOnSide(corners, side, 0, 3, 0);
            ADD_FAILURE() << "side " << side << " accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Not supported side passed");
        }
    }
}

TEST_F(CombatFixture, BattleStartCollectsStationsInHierarchyOrderTellsEveryBuildingAndSpawnsTheWaveOutsideOneEdge) {
    auto* house = Building("MainHouse", {15, 0, 15}, 400);
    auto* bed = Building("Bed", {5, 0, 5});
    // Switched off: not collected.
    auto* hidden = Building("Hidden", {20, 0, 20});
    hidden->GetObject()->SetActive(false);
    // Switched on so that the check after StartBattle proves that a battle ends edit mode.
    gameManager->SetIsInEditMode(true);
    Frame();

    combat->StartBattle();
    EXPECT_TRUE(combat->BattleInProgress());
    EXPECT_FLOAT_EQ(combat->TimeLeft(), 60);
    EXPECT_FALSE(gameManager->IsInEditMode());
    ASSERT_EQ(combat->Stations().size(), 2u);
    EXPECT_EQ(combat->Stations()[0].Get(), house);
    EXPECT_EQ(combat->Stations()[1].Get(), bed);
    EXPECT_EQ(Probe(house).battleStarted, 1);
    EXPECT_EQ(Probe(bed).battleStarted, 1);

    // Level 1: six slimes, all within the scatter of one centre just outside the grid.
    const auto slimes = WaveSlimes();
    ASSERT_EQ(slimes.size(), 6u);
    // The true centre is not known here, so the mean of the six positions stands in for it. If
    // every slime is within 2.85 of the true centre, so is their mean, and a slime can then be at
    // most 2 * 2.85 = 5.7 from the mean.
    vec3 centre(0);
    for (auto* s : slimes) centre += s->GetTransform().Position() / 6.0f;
    for (auto* s : slimes) {
        const vec3 p = s->GetTransform().Position();
        // Being beyond the grid on one axis is enough, since a wave comes from a single side; the
        // next line limits how far out it may be.
        const bool outside = p.x < 0 || p.x > 30 || p.z < 0 || p.z > 30;
        const bool nearGrid = p.x > -6 && p.x < 36 && p.z > -6 && p.z < 36;
        EXPECT_TRUE(nearGrid && outside) << p.x << " " << p.z;
        EXPECT_LE(glm::length(vec3(p.x - centre.x, 0, p.z - centre.z)), 2 * 2.85f + 1e-3f);
        EXPECT_EQ(s->GetObject()->Tag(), "Enemy");
    }
}

// The slimes are built a few a frame in the countdown's last second, unseen, and the same ones
// come out when it runs out.
TEST_F(CombatFixture, TheWaveBuiltInTheCountdownsLastSecondIsTheOneThatSpawns) {
    Building("House", {15, 0, 15}, 10000);
    std::vector<engine::SceneObject*> built;
    // Wraps the fixture's template and notes each slime in the order it is built. It keeps the
    // name TestSlime because the scene is searched for "TestSlime(Clone)" below.
    engine::Template counted("TestSlime", [&](engine::SceneObject& root) {
        slimeTemplate.Build(root);
        built.push_back(&root);
    });
    combat->homeless = &counted;
    engine::Scene& scene = engine.GetScene();
    // After a quarter second 1.25 seconds are left and nothing may be built; after the second
    // quarter exactly 1 is left and building begins.
    combat->LoadTimeTillBattle(1.5f);
    Frame(0.25f);
    EXPECT_TRUE(built.empty());
    Frame(0.25f);  // one second left
    // A single frame builds four of the six slimes; the other two follow in the next frames.
    EXPECT_EQ(built.size(), 4u);
    // Three short frames take only 0.05 seconds, so about 0.95 is left and the battle cannot have
    // begun yet.
    Frames(3);
    ASSERT_EQ(built.size(), 6u);  // level 1's wave, and no more
    EXPECT_EQ(scene.PreparedCount(counted), 6u);
    EXPECT_EQ(scene.Find("TestSlime(Clone)"), nullptr);
    EXPECT_TRUE(combat->SpawnedEnemies().empty());

    // Longer than the 0.95 seconds left, so the countdown runs out within this one frame.
    Frame(1.0f);
    ASSERT_TRUE(combat->BattleInProgress());
    EXPECT_EQ(built.size(), 6u);
    EXPECT_EQ(scene.PreparedCount(counted), 0u);
    std::vector<engine::SceneObject*> spawned;
    for (auto* slime : WaveSlimes()) spawned.push_back(slime->GetObject());
    // Compares the objects themselves, in order: a wave built afresh would have the right size but
    // fail here.
    EXPECT_EQ(spawned, built);
    EXPECT_EQ(scene.Find("TestSlime(Clone)"), built.front());
    for (engine::SceneObject* s : spawned) {
        EXPECT_TRUE(s->ActiveInHierarchy());
        EXPECT_EQ(s->Parent(), nullptr);
    }
    Frame();
    EXPECT_TRUE(engine::Log::Errors().empty());
}

TEST_F(CombatFixture, ClosestStationIsHorizontalStableAndSkipsTheDead) {
    // First and Second are both 10 away on the ground, so the tie goes to the one listed first. If
    // height counted, First would be about 11.2 away and Second would win. Far is about 28.3 away.
    auto* first = Building("First", {10, 5, 0});  // height is ignored
    auto* second = Building("Second", {0, 0, 10});
    auto* far = Building("Far", {20, 0, 20});
    Frame();
    // No battle: none.
    EXPECT_EQ(combat->GetClosestAttackableStation({0, 0, 0}), nullptr);

    combat->StartBattle();
    EXPECT_EQ(combat->GetClosestAttackableStation({0, 0, 0}), first);
    first->OnAttacked(1000);
    EXPECT_EQ(combat->GetClosestAttackableStation({0, 0, 0}), second);
    second->OnAttacked(1000);
    EXPECT_EQ(combat->GetClosestAttackableStation({0, 0, 0}), far);
    // Two dead stations do not end the battle while a third still stands.
    EXPECT_TRUE(combat->BattleInProgress());

    // The list runs dry: the search ends the battle, and everything comes back.
    far->OnAttacked(1000);
    EXPECT_EQ(combat->GetClosestAttackableStation({0, 0, 0}), nullptr);
    EXPECT_FALSE(combat->BattleInProgress());
    EXPECT_FLOAT_EQ(combat->TimeTillBattle(), CombatManager::timeBetweenBattleInSeconds);
    // The dead are restored too: each station has its full 100 health again, and each building was
    // told of the end exactly once.
    for (auto* s : {first, second, far}) {
        EXPECT_FALSE(s->IsDead());
        EXPECT_FLOAT_EQ(s->health, 100);
        EXPECT_EQ(Probe(s).battleEnded, 1);
    }
    EXPECT_TRUE(combat->Stations().empty());
    EXPECT_TRUE(combat->SpawnedEnemies().empty());
}

TEST_F(CombatFixture, TheLastEnemyToDieEndsTheBattleAndSurvivorsAreRemovedAtTheEnd) {
    Building("House", {15, 0, 15}, 10000);
    Frame();
    combat->StartBattle();
    auto slimes = WaveSlimes();
    ASSERT_EQ(slimes.size(), 6u);
    // Stops one short of the end, so that the last slime is left alive and its death can be tested
    // alone.
    for (size_t i = 0; i + 1 < slimes.size(); ++i) slimes[i]->OnAttacked(1000);
    EXPECT_TRUE(combat->BattleInProgress());
    EXPECT_EQ(combat->SpawnedEnemies().size(), 1u);
    // An enemy that was never part of the wave does not count.
    combat->OnEnemyDied(engine.GetScene().CreateObject("Stranger"));
    EXPECT_TRUE(combat->BattleInProgress());
    slimes.back()->OnAttacked(1000);
    EXPECT_FALSE(combat->BattleInProgress());
    Frame();

    // Time running out removes the survivors.
    combat->StartBattle();
    // The reference turns empty once its object is destroyed, so it can be checked after the
    // battle, when a plain pointer could not.
    engine::Ref<engine::SceneObject> survivor(WaveSlimes().front()->GetObject());
    // 61 seconds in steps of one, just past the battle length of 60.
    Frames(61, 1);
    EXPECT_FALSE(combat->BattleInProgress());
    EXPECT_FALSE(survivor);
    // The countdown may already have run for a step or so after the battle ended, hence the
    // tolerance of 1.5 seconds.
    EXPECT_NEAR(combat->TimeTillBattle(), CombatManager::timeBetweenBattleInSeconds, 1.5);
}

TEST_F(CombatFixture, ACountdownRunOutWhileAwayStartsExactlyOneFullBattle) {
    Building("House", {15, 0, 15}, 1e6f);
    // This is -129600 seconds, far overdue, yet it must bring one wave of six and not several.
    combat->LoadTimeTillBattle(-3 * 43200.0f);
    Frame();
    EXPECT_TRUE(combat->BattleInProgress());
    EXPECT_EQ(combat->SpawnedEnemies().size(), 6u);
    // The overdue time is not taken off the battle, which begins with its whole 60 seconds.
    EXPECT_NEAR(combat->TimeLeft(), 60, 1e-3);
    // The countdown keeps the value that started the battle.
    EXPECT_LT(combat->TimeTillBattle(), 0);
    // The countdown stays below zero during the battle, so these frames show that it does not
    // start a second wave.
    Frames(30);
    EXPECT_EQ(combat->SpawnedEnemies().size(), 6u);
}

// Ten minutes of frames at 60 a second, taken off a full countdown, leave it ten minutes shorter:
// a float countdown near 43200 s dropped about a sixteenth of each frame (37 s of the ten minutes).
TEST_F(CombatFixture, ACountdownLosesNoTimeToRoundingOverLongPlay) {
    Building("House", {15, 0, 15}, 1e6f);
    combat->LoadTimeTillBattle(43200);
    Frames(36000);
    EXPECT_FALSE(combat->BattleInProgress());
    EXPECT_NEAR(combat->TimeTillBattle(), 43200 - 600, 0.05);
}

namespace {
// A building whose battle handlers fail.
class FailingBuilding : public ProbeBuilding {
public:
    // Throws instead of counting, so this class leaves the probe's counters at zero.
    void OnBattleStart() override { throw std::runtime_error("start failed"); }
    void OnBattleEnd() override { throw std::runtime_error("end failed"); }
};
}  // namespace

TEST_F(CombatFixture, ABuildingThatFailsItsBattleHandlersNeitherStopsTheBattleNorStaysDead) {
    // Put together by hand because Building would give it the ordinary probe. It is created before
    // the house, so that a failure that stopped the round of calls would leave the house untold.
    engine::SceneObject* b = gridManager->GetObject()->CreateChild("Broken");
    b->AddComponent<engine::BoxCollider>()->size = {2, 1, 2};
    b->AddComponent<FailingBuilding>();
    auto* broken = b->AddComponent<oatvale::AttackableStation>();
    broken->health = 40;
    auto* house = Building("House", {15, 0, 15}, 1e6f);
    Frame();
    combat->StartBattle();
    EXPECT_TRUE(ErrorLogged("start failed"));
    EXPECT_TRUE(combat->BattleInProgress());
    EXPECT_EQ(combat->SpawnedEnemies().size(), 6u);
    EXPECT_EQ(Probe(house).battleStarted, 1);
    // Killed during the battle, so that its return to life at the end can be seen even though its
    // end handler throws.
    broken->OnAttacked(100);
    ASSERT_TRUE(broken->IsDead());
    engine::Ref<engine::SceneObject> survivor(WaveSlimes().front()->GetObject());

    Frames(61, 1);
    // The failing end handler is only logged: the dead station gets its 40 health back, the house
    // is still told, the surviving slimes are removed and the countdown starts again.
    EXPECT_FALSE(combat->BattleInProgress());
    EXPECT_TRUE(ErrorLogged("end failed"));
    EXPECT_FALSE(broken->IsDead());
    EXPECT_FLOAT_EQ(broken->health, 40);
    EXPECT_EQ(Probe(house).battleEnded, 1);
    EXPECT_FALSE(survivor);
    EXPECT_GT(combat->TimeTillBattle(), 43000);
}

// The targets of a battle are found from the scene's index of attackables, not by walking the
// grid; they must come out exactly as the walk lists them.
TEST(CombatStationsTest, CollectedStationsAreTheHierarchyWalkOfTheGrid) {
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    engine::SceneObject* grid = scene.CreateObject("Grid");
    scene.CreateObject("Outside")->AddComponent<oatvale::Fence>();
    // Attackables before and after plain components, two on one object, nested ones, some inside
    // scenery without any, one on a switched-off object, one switched off itself, one under an
    // inactive parent; and objects added out of their final order.
    engine::SceneObject* a = scene.CreateObject("A", grid);
    engine::SceneObject* b = scene.CreateObject("B", grid);
    a->AddComponent<engine::Animator>();
    b->AddComponent<oatvale::Fence>();
    engine::SceneObject* deep = scene.CreateObject("Deep", scene.CreateObject("Scenery", a));
    deep->AddComponent<oatvale::Fence>();
    a->AddComponent<oatvale::Fence>();
    a->AddComponent<oatvale::Fence>();
    scene.CreateObject("A2", a)->AddComponent<oatvale::Fence>();
    engine::SceneObject* off = scene.CreateObject("Off", grid);
    off->AddComponent<oatvale::Fence>();
    off->SetActive(false);
    engine::SceneObject* under = scene.CreateObject("Under", off);
    under->AddComponent<oatvale::Fence>();
    scene.CreateObject("C", grid)->AddComponent<oatvale::Fence>()->SetEnabled(false);
    scene.CreateObject("D", b)->AddComponent<oatvale::Fence>();
    // The grid's own component counts as well, and comes first in the walk although it is added
    // last.
    grid->AddComponent<oatvale::Fence>();
    engine.RunFrame(1.0 / 60);

    // The walk already leaves out inactive objects but not components that are switched off, so
    // those are filtered here. Seven remain: one on the grid, two on A, and one each on Deep, A2,
    // B and D.
    std::vector<oatvale::Attackable*> walked;
    for (oatvale::Attackable* attackable : grid->GetComponentsInChildren<oatvale::Attackable>())
        if (attackable->IsEnabled()) walked.push_back(attackable);
    ASSERT_EQ(walked.size(), 7u);
    EXPECT_EQ(CombatManager::ActiveAttackablesUnder(*grid), walked);

    // After changes: a destroyed one, and one switched back on.
    scene.Destroy(b->GetComponent<oatvale::Fence>());
    off->SetActive(true);
    walked.clear();
    for (oatvale::Attackable* attackable : grid->GetComponentsInChildren<oatvale::Attackable>())
        if (attackable->IsEnabled()) walked.push_back(attackable);
    ASSERT_EQ(walked.size(), 8u);
    EXPECT_EQ(CombatManager::ActiveAttackablesUnder(*grid), walked);
}

namespace {

// A battle handed over by the load is taken up on the next frame tick, with its slimes as saved;
// saved before that tick, it is written back as it was loaded, with the time it has left.
TEST_F(CombatFixture, ALoadedBattleIsTakenUpOnTheNextFrameAndSavedAsLoadedUntilThen) {
    Building("House", {5, 0, 5});
    auto record = std::make_shared<oatvale::BattleSaveData>();
    record->TimeLeft = 50;
    record->WaveSize = 6;
    record->Slimes.emplace();
    for (const char* kind : {"TestSlime", "Dragon"}) {
        auto slime = std::make_shared<oatvale::SlimeSaveData>();
        slime->Kind = kind;
        slime->Position = {-3, 0, 7};
        slime->Health = 12;
        record->Slimes->push_back(slime);
    }
    combat->LoadBattle(record, 42);
    const auto pending = combat->SaveBattle();
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->TimeLeft, 42);
    EXPECT_EQ(pending->Slimes->size(), 2u);
    EXPECT_FALSE(combat->BattleInProgress());

    Frame();
    EXPECT_TRUE(combat->BattleInProgress());
    EXPECT_EQ(combat->TimeLeft(), 42);
    EXPECT_EQ(combat->WaveSize(), 6);
    const auto slimes = WaveSlimes();
    ASSERT_EQ(slimes.size(), 1u) << "a slime of a kind the farm does not have is left out";
    EXPECT_TRUE(ErrorLogged("Saved slime of kind \"Dragon\""));
    EXPECT_EQ(slimes[0]->health, 12);
    EXPECT_EQ(slimes[0]->GetTransform().Position(), vec3(-3, 0, 7));
    const auto taken = combat->SaveBattle();
    ASSERT_TRUE(taken);
    ASSERT_EQ(taken->Slimes->size(), 1u);
    EXPECT_EQ(taken->Slimes->at(0)->Kind, "TestSlime");
    EXPECT_EQ(taken->Slimes->at(0)->Health, 12);
    EXPECT_NEAR(taken->TimeLeft, 42, 0.05);
}

}  // namespace
