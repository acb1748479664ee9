/*
 * Checks how buildings, fences and enemies take damage, die and recover, and how enemies choose
 * and hit their targets. CombatFixture builds the scene; tests then call OnAttacked directly or
 * run frames and let the enemies act, 60 frames being one second. Most start with a frame after
 * placing buildings, before any damage or battle. Enemies look for targets of their own only
 * during a battle, so tests without one must set the target by hand.
 */
#include "engine/Animator.h"
#include "engine/NavAgent.h"
#include "game/combat/Fence.h"
#include "tests/game/combat/CombatFixture.h"

using namespace combat_test;

TEST_F(CombatFixture, DamagePastZeroDiesOnceAndTheBattleEndRevivesToTheRecordedHealth) {
    auto* bed = Building("Bed", {5, 0, 5}, 50);
    Frame();
    EXPECT_FLOAT_EQ(bed->BaseHealth(), 50);
    bed->OnAttacked(30);
    EXPECT_FLOAT_EQ(bed->health, 20);
    EXPECT_FALSE(bed->IsDead());
    bed->OnAttacked(45);
    // Health is not clamped: 50 - 30 - 45 leaves -25. Death is reached at 0 or below, as the hit
    // of exactly 50 further down shows.
    EXPECT_FLOAT_EQ(bed->health, -25);
    EXPECT_TRUE(bed->IsDead());
    EXPECT_TRUE(Logged("Bed died"));
    // Further hits neither change the health nor kill it again.
    bed->OnAttacked(10);
    EXPECT_FLOAT_EQ(bed->health, -25);
    EXPECT_EQ(Probe(bed).destroyed, 1);

    bed->OnBattleEnd();
    EXPECT_EQ(Probe(bed).battleEnded, 1);
    EXPECT_FALSE(bed->IsDead());
    EXPECT_FLOAT_EQ(bed->health, 50);
    // Alive again, it can die again.
    bed->OnAttacked(50);
    EXPECT_TRUE(bed->IsDead());
    EXPECT_EQ(Probe(bed).destroyed, 2);
}

TEST_F(CombatFixture, ZeroHealthOrDamageIsAConfigurationFaultAtTheFirstTick) {
    Building("Broken", {5, 0, 5}, 0);
    slimeTemplate = engine::Template("ZeroSlime", [](engine::SceneObject& root) {
        root.SetTag(oatvale::Enemy::kTag);
        root.AddComponent<oatvale::SlimeController>()->damage = 0;
    });
    engine.GetScene().Instantiate(slimeTemplate);
    Frame();
    // Both faults are written to the error log by the one frame above; nothing is thrown.
    EXPECT_TRUE(ErrorLogged("Health should not be 0"));
    EXPECT_TRUE(ErrorLogged("Damage should not be 0"));
}

TEST_F(CombatFixture, AFenceOnlyStaysDeadAndLogsItsHits) {
    engine::SceneObject* o = gridManager->GetObject()->CreateChild("Fence");
    auto* fence = o->AddComponent<oatvale::Fence>();
    fence->health = 5;
    Frame();
    // The hit equals the remaining health, so 0 already counts as dead. The battle end then
    // restores the 5 recorded before it.
    fence->OnAttacked(5);
    EXPECT_TRUE(Logged("Fence attacked"));
    EXPECT_TRUE(fence->IsDead());
    fence->OnBattleEnd();
    EXPECT_FLOAT_EQ(fence->health, 5);
}

TEST_F(CombatFixture, AnEnemyInsideItsTargetHitsEveryFrameOneOutsideOncePerInterval) {
    // Health this large keeps both targets alive through the many hits, so neither death nor a
    // change of target disturbs the count.
    auto* inside = Building("Inside", {5, 0, 5}, 1e6f);
    auto* outside = Building("Outside", {20, 0, 5}, 1e6f);
    Frame();
    // The box reaches 1 unit to each side of the building's centre, here 4 to 6, so this slime
    // stands inside it.
    auto* a = Slime({5.5f, 0, 5.5f});
    auto* b = Slime({22, 0, 5});  // 1 unit from the box's side: within reach
    // Standing where they are.
    a->GetObject()->GetComponent<engine::NavAgent>()->isStopped = true;
    b->GetObject()->GetComponent<engine::NavAgent>()->isStopped = true;
    a->SetTarget(inside);
    b->SetTarget(outside);
    Frames(60);  // one second
    EXPECT_NEAR(inside->health, 1e6f - 60 * 10, 1);
    // More than one second between hits: none yet at exactly 1 s of frames.
    EXPECT_NEAR(outside->health, 1e6f, 1);
    Frames(61);
    // After 121 frames the interval has been exceeded once, which gives exactly one hit of 10. In
    // its first 60 frames the slime inside landed 60.
    EXPECT_NEAR(outside->health, 1e6f - 10, 1);
    EXPECT_TRUE(b->IsAttacking());
    EXPECT_FALSE(b->GetObject()->GetComponent<engine::NavAgent>()->IsEnabled());
    EXPECT_FALSE(b->GetObject()->GetComponent<engine::Animator>()->GetBool(oatvale::Enemy::IsWalingBoolName));
}

TEST_F(CombatFixture, AnEnemyWalksToItsTargetAndLooksForANewOneWhenItDies) {
    auto* near = Building("Near", {10, 0, 5}, 25);
    auto* next = Building("Next", {20, 0, 5}, 1e6f);
    Frame();
    combat->StartBattle();
    // Must come before the test's own slime is created, and after StartBattle, which spawns the
    // wave.
    for (auto& e : combat->SpawnedEnemies()) e->SetActive(false);  // the wave stays out of it
    auto* slime = Slime({4, 0, 5});
    Frames(2);
    // It asked for the closest living station and walks there.
    EXPECT_EQ(slime->Target(), near);
    EXPECT_TRUE(slime->GetObject()->GetComponent<engine::Animator>()->GetBool(oatvale::Enemy::IsWalingBoolName));
    // It stops within reach of the box (1 unit) and hits once a second: three hits.
    Frames(5 * 60);
    EXPECT_TRUE(near->IsDead()) << near->health;
    EXPECT_EQ(Probe(near).destroyed, 1);
    // Next frame: a new target, walking again.
    Frames(2);
    EXPECT_EQ(slime->Target(), next);
    EXPECT_FALSE(slime->IsAttacking());
    // Attacking switches the agent off, so it has to be on again for the walk to the next
    // building.
    EXPECT_TRUE(slime->GetObject()->GetComponent<engine::NavAgent>()->IsEnabled());
    Frames(6 * 60);
    EXPECT_LT(next->health, 1e6f);
}

TEST_F(CombatFixture, WithNoBattleAnEnemyFindsNoTargetAndNeverHits) {
    auto* house = Building("House", {10, 0, 5}, 100);
    Frame();
    // Stands right at the side of the house, so distance cannot be the reason that no hit lands in
    // two seconds.
    auto* slime = Slime({9, 0, 5});
    Frames(120);
    EXPECT_EQ(slime->Target(), nullptr);
    EXPECT_FLOAT_EQ(house->health, 100);
}

TEST_F(CombatFixture, ADeadEnemyReportsAndIsRemoved) {
    Building("House", {15, 0, 15}, 1e6f);
    Frame();
    combat->StartBattle();
    auto* slime = WaveSlimes().front();
    // Tells whether the object still exists. The raw slime pointer cannot, and must not be used
    // once the object has been removed.
    engine::Ref<engine::SceneObject> object(slime->GetObject());
    slime->OnAttacked(29);
    EXPECT_TRUE(Logged("Enemy attacked"));
    EXPECT_FALSE(slime->IsDead());
    slime->OnAttacked(1);
    // Read before another frame runs, so the count must be right as soon as the enemy dies, while
    // its object goes only with the next frame. The hits of 29 and 1 show a health of 30.
    EXPECT_EQ(combat->SpawnedEnemies().size(), 5u);
    Frame();
    EXPECT_FALSE(object);
}
