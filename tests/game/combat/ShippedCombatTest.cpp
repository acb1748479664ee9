// The battle with the shipped templates and tuning: every building's fighting parts, what a
// destroyed building looks like, the turret's range ring, and slimes finding their way round
// buildings over the navigation mesh.
#include "engine/Animator.h"
#include "engine/NavAgent.h"
#include "engine/NavMeshPlanner.h"
#include "engine/NavObstacle.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/AttackableStation.h"
#include "game/combat/BuildingRuins.h"
#include "game/combat/ScorchedLook.h"
#include "game/combat/SlimeTapController.h"
#include "game/combat/SlimeController.h"
#include "game/combat/TurretAttackable.h"
#include "game/combat/TurretController.h"
#include "game/content/CombatTemplates.h"
#include "game/content/CombatTuning.h"
#include "game/content/Models.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/economy/InventoryManager.h"
#include "game/production/BedController.h"
#include "tests/game/grid/GridFixture.h"

using namespace grid_test;

namespace {

// Plays whole battle scenes through a real scene graph and reads the outcome back from components,
// transforms and meshes. The set-up adds the inventory and item managers to the scene the grid
// fixture made and raises the player's level. A test then places buildings or instantiates slimes,
// acts on them with a hit, a tap or an animator flag, and runs frames so that the effect can show
// before it is checked. Expected numbers come from CombatTuning where it has them. The path
// planner is shared beyond a single test, so the tear-down clears it.
class ShippedCombatFixture : public GridFixture {
protected:
    void SetUp() override {
        oatvale::RegisterModels();
        GridFixture::SetUp();
        // The managers object comes from the base set-up, so it can only be looked up after that
        // has run.
        engine::SceneObject* managers = engine.GetScene().Find("Managers");
        managers->AddComponent<oatvale::InventoryManager>();
        managers->AddComponent<oatvale::ProducibleItemsManager>();
        // Level 41: every kind may be placed, turrets and many beds too.
        player->LoadPlayerProgress(oatvale::PlayerProgress{90000, 5000});
        Frame();
    }
    void TearDown() override {
        // The planner is set through a static call, so one installed by a test would still be in
        // use for the next. Clearing it does no harm to tests that installed none.
        engine::NavPathPlanner::Use(nullptr);
        GridFixture::TearDown();
    }
    // A place of its own for the i-th building of a test.
    static vec3 Spot(int i) { return {4.0f + 6.0f * float(i % 4), 0, 4.0f + 6.0f * float(i / 4)}; }
    // The strongest hue among a renderer's drawn colours (vertex times material), 0 for grey.
    static float MostColour(const engine::MeshRenderer& r) {
        const engine::Color m = r.GetMaterial().BaseColor();
        float most = 0;
        for (const engine::Vertex& v : r.mesh->vertices) {
            const float c[3] = {v.color.x * m.r, v.color.y * m.g, v.color.z * m.b};
            // The spread between the strongest and weakest channel measures hue: (0.8, 0.3, 0.2)
            // gives 0.6, while (0.5, 0.5, 0.5) gives 0. A mesh without vertices gives 0 as well.
            most = std::max(most, std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}));
        }
        return most;
    }
    // One child name serves all kinds here, stations as well as turrets, although the constant
    // belongs to TurretController.
    static engine::SceneObject* Smoke(engine::SceneObject* building) {
        return building->Find(oatvale::TurretController::kSmokeChildName);
    }
};

// Every kind a farm can hold (pig and sheep farms and the mill are never placed).
const DraggableItemType kEveryKind[] = {
    DraggableItemType::MainHouse,     DraggableItemType::Bed,          DraggableItemType::AppleTree,
    DraggableItemType::PearTree,      DraggableItemType::ChickenFarm,  DraggableItemType::CowFarm,
    DraggableItemType::DairyFactory,  DraggableItemType::FeedGenerator, DraggableItemType::Kitchen,
    DraggableItemType::DrinksFactory, DraggableItemType::Turret};

TEST_F(ShippedCombatFixture, EveryBuildingCanBeHitWithItsTunedHealthAndStandsInTheSlimesWay) {
    int i = 0;
    for (DraggableItemType type : kEveryKind) {
        SCOPED_TRACE(oatvale::ToString(type));
        // The index moves on with each kind, so the last of the eleven, i = 10, stands at x = 4 +
        // 6 * 2 = 16 and z = 4 + 6 * 2 = 16.
        engine::SceneObject* b = Placed(type, Spot(i++));
        Frame();
        const auto attackables = b->GetComponents<oatvale::Attackable>();
        // The lookup goes by the base type, so a turret carrying a plain station part beside its
        // TurretAttackable would fail here.
        ASSERT_EQ(attackables.size(), 1u);
        EXPECT_FLOAT_EQ(attackables[0]->health, oatvale::CombatTuning::BuildingHealth(type));
        EXPECT_FLOAT_EQ(attackables[0]->BaseHealth(), attackables[0]->health);
        EXPECT_NE(b->GetComponent<engine::NavObstacle>(), nullptr);
        ASSERT_NE(Smoke(b), nullptr);
        EXPECT_FALSE(Smoke(b)->ActiveSelf());
        if (type == DraggableItemType::Turret) {
            auto* turret = b->GetComponent<oatvale::TurretAttackable>();
            ASSERT_NE(turret, nullptr);
            EXPECT_TRUE(turret->turretHead && turret->muzzleMain);
            EXPECT_NE(turret->bullet, nullptr);
            EXPECT_NE(turret->muzzleFireEffect, nullptr);
            EXPECT_NE(b->GetComponent<oatvale::TurretController>()->attackRadiusQuad, nullptr);
        } else {
            EXPECT_NE(b->GetComponent<oatvale::AttackableStation>(), nullptr);
        }
        engine::Destroy(b);
        Frame();
    }
}

TEST_F(ShippedCombatFixture, EveryDestroyedBuildingShowsItUntilTheBattleEnds) {
    int i = 0;
    for (DraggableItemType type : kEveryKind) {
        SCOPED_TRACE(oatvale::ToString(type));
        engine::SceneObject* b = Placed(type, Spot(i++));
        Frame();
        auto* attackable = b->GetComponent<oatvale::Attackable>();
        engine::SpriteRenderer* firstSprite = b->GetComponentInChildren<engine::SpriteRenderer>(true);
        // Copied before the hit, because the same material is read again afterwards. A kind
        // without a sprite gets a default colour, which is never looked at: only the trees use
        // this value, after their sprite is known to exist.
        const engine::Color spriteBefore = firstSprite ? firstSprite->GetMaterial().BaseColor() : engine::Color{};
        // These kinds show destruction in their own way and are left out of the burnt grey check:
        // trees are judged by their sprite, beds by their material.
        const bool ownLook = type == DraggableItemType::Bed || type == DraggableItemType::AppleTree ||
                             type == DraggableItemType::PearTree;
        // Each renderer is kept with the mesh it had before the hit. Destruction swaps the
        // renderer's mesh, so without this handle there would be nothing to compare with after the
        // revival.
        std::vector<std::pair<engine::MeshRenderer*, engine::MeshRef>> meshes;
        for (engine::MeshRenderer* r : b->Find("Model")->GetComponentsInChildren<engine::MeshRenderer>(true))
            meshes.emplace_back(r, r->mesh);
        // The damage has to stay above every tuned building health, since the checks below expect
        // a single hit to destroy any kind.
        attackable->OnAttacked(1e6f);
        Frame();
        EXPECT_TRUE(Smoke(b)->ActiveSelf());
        if (type == DraggableItemType::AppleTree || type == DraggableItemType::PearTree) {
            // The tree greys its first sprite: the picture over its crown, unseen until now.
            ASSERT_NE(firstSprite, nullptr);
            EXPECT_EQ(firstSprite->GetObject()->Name(), "DestroyedLook");
            EXPECT_EQ(spriteBefore.a, 0);
            EXPECT_GT(firstSprite->GetMaterial().BaseColor().a, 0.3f);
        }
        if (!ownLook) {
            // Burnt grey: no colour left in any part of the model.
            ASSERT_FALSE(meshes.empty());
            for (auto& [r, original] : meshes) {
                EXPECT_NE(r->mesh, original);
                // A little tint is tolerated: (0.30, 0.28, 0.27) spreads by 0.03 and passes. The
                // material colour is multiplied in, so grey vertices under a coloured material
                // would still fail.
                EXPECT_LT(MostColour(*r), 0.05f);
            }
        }
        if (type == DraggableItemType::Bed) {
            auto* bed = b->GetComponent<oatvale::BedController>();
            ASSERT_TRUE(bed->destroyedMaterial);
            // The bed's first mesh renderer must use the controller's very own material, not just
            // one that looks alike.
            EXPECT_EQ(b->GetComponentInChildren<engine::MeshRenderer>()->material, bed->destroyedMaterial);
        }
        attackable->OnBattleEnd();
        Frame();
        EXPECT_FALSE(Smoke(b)->ActiveSelf());
        // Its own meshes back with the revival.
        for (auto& [r, original] : meshes) EXPECT_EQ(r->mesh, original);
        if (firstSprite && (type == DraggableItemType::AppleTree || type == DraggableItemType::PearTree))
            EXPECT_EQ(b->GetComponentInChildren<engine::SpriteRenderer>(true)->GetMaterial().BaseColor().a, 0);
        engine::Destroy(b);
        Frame();
    }
    // The message after << is only evaluated when the check fails, so back() is never called on an
    // empty list.
    EXPECT_TRUE(engine::Log::Errors().empty()) << engine::Log::Errors().back();
}

TEST_F(ShippedCombatFixture, TappingATurretShowsOneRangeRingAndATapElsewhereTakesItAway) {
    engine::SceneObject* turret = Placed(DraggableItemType::Turret, {11, 0, 11});
    Frame();
    auto* controller = turret->GetComponent<oatvale::TurretController>();
    const float radius = turret->GetComponent<oatvale::TurretAttackable>()->attackRadius;
    const vec3 on = turret->WorldBounds()->center;
    Down(on);
    Up(on);
    engine::SceneObject* ring = controller->SpawnedAttackRadiusQuad();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->Parent(), turret);
    // The scale is a diameter: a radius of 5 would need a scale of 10, and the drawn bounds, whose
    // extents are half sizes, would then give 5 again. The quad lies flat, which is why its local
    // y scale shows up as the extent along the world's z.
    EXPECT_FLOAT_EQ(ring->GetTransform().LocalScale().x, 2 * radius);
    EXPECT_FLOAT_EQ(ring->GetTransform().LocalScale().y, 2 * radius);
    // Drawn at the range on the ground.
    const engine::Bounds drawn = *ring->WorldBounds();
    EXPECT_NEAR(drawn.extents.x, radius, 0.05f);
    EXPECT_NEAR(drawn.extents.z, radius, 0.05f);
    Down(on);
    Up(on);
    EXPECT_EQ(controller->SpawnedAttackRadiusQuad(), ring);
    // Counting children by name catches a second ring that the controller no longer points to;
    // comparing the pointer alone would miss it.
    int rings = 0;
    for (const auto& child : turret->Children()) rings += child->Name() == "AttackRadiusQuad(Clone)" ? 1 : 0;
    EXPECT_EQ(rings, 1);

    // A touch on an interface widget leaves it; a tap on the farm takes it away.
    engine::SceneObject* widget = engine.GetScene().CreateObject("Widget");
    widget->SetLayer(engine::LayerMask::kInterface);
    // The provider reports the widget for every point of the screen, so the tap below counts as an
    // interface touch wherever it lands. Removing the provider makes the same tap reach the farm.
    // The lambda refers to a local variable, so it must not stay installed after the test.
    engine::InterfaceHitTest::SetProvider([&](vec2) { return std::vector<engine::SceneObject*>{widget}; });
    Down({25, 0, 25});
    Up({25, 0, 25});
    EXPECT_EQ(controller->SpawnedAttackRadiusQuad(), ring);
    engine::InterfaceHitTest::SetProvider(nullptr);
    Down({25, 0, 25});
    Up({25, 0, 25});
    Frame();
    EXPECT_EQ(controller->SpawnedAttackRadiusQuad(), nullptr);
}

TEST_F(ShippedCombatFixture, ASlimeBehindARowOfBedsGoesRoundThemToItsTarget) {
    engine::NavMeshPlanner::Settings ground;
    ground.areaMin = {-8, 0, -8};
    ground.areaMax = {38, 0, 38};
    // The slime's own radius goes into the mesh settings, so that the walkable ground is worked
    // out for a body of its size.
    ground.agentRadius = oatvale::CombatTuning::Slime().radius;
    engine::NavPathPlanner::Use(std::make_shared<engine::NavMeshPlanner>(ground));
    // A wall of eight beds from z = 6 to z = 22 at x = 12, the house beyond it.
    std::vector<engine::SceneObject*> row;
    // The beds stand at z = 7, 9 and so on up to 21. The slime and the house are both at z = 14,
    // so the straight line between them meets the row where the beds at 13 and 15 join, and the
    // only way on is round an end.
    for (int i = 0; i < 8; ++i) row.push_back(Placed(DraggableItemType::Bed, {12, 0, 7.0f + 2.0f * float(i)}));
    engine::SceneObject* house = Placed(DraggableItemType::MainHouse, {20, 0, 14});
    Frame();
    auto* houseHealth = house->GetComponent<oatvale::Attackable>();
    engine::SceneObject* slimeObject =
        engine.GetScene().Instantiate(oatvale::CombatTemplates::Slime(), {5, 0, 14}, engine::quat(1, 0, 0, 0));
    auto* slime = slimeObject->GetComponent<oatvale::SlimeController>();
    slime->SetTarget(houseHealth);
    bool throughABed = false;
    // Stops at the first damage to the house, or after 2400 frames, so a stuck slime fails the
    // checks below instead of looping for ever.
    for (int frame = 0; frame < 60 * 40 && houseHealth->health == houseHealth->BaseHealth(); ++frame) {
        Frame();
        const vec3 p = slimeObject->GetTransform().Position();
        for (engine::SceneObject* bed : row) {
            const engine::Bounds box = bed->GetComponent<engine::BoxCollider>()->Bounds_();
            // Tests the slime's position, not its whole body, against each bed's box seen from
            // above. Touching an edge does not count, and one frame inside is remembered to the
            // end.
            throughABed |= p.x > box.Min().x && p.x < box.Max().x && p.z > box.Min().z && p.z < box.Max().z;
        }
    }
    EXPECT_FALSE(throughABed);
    EXPECT_LT(houseHealth->health, houseHealth->BaseHealth()) << "the slime never reached the house";
    EXPECT_TRUE(slime->IsAttacking());
}

TEST_F(ShippedCombatFixture, SlimesClimbOverRuinsUntilTheBattleEndsRebuildsThem) {
    // The test keeps its own handle to the planner, so it can ask about the kitchen's spot
    // directly. Each question follows a frame, which gives the planner the chance to take in the
    // change.
    auto planner = std::make_shared<engine::NavMeshPlanner>(engine::NavMeshPlanner::Settings{});
    engine::NavPathPlanner::Use(planner);
    engine::SceneObject* kitchen = Placed(DraggableItemType::Kitchen, {15, 0, 15});
    Frame();
    EXPECT_FALSE(planner->IsWalkable({15, 0, 15}));
    auto* attackable = kitchen->GetComponent<oatvale::Attackable>();
    attackable->OnAttacked(1e6f);
    Frame();
    EXPECT_TRUE(kitchen->GetComponent<oatvale::BuildingRuins>()->Ruined());
    EXPECT_TRUE(planner->IsWalkable({15, 0, 15}));
    attackable->OnBattleEnd();
    Frame();
    EXPECT_FALSE(planner->IsWalkable({15, 0, 15}));
}

TEST_F(ShippedCombatFixture, TheShippedSlimeHopsWhileWalkingAndLungesWhenItHits) {
    engine::SceneObject* o = engine.GetScene().Instantiate(oatvale::CombatTemplates::Slime(), {5, 0, 5}, engine::quat(1, 0, 0, 0));
    auto* animator = o->GetComponent<engine::Animator>();
    engine::SceneObject* model = o->Find("Model");
    ASSERT_NE(model, nullptr);
    animator->SetBool(oatvale::Enemy::IsWalingBoolName, true);
    // Both start beyond any expected height, so the first frame replaces them.
    float lowest = 10, highest = -10;
    for (int i = 0; i < 60; ++i) {
        Frame();
        lowest = std::min(lowest, model->GetTransform().LocalPosition().y);
        highest = std::max(highest, model->GetTransform().LocalPosition().y);
    }
    EXPECT_LT(lowest, 0.05f);
    EXPECT_GT(highest, 0.2f);
    // Walking is switched off before the lunge, because the model must end at height 0 as well as
    // back at z = 0.
    animator->SetBool(oatvale::Enemy::IsWalingBoolName, false);
    animator->SetTrigger(oatvale::Enemy::AttackTriggerName);
    float furthest = 0;
    // These frames have to cover the way out and the way back, since the resting position is
    // checked straight after the loop.
    for (int i = 0; i < 30; ++i) {
        Frame();
        furthest = std::max(furthest, model->GetTransform().LocalPosition().z);
    }
    EXPECT_GT(furthest, 0.3f);
    // Back in place, standing still.
    EXPECT_NEAR(model->GetTransform().LocalPosition().z, 0, 1e-4);
    EXPECT_NEAR(model->GetTransform().LocalPosition().y, 0, 1e-4);
}

TEST_F(ShippedCombatFixture, ATapThrowsTheShippedSlimeBackLightsItUpAndDelaysItsNextHit) {
    engine::SceneObject* o = engine.GetScene().Instantiate(oatvale::CombatTemplates::Slime(), {5, 0, 5}, engine::quat(1, 0, 0, 0));
    Frame();
    auto* slime = o->GetComponent<oatvale::SlimeController>();
    engine::SceneObject* model = o->Find("Model");
    auto* body = model->GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_NE(body, nullptr);
    // Holds the unlit mesh, both to measure the glow against and to check at the end that the same
    // mesh is back.
    const engine::MeshRef own = body->mesh;
    const auto brightness = [](const engine::Mesh& mesh) {
        float sum = 0;
        for (const engine::Vertex& v : mesh.vertices) sum += v.color.x + v.color.y + v.color.z;
        return sum / float(mesh.vertices.size());
    };
    const oatvale::TapTuning& tap = oatvale::CombatTuning::Tap();
    // Without this, a tap that did nothing would pass the health check below.
    ASSERT_GT(tap.damage, 0);
    oatvale::SlimeTapController::Hit(*slime, tap);
    EXPECT_FLOAT_EQ(slime->health, oatvale::CombatTuning::Slime().health - tap.damage);
    EXPECT_LT(slime->TimeSinceLastHit(), 0) << "the next hit waits for the knock-back";
    Frame();
    // The brightness is the sum of three channels averaged over the vertices, so 0.3 means about
    // 0.1 more in each channel.
    EXPECT_GT(brightness(*body->mesh), brightness(*own) + 0.3f) << "the slime lights up";
    float furthestBack = 0;
    for (int i = 0; i < 60; ++i) {
        Frame();
        furthestBack = std::min(furthestBack, model->GetTransform().LocalPosition().z);
    }
    // Backwards is negative z, against the direction of the lunge. Half the tuned distance is
    // enough, as the model is only sampled once a frame.
    EXPECT_LT(furthestBack, -0.5f * tap.knockBack);
    EXPECT_NEAR(model->GetTransform().LocalPosition().z, 0, 1e-4);
    EXPECT_EQ(body->mesh, own);
}

TEST_F(ShippedCombatFixture, ATapHitsTheSlimeNearestItOnTheScreenWithinAFingersReach) {
    const oatvale::TapTuning& tap = oatvale::CombatTuning::Tap();
    // A finger's 44 interface units across, at least.
    EXPECT_GE(2 * tap.reach, 44);
    engine::Scene& scene = engine.GetScene();
    engine::SceneObject* a = scene.Instantiate(oatvale::CombatTemplates::Slime(), {5, 0, 5}, engine::quat(1, 0, 0, 0));
    engine::SceneObject* b = scene.Instantiate(oatvale::CombatTemplates::Slime(), {9, 0, 5}, engine::quat(1, 0, 0, 0));
    Frame();
    const std::vector<engine::Ref<engine::SceneObject>> wave{a, b};
    const auto centre = [&](engine::SceneObject* o) { return ScreenOf(o->WorldBounds()->center); };
    const float reach = oatvale::SlimeTapController::ReachPixels(tap);
    const vec2 pa = centre(a), pb = centre(b);
    // With the centres more than two reaches apart, no point is within reach of both slimes, so
    // each case has a single right answer.
    ASSERT_GT(glm::length(pb - pa), 2 * reach) << "the slimes should stand apart on the screen";
    struct Case {
        const char* name;
        vec2 at;
        engine::SceneObject* hit;
    };
    const Case cases[] = {
        {"on the first", pa, a},
        {"on the second", pb, b},
        {"just inside the reach", pa + vec2(reach * 0.95f, 0), a},
        {"just outside it", pa + vec2(0, reach * 1.05f), nullptr},
        {"nearer the second", pb - vec2(reach * 0.4f, 0), b},
    };
    for (const Case& c : cases) {
        oatvale::Enemy* hit = oatvale::SlimeTapController::SlimeAt(c.at, reach, wave);
        // A miss gives no enemy, which is turned into a null object to match the case that expects
        // none.
        EXPECT_EQ(hit ? hit->GetObject() : nullptr, c.hit) << c.name;
    }
}

TEST_F(ShippedCombatFixture, TheShippedSlimeIsAnEnemyOnItsOwnLayer) {
    // No frame runs in this test, so the values must already be right on a fresh instance. Speed
    // is read from the NavAgent, health and damage from the controller.
    engine::SceneObject* o = engine.GetScene().Instantiate(oatvale::CombatTemplates::Slime());
    const oatvale::EnemyTuning& t = oatvale::CombatTuning::Slime();
    auto* slime = o->GetComponent<oatvale::SlimeController>();
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(o->Tag(), oatvale::Enemy::kTag);
    EXPECT_EQ(o->Layer(), engine::LayerMask::NameToLayer(oatvale::CombatTemplates::kEnemyLayer));
    EXPECT_FLOAT_EQ(slime->health, t.health);
    EXPECT_FLOAT_EQ(slime->damage, t.damage);
    EXPECT_FLOAT_EQ(o->GetComponent<engine::NavAgent>()->speed, t.speed);
    EXPECT_NE(o->GetComponent<engine::Collider>(), nullptr);
}

}  // namespace
