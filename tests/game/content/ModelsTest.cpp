/*
 * Instantiates the registered models and checks what the game relies on: size and footprint, named
 * parts, materials, the life of effects, and the item icons. Nothing is drawn; the tests read
 * world bounds, child objects and raw icon pixels. The fixture registers the models before each
 * test, Make turns a name into an object in the fixture's scene, and DrawnBounds joins the boxes
 * of its renderers into the one that the footprint and terrain tests measure.
 */
#include <gtest/gtest.h>

#include <set>

#include "RenderShowcase.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/TemplateLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/ItemIcons.h"
#include "game/content/ModelNames.h"
#include "game/content/Models.h"
#include "game/core/ProducibleItemType.h"

using namespace engine;
namespace m = oatvale::models;

namespace {

class ModelsTest : public ::testing::Test {
protected:
    // Has to come before Make, which looks templates up by name. It runs once per test, so
    // registering the same models repeatedly must work.
    void SetUp() override { oatvale::RegisterModels(); }
    SceneObject* Make(const std::string& name) { return engine_.GetScene().Instantiate(TemplateLibrary::Get(name)); }
    // Everything drawn in the model's tree, shadows included.
    static std::optional<Bounds> DrawnBounds(const SceneObject& o) {
        // Stays empty when nothing in the tree has bounds, which callers must check before reading
        // it.
        std::optional<Bounds> all;
        auto add = [&](const std::optional<Bounds>& b) {
            if (!b) return;
            // The first box is taken over as it is. Starting from a default box instead could pull
            // a point into the result that no renderer covers.
            if (all) all->Encapsulate(*b);
            else all = b;
        };
        for (auto* r : o.GetComponentsInChildren<MeshRenderer>()) add(r->WorldBounds());
        for (auto* s : o.GetComponentsInChildren<SpriteRenderer>()) add(s->WorldBounds());
        return all;
    }
    Engine engine_;
};

TEST_F(ModelsTest, EveryModelStandsOnItsFootprintWithoutColliders) {
    struct Footprint {
        std::vector<std::string> names;
        float half;  // half the footprint's side in world units
    };
    // A half of 2 stands for a footprint of 4 by 4 units, 1 for 2 by 2 and 0.5 for 1 by 1.
    std::vector<Footprint> footprints = {
        {{m::MainHouse, m::ChickenFarm, m::CowFarm, m::FeedGenerator, m::Kitchen, m::DrinksFactory, m::DairyFactory}, 2},
        {{m::Bed, m::AppleTree, m::PearTree, m::Turret}, 1},
    };
    Footprint crops{{}, 1};
    for (const std::string& name : rendertest::AllModelNames())
        if (name.find("_Stage") != std::string::npos || name.find("_Ripe") != std::string::npos) crops.names.push_back(name);
    // Four crops with three stages and a ripe form each. Without this check, renamed models would
    // drop out of the group unnoticed and go unmeasured.
    ASSERT_EQ(crops.names.size(), 16u);
    footprints.push_back(crops);
    footprints.push_back({{m::Chicken, m::ChickenSleeping, m::Apple, m::Pear, m::Slime, m::DecorationFlower}, 0.5f});
    footprints.push_back({{m::Cow, m::CowSleeping, m::DecorationRock, m::DecorationBush, m::DecorationFir}, 1});

    for (const Footprint& f : footprints)
        for (const std::string& name : f.names) {
            SCOPED_TRACE(name);
            SceneObject* o = Make(name);
            const auto b = DrawnBounds(*o);
            ASSERT_TRUE(b);
            // The limits are measured from the origin, so the model has to be left where Make puts
            // it. With a half of 2, x and z may run from -2.001 to 2.001.
            EXPECT_GE(b->Min().x, -f.half - 1e-3f);
            EXPECT_LE(b->Max().x, f.half + 1e-3f);
            EXPECT_GE(b->Min().z, -f.half - 1e-3f);
            EXPECT_LE(b->Max().z, f.half + 1e-3f);
            EXPECT_GE(b->Min().y, -1e-3f) << "nothing below the ground";
            EXPECT_LE(b->Min().y, 0.25f) << "origin on the ground (crops start on the bed's soil)";
            EXPECT_GT(b->Size().y, 0.05f);
            // Footprints are for the building templates' own box colliders.
            EXPECT_TRUE(o->GetComponentsInChildren<Collider>(true).empty());
            // Small and big things alike are at least a tenth of their footprint.
            EXPECT_GT(std::max(b->Size().x, b->Size().z), f.half * 0.2f);
        }
}

TEST_F(ModelsTest, TerrainCoversTheGridWithRoomAround) {
    SceneObject* terrain = Make(m::Terrain);
    terrain->GetTransform().SetPosition({15, 0, 15});
    const auto b = DrawnBounds(*terrain);
    ASSERT_TRUE(b);
    // With the centre at 15, these limits ask for at least 35 units of ground on each side: 15 -
    // 35 = -20 and 15 + 35 = 50.
    EXPECT_LE(b->Min().x, -20);
    EXPECT_GE(b->Max().x, 50);
    EXPECT_LE(b->Min().z, -20);
    EXPECT_GE(b->Max().z, 50);
    EXPECT_NEAR(b->Max().y, 0, 1e-3f) << "the ground is at y = 0";
}

TEST_F(ModelsTest, NamedPartsAreWhereTheGameLooksForThem) {
    for (const char* tree : {m::AppleTree, m::PearTree}) {
        SCOPED_TRACE(tree);
        SceneObject* o = Make(tree);
        SceneObject* fruit = o->Find(m::TreeFruitChild);
        ASSERT_TRUE(fruit);
        ASSERT_TRUE(fruit->GetComponent<MeshRenderer>());
        EXPECT_GT(fruit->GetComponent<MeshRenderer>()->WorldBounds()->Min().y, 0.5f) << "fruit hangs in the crown";
    }

    SceneObject* turret = Make(m::Turret);
    SceneObject* base = turret->Find(m::TurretBaseChild);
    SceneObject* head = turret->Find(m::TurretHeadChild);
    SceneObject* muzzle = turret->Find(m::TurretMuzzleChild);
    ASSERT_TRUE(base && head && muzzle);
    EXPECT_TRUE(base->GetComponent<MeshRenderer>());
    EXPECT_TRUE(head->GetComponent<MeshRenderer>());
    // The muzzle must hang below the head and not beside it, or it would stay behind when the head
    // turns to aim.
    EXPECT_EQ(muzzle->Parent(), head);
    // The muzzle is at the barrel's tip: in front of the head, at the end of its drawn mesh.
    const Bounds headBounds = *head->GetComponent<MeshRenderer>()->WorldBounds();
    EXPECT_NEAR(muzzle->GetTransform().Position().z, headBounds.Max().z, 0.1f);
    EXPECT_GT(muzzle->GetTransform().Position().y, headBounds.Min().y);
    // Turning the head about y swings the muzzle round with it.
    head->GetTransform().SetLocalEulerAngles({0, 90, 0});
    // A quarter turn about y carries +z over to +x, so a tip at z = 1 would land at x = 1, z = 0.
    // The limit also demands a barrel that reaches more than 0.8 from the pivot.
    EXPECT_GT(muzzle->GetTransform().Position().x, 0.8f);
    EXPECT_NEAR(muzzle->GetTransform().Position().z, 0, 1e-3f);
}

TEST_F(ModelsTest, MarkerColourIsSetPerInstanceAndBlended) {
    SceneObject* a = Make(m::PlacementMarker);
    SceneObject* b = Make(m::PlacementMarker);
    auto* ra = a->GetComponent<MeshRenderer>();
    auto* rb = b->GetComponent<MeshRenderer>();
    ASSERT_TRUE(ra && rb);
    const Color red{0.9f, 0.2f, 0.2f, 0.5f};
    ra->GetMaterial().SetColor(Material::kColor, red);
    EXPECT_EQ(ra->GetMaterial().GetColor("_Color"), red);
    // The second marker must keep its own colour, otherwise tinting one would tint every marker in
    // the scene.
    EXPECT_NE(rb->GetMaterial().GetColor("_Color"), red);
    EXPECT_TRUE(ra->GetMaterial().IsBlended());
    // Measured at scale 1. Scaled to a footprint of 2 it becomes 2.6 wide and stands out by 0.3 on
    // each side.
    EXPECT_NEAR(ra->WorldBounds()->Size().x, 1.3f, 1e-3f);  // wider than the footprint it is scaled to
    EXPECT_LT(ra->WorldBounds()->Size().y, 0.01f) << "flat on the ground";
    SceneObject* ring = Make(m::RangeRing);
    // Extents are half sizes, so the ring has a radius of 1 and its scale is directly the radius
    // it shows: a scale of 5 gives a ring of radius 5.
    EXPECT_NEAR(ring->GetComponent<MeshRenderer>()->WorldBounds()->extents.x, 1, 1e-2f);
}

TEST_F(ModelsTest, EffectsPlayOnceAndGoAway) {
    for (const char* name : {m::MuzzleFlash, m::Explosion, m::Smoke}) {
        SCOPED_TRACE(name);
        // The effect removes itself while the frames run; the Ref then turns false, which ends the
        // loop below and is what the last check reads.
        Ref<SceneObject> o(Make(name));
        ASSERT_TRUE(o->GetComponent<ParticleEffect>());
        engine_.RunFrame(1.0f / 60);
        EXPECT_GT(o->GetComponentsInChildren<MeshRenderer>().size(), 3u);
        // 240 frames of 1/60 second are the four seconds allowed.
        for (int i = 0; i < 240 && o; ++i) engine_.RunFrame(1.0f / 60);
        EXPECT_FALSE(o) << "gone within four seconds";
    }
}

TEST_F(ModelsTest, EveryItemHasItsOwnIcon) {
    // Holds whole pixel buffers, so two identical icons collapse into one entry and the final
    // count falls short.
    std::set<std::vector<uint8_t>> pictures;
    for (std::string_view item : oatvale::kProducibleItemTypeNames) {
        SCOPED_TRACE(std::string(item));
        const SpriteRef icon = SpriteLibrary::Find(m::IconPrefix + std::string(item));
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->name, "Icon_" + std::string(item));
        ASSERT_EQ(icon->width, oatvale::ItemIcons::kSize);
        ASSERT_EQ(icon->height, oatvale::ItemIcons::kSize);
        size_t opaque = 0;
        std::set<uint32_t> colours;
        for (size_t i = 0; i < icon->rgba.size(); i += 4)
            if (icon->rgba[i + 3] > 200) {
                ++opaque;
                // Packs red, green and blue into one number, so {1, 2, 3} becomes 0x010203. Pixels
                // with an alpha of 200 or less are skipped, which keeps soft edges from passing as
                // extra shades.
                colours.insert(uint32_t(icon->rgba[i]) << 16 | uint32_t(icon->rgba[i + 1]) << 8 | icon->rgba[i + 2]);
            }
        EXPECT_GT(opaque, 128u * 128u / 8) << "the item fills a good part of the icon";
        EXPECT_GT(colours.size(), 20u) << "shaded, not a flat blot";
        EXPECT_EQ(icon->rgba[3], 0) << "transparent corner";
        pictures.insert(icon->rgba);
    }
    EXPECT_EQ(pictures.size(), oatvale::kProducibleItemTypeNames.size()) << "no two icons alike";
    // A name without a picture must give an empty result, not a blank icon.
    EXPECT_FALSE(oatvale::ItemIcons::Paint("Gold"));
    EXPECT_TRUE(SpriteLibrary::Find(m::SoftShadowSprite));
}

}  // namespace
