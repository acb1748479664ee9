/*
 * Steps turrets and their projectiles through a simulated battle and checks targeting, firing,
 * death and revival, and whom a shot harms. The fixture builds a bare turret and keeps the
 * templates it fires. Turret tests place the turret, run at least a frame, start the battle
 * through QuietBattle and then add their own slimes. That order matters, since QuietBattle
 * switches off the enemies listed at that moment. Shots and effects are found again by the names
 * of their clones.
 */
#include "engine/SphereCollider.h"
#include "game/combat/ProjectileController.h"
#include "game/combat/TurretAttackable.h"
#include "game/combat/TurretController.h"
#include "tests/game/combat/CombatFixture.h"

using namespace combat_test;

namespace {

class TurretFixture : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        bulletTemplate = engine::Template("TestBullet", [](engine::SceneObject& root) {
            auto* trigger = root.AddComponent<engine::SphereCollider>();
            trigger->isTrigger = true;
            trigger->radius = 0.15f;
            // Damage is not set here: tests that need a working shot set it on the instance, and
            // the last test counts on it being missing.
            root.AddComponent<ProjectileController>()->speed = 10;
        });
        flashTemplate = engine::Template("TestFlash", [](engine::SceneObject&) {});
        explosionTemplate = engine::Template("TestExplosion", [](engine::SceneObject&) {});
    }
    using ProjectileController = oatvale::ProjectileController;

    oatvale::TurretAttackable* Turret(const vec3& position, float coolDown = 1) {
        engine::SceneObject* t = gridManager->GetObject()->CreateChild("Turret");
        t->GetTransform().SetPosition(position);
        engine::SceneObject* head = t->CreateChild("Head");
        head->GetTransform().SetLocalPosition({0, 1, 0});
        engine::SceneObject* muzzle = head->CreateChild("Muzzle");
        // For a turret at {10, 0, 10} with the head unturned, the muzzle ends up at {10, 1.2, 11}.
        muzzle->GetTransform().SetLocalPosition({0, 0.2f, 1});
        auto* box = t->AddComponent<engine::BoxCollider>();
        box->size = {2, 1, 2};
        box->center = {0, 0.5f, 0};
        t->AddComponent<oatvale::TurretController>();
        auto* turret = t->AddComponent<oatvale::TurretAttackable>();
        turret->health = 100;
        turret->attackRadius = 5;
        turret->coolDownTime = coolDown;
        turret->damage = 10;
        turret->turretHead = head;
        turret->muzzleMain = muzzle;
        turret->bullet = &bulletTemplate;
        turret->muzzleFireEffect = &flashTemplate;
        return turret;
    }
    // A slime of the test wave that stands still where it is put.
    oatvale::SlimeController* StillSlime(const vec3& position, float health = 30) {
        auto* s = Slime(position);
        s->health = health;
        // Keeps the distances the tests rely on: a slime that walked could enter or leave the
        // attack radius between frames.
        s->GetObject()->GetComponent<engine::NavAgent>()->isStopped = true;
        return s;
    }
    int Count(const std::string& name) {
        int n = 0;
        engine.GetScene().ForEachObject([&](engine::SceneObject& o) {
            // An object already asked to go can still be visited, so it is left out and a spent
            // shot no longer counts.
            if (o.Name() == name && !o.IsDestroyRequested()) ++n;
        });
        return n;
    }
    // A battle whose own wave is switched off, so only the test's slimes are about.
    void QuietBattle() {
        // The battle starts first so that its wave is there to switch off. Enemies spawned in a
        // later frame would not be reached by this loop.
        combat->StartBattle();
        for (auto& e : combat->SpawnedEnemies()) e->SetActive(false);
    }

    engine::Template bulletTemplate, flashTemplate, explosionTemplate;
};

TEST_F(TurretFixture, PicksTheNearestEnemyInRangeFacesItAndFiresAtOnce) {
    Building("House", {25, 0, 25}, 1e6f);
    auto* turret = Turret({10, 0, 10});
    Frames(70);  // idle for more than its cool-down
    QuietBattle();
    // 3 units away and in range, but put down before the one at 2 units, so that taking the first
    // enemy would not pass for taking the nearest.
    StillSlime({13, 0, 10}, 1e6f);
    auto* nearer = StillSlime({10, 0, 12}, 1e6f);
    StillSlime({30, 0, 30}, 1e6f);  // out of range
    Frames(2);
    EXPECT_EQ(turret->Target(), nearer);
    // The head looks along +z at it.
    const vec3 forward = turret->turretHead->GetTransform().Forward();
    EXPECT_NEAR(forward.z, 1, 1e-3);
    // The head sits one unit higher than the point where the slime was put, so a level forward
    // vector shows that the head turns sideways only and does not tilt down.
    EXPECT_NEAR(forward.y, 0, 1e-4);
    // The timer grew while idle, so the first shot follows at once.
    EXPECT_EQ(Count("TestBullet(Clone)"), 1);
    EXPECT_EQ(Count("TestFlash(Clone)"), 1);
}

TEST_F(TurretFixture, AnEnemyLeavingTheRadiusIsDroppedBeforeTheShotCheck) {
    Building("House", {25, 0, 25}, 1e6f);
    auto* turret = Turret({10, 0, 10}, 0.5f);
    Frame();
    QuietBattle();
    auto* slime = StillSlime({10, 0, 13}, 1e6f);
    Frames(2);
    ASSERT_EQ(turret->Target(), slime);
    Frames(20);  // not yet cooled down again
    const int shots = Count("TestBullet(Clone)");
    slime->GetTransform().SetPosition({10, 0, 16});  // 6 away, radius 5
    // The count must hold through these frames even if the cool-down runs out in them, because the
    // target is dropped before a shot is considered.
    Frames(15);
    EXPECT_EQ(turret->Target(), nullptr);
    EXPECT_EQ(Count("TestBullet(Clone)"), shots);
}

TEST_F(TurretFixture, WithNoCoolDownItFiresEveryFrameItHasATarget) {
    Building("House", {25, 0, 25}, 1e6f);
    auto* turret = Turret({10, 0, 10}, 0);
    Frame();
    QuietBattle();
    StillSlime({10, 0, 14}, 1e6f);
    Frames(2);
    ASSERT_NE(turret->Target(), nullptr);
    // Flashes are counted instead of bullets, because a bullet disappears when it hits and would
    // upset the sum.
    const int before = Count("TestFlash(Clone)");
    Frames(5);
    EXPECT_EQ(Count("TestFlash(Clone)"), before + 5);
}

TEST_F(TurretFixture, ADeadTurretNeitherTurnsNorSearchesAndFightsAgainAfterTheBattle) {
    Building("House", {25, 0, 25}, 1e6f);
    auto* turret = Turret({10, 0, 10});
    engine::SceneObject* smoke = turret->GetObject()->CreateChild("Smoke");
    // Hidden before the first frame, so that finding it active later can only be the work of the
    // turret's death.
    smoke->SetActive(false);
    Frame();
    QuietBattle();
    turret->OnAttacked(500);
    EXPECT_TRUE(turret->IsDead());
    EXPECT_TRUE(smoke->ActiveSelf());
    const engine::quat head = turret->turretHead->GetTransform().Rotation();
    StillSlime({10, 0, 12}, 1e6f);
    Frames(10);
    EXPECT_EQ(turret->Target(), nullptr);
    EXPECT_EQ(Count("TestBullet(Clone)"), 0);
    EXPECT_EQ(turret->turretHead->GetTransform().Rotation(), head);

    // The battle runs out and revives it.
    Frames(61, 1);
    ASSERT_FALSE(combat->BattleInProgress());
    EXPECT_FALSE(turret->IsDead());
    EXPECT_FALSE(smoke->ActiveSelf());
    EXPECT_FLOAT_EQ(turret->health, 100);
    // No battle now: it turns but does not look for enemies.
    Frames(10);
    EXPECT_NE(turret->turretHead->GetTransform().Rotation(), head);
    EXPECT_EQ(turret->Target(), nullptr);
}

TEST_F(TurretFixture, AProjectileHitsOnlyItsTargetAndPassesThroughOthers) {
    Building("House", {25, 0, 25}, 1e6f);
    Frame();
    QuietBattle();
    // Stands at z = 12, right on the way from the shot's start at 9 to the target at 15.
    auto* blocker = StillSlime({10, 0, 12});
    auto* target = StillSlime({10, 0, 15});
    engine::SceneObject* shot = engine.GetScene().Instantiate(bulletTemplate, {10, 0, 9}, engine::quat(1, 0, 0, 0));
    auto* projectile = shot->GetComponent<ProjectileController>();
    projectile->Target = target;
    projectile->Damage = 12;
    projectile->explosion = &explosionTemplate;
    // The shot is destroyed during the frames below, so the raw pointer must not be used after
    // them; the Ref turns false instead.
    engine::Ref<engine::SceneObject> shotRef(shot);
    Frames(60);
    EXPECT_FLOAT_EQ(blocker->health, 30);
    // 30 health less the 12 damage of a single hit.
    EXPECT_FLOAT_EQ(target->health, 18);
    EXPECT_FALSE(shotRef);
    EXPECT_EQ(Count("TestExplosion(Clone)"), 1);
}

TEST_F(TurretFixture, AProjectileWhoseTargetDiedExplodesWhereItIsWithoutDamage) {
    Building("House", {25, 0, 25}, 1e6f);
    Frame();
    QuietBattle();
    auto* target = StillSlime({10, 0, 20});
    // Only 0.2 from where the shot starts, so an explosion that harmed its surroundings would show
    // in this slime's health.
    auto* bystander = StillSlime({10, 0, 10.2f});
    engine::Ref<engine::SceneObject> shot = engine.GetScene().Instantiate(bulletTemplate, {10, 0, 10}, engine::quat(1, 0, 0, 0));
    auto* projectile = shot->GetComponent<ProjectileController>();
    projectile->Target = target;
    projectile->Damage = 12;
    projectile->explosion = &explosionTemplate;
    Frames(3);
    target->OnAttacked(1000);  // dies and goes at the end of this frame
    Frame();
    const vec3 at = shot->GetTransform().Position();
    Frame();
    // Either state will do: the shot may be gone already or only marked for removal.
    EXPECT_TRUE(!shot || shot->IsDestroyRequested());
    // Started at z = 10 and still far short of the target's 20, so the shot did not fly on to the
    // place where the target stood.
    EXPECT_LT(at.z, 12);
    EXPECT_FLOAT_EQ(bystander->health, 30);
    EXPECT_EQ(Count("TestExplosion(Clone)"), 1);
}

TEST_F(TurretFixture, AProjectileWithoutDamageIsAConfigurationFault) {
    engine::SceneObject* shot = engine.GetScene().Instantiate(bulletTemplate);
    (void)shot;
    Frame();
    EXPECT_TRUE(ErrorLogged("Damage should not be 0"));
}

}  // namespace
