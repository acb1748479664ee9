/*
 * Feeds collected draws to a static batch frame by frame and checks what is merged into ground
 * patches and what is left to be drawn live. Still parts enter patches, changed ones drop out
 * until they settle again, and a new view direction rebuilds the patches. Patch contents are
 * compared with hand-computed faces and colours, and a batch using several threads with one using
 * a single thread. The last test needs no scene: it checks how live draws are split into ordered
 * runs.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticBatch.h"

using namespace engine;

namespace {

// A camera looking straight down, so which faces it sees is plain: the tops.
class StaticBatchTest : public ::testing::Test {
protected:
    StaticBatchTest() {
        SceneObject* cam = scene().CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 30, 0});
        cam->GetTransform().SetEulerAngles({90, 0, 0});
        camera_ = cam->AddComponent<Camera>();
    }
    Scene& scene() { return engine_.GetScene(); }
    // Parts share box_ unless given a mesh of their own, so editing that mesh in place would touch
    // every part using it.
    MeshRenderer* Add(vec3 at, Color color, MeshRef mesh = nullptr) {
        SceneObject* o = scene().CreateObject("Part");
        o->GetTransform().SetPosition(at);
        return o->AddComponent<MeshRenderer>(mesh ? mesh : box_, color);
    }
    // The camera's view direction, downwards just for the fixture's starting pose; after a test
    // turns the camera it follows the new rotation.
    vec3 Down() const { return camera_->GetTransform().Rotation() * axis::Forward; }
    // One frame: collects and updates the batch.
    void Frame() {
        list_.Collect(scene(), camera_->ViewMatrix(), camera_->GetTransform().Rotation());
        batch_.Update(list_.Opaque(), list_.Blended(), Down(), live_, liveBlended_);
    }
    // Runs one frame more than kSettleFrames: the first may be the one that notices a change, and
    // the rest let the part count as still.
    void Settle() {
        for (int i = 0; i <= StaticBatch::kSettleFrames; ++i) Frame();
    }
    size_t Triangles() const {
        size_t n = 0;
        for (const auto& [key, p] : batch_.Patches()) n += p.indices.size() / 3;
        return n;
    }

    Engine engine_;
    Camera* camera_ = nullptr;
    MeshRef box_ = std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1}));
    RenderList list_;
    StaticBatch batch_;
    // Filled by Update with the draws that no patch took, opaque and blended apart.
    std::vector<DrawItem> live_, liveBlended_;
};

TEST_F(StaticBatchTest, TheFirstFrameMergesEverythingAndWhatMovesLeavesOnTheNext) {
    MeshRenderer* still = Add({1, 0, 1}, {1, 0, 0, 1});
    MeshRenderer* walker = Add({2, 0, 1}, {0, 1, 0, 1});
    // No settling needed: a batch's first update takes in parts it has never seen before, so that
    // a new scene isn't drawn piece by piece.
    Frame();
    EXPECT_TRUE(live_.empty());
    ASSERT_EQ(batch_.Patches().size(), 1u);
    EXPECT_EQ(batch_.Patches().begin()->second.members, 2);
    // Moves by 0.1 and stays on the same patch of ground, so it is the movement that takes it out,
    // not a change of patch.
    walker->GetTransform().SetPosition({2.1f, 0, 1});
    Frame();
    ASSERT_EQ(live_.size(), 1u);
    EXPECT_EQ(live_[0].source, walker);
    EXPECT_EQ(batch_.Patches().begin()->second.members, 1);
    (void)still;
}

TEST_F(StaticBatchTest, StillPartsJoinAPatchAndLeaveItWhenTheyChange) {
    // The scene has no parts yet, but this still uses up the first update; without it the parts
    // below would merge at once and never be live.
    Frame();  // the first frame, which takes everything at once, is behind
    MeshRenderer* a = Add({1, 0, 1}, {1, 0, 0, 1});
    Add({2, 0, 1}, {0, 1, 0, 1});
    Add({20, 0, 1}, {0, 0, 1, 1});  // another patch of the ground
    Frame();
    EXPECT_EQ(live_.size(), 3u) << "new parts are drawn live";
    EXPECT_TRUE(batch_.Patches().empty());
    Settle();
    EXPECT_TRUE(live_.empty());
    ASSERT_EQ(batch_.Patches().size(), 2u);
    // Adds up both patches, so it holds whichever comes first in the map.
    EXPECT_EQ(batch_.Patches().begin()->second.members + std::next(batch_.Patches().begin())->second.members, 3);
    const int64_t rebuilt = batch_.Rebuilds();
    Frame();
    EXPECT_EQ(batch_.Rebuilds(), rebuilt) << "nothing changed, nothing is built";

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The order matters, as each change builds on the last. "new mesh" gives the part a mesh of
    // its own before "mesh edited" raises the version; done on the shared box, that edit would
    // send all three parts live instead of one.
    const Change changes[] = {
        {"moved", [&] { a->GetTransform().SetPosition({1.5f, 0, 1}); }},
        {"recoloured", [&] { a->GetMaterial().SetColor(Material::kColor, {1, 1, 0, 1}); }},
        {"unlit", [&] { a->GetMaterial().lit = false; }},
        {"new mesh", [&] { a->mesh = std::make_shared<Mesh>(MeshBuilder::Box({1, 2, 1})); }},
        {"mesh edited", [&] { ++a->mesh->version; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const uint64_t patchId = batch_.Patches().begin()->second.id;
        const int64_t before = batch_.Rebuilds();
        c.apply();
        Frame();
        ASSERT_EQ(live_.size(), 1u);
        EXPECT_EQ(live_[0].source, a);
        // One rebuild takes the part out of its patch; the patch 20 units away must not be
        // touched.
        EXPECT_EQ(batch_.Rebuilds(), before + 1) << "only its own patch is built again";
        // Keeping the id shows that the patch was rebuilt in place, not dropped and made anew.
        EXPECT_EQ(batch_.Patches().begin()->second.id, patchId);
        EXPECT_EQ(batch_.Patches().begin()->second.members, 1);
        Settle();
        EXPECT_TRUE(live_.empty()) << "back in once still again";
    }

    // Switched off: out of its patch; the last one gone, the patch goes too.
    a->GetObject()->SetActive(false);
    Frame();
    EXPECT_EQ(batch_.Patches().begin()->second.members, 1);
    for (MeshRenderer* r : scene().FindComponentsOfType<MeshRenderer>()) r->GetObject()->SetActive(false);
    Frame();
    EXPECT_TRUE(batch_.Patches().empty());
}

TEST_F(StaticBatchTest, PatchesHoldOnlyTheFacesTheCameraSeesLitAsTheShadersLightThem) {
    MeshRenderer* r = Add({0, 0, 0}, {0.5f, 0.8f, 1, 1});
    Settle();
    ASSERT_EQ(batch_.Patches().size(), 1u);
    const StaticBatch::Patch& p = batch_.Patches().begin()->second;
    // Of a box seen from straight above only the top is left (its sides are edge-on).
    EXPECT_EQ(p.indices.size(), 6u);
    EXPECT_EQ(p.vertices.size(), 4u);
    const SceneLight light;
    // The top's normal points straight up, so every vertex of the patch has this one shade.
    const vec3 lit = vec3(0.5f, 0.8f, 1) * light.Shade({0, 1, 0});
    auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    // Red sits in the lowest byte and alpha in the highest, 255 for an opaque part.
    const uint32_t expected = byte(lit.x) | byte(lit.y) << 8 | byte(lit.z) << 16 | 255u << 24;
    for (const BatchVertex& v : p.vertices) {
        EXPECT_EQ(v.color, expected);
        EXPECT_FLOAT_EQ(v.position.y, 0.5f) << "in world space";
    }

    // Double-sided: a plane seen from below shows its back, lit from the other side.
    r->mesh = std::make_shared<Mesh>(MeshBuilder::Plane(2, 2));
    // Half a turn about x points the plane's normal at the ground, so the camera above sees its
    // back.
    r->GetTransform().SetEulerAngles({180, 0, 0});
    r->GetMaterial().doubleSided = true;
    Settle();
    const StaticBatch::Patch& flipped = batch_.Patches().begin()->second;
    ASSERT_EQ(flipped.indices.size(), 6u);
    // Shaded with the upward normal although the stored one points down: a back face has to be lit
    // by its flipped normal.
    const vec3 back = vec3(0.5f, 0.8f, 1) * light.Shade({0, 1, 0});
    EXPECT_EQ(flipped.vertices[0].color & 0xFF, byte(back.x)) << "the back faces up, towards the sky";
    r->GetMaterial().doubleSided = false;
    // Leaves the patch without triangles, and an empty patch is removed, so references into it
    // such as flipped are no longer valid here.
    Settle();
    EXPECT_TRUE(batch_.Patches().empty()) << "a one-sided face turned away leaves nothing to draw";
}

TEST_F(StaticBatchTest, ANewViewDirectionBuildsEveryPatchAgain) {
    Add({0, 0, 0}, {1, 1, 1, 1});
    Add({20, 0, 0}, {1, 1, 1, 1});
    Settle();
    // Two boxes, each showing its top of two triangles.
    EXPECT_EQ(Triangles(), 4u);
    const int64_t before = batch_.Rebuilds();
    camera_->GetTransform().SetEulerAngles({45, 30, 0});
    // One frame is enough: the parts haven't moved, so they stay merged while their patches pick
    // visible faces anew.
    Frame();
    // The boxes lie 20 units apart in two patches, and each is built once.
    EXPECT_EQ(batch_.Rebuilds(), before + 2);
    EXPECT_EQ(Triangles(), 2u * 3 * 2) << "three faces of each box turn to a slanted view";
}

// Many patches at once are built on several threads: the same patches, ids and all, as one
// thread builds, on the first frame and again for a new view direction.
TEST_F(StaticBatchTest, PatchesBuiltOnSeveralThreadsAreThoseOneThreadBuilds) {
    const MeshRef ball = std::make_shared<Mesh>(MeshBuilder::Sphere(0.6f, 6, 8));
    for (int x = 0; x < 8; ++x)
        for (int z = 0; z < 6; ++z) {
            const float hue = float(x * 6 + z) / 48;
            // A box and a ball go into each of the 8 by 6 patches, with colours that vary by patch
            // so that swapped results would show.
            Add({x * StaticBatch::kPatchSize + 1, 0, z * StaticBatch::kPatchSize + 2}, {hue, 1 - hue, 0.5f, 1});
            Add({x * StaticBatch::kPatchSize + 3, 0.5f, z * StaticBatch::kPatchSize + 4}, {1, hue, 0.2f, 1}, ball);
        }
    // The second argument is the number of threads. Both batches get the same collected lists, so
    // any difference comes from how the work is shared out.
    StaticBatch serial({}, 1), parallel({}, 4);
    // The asserts in here return from the lambda alone, so after a failed one the test itself
    // carries on.
    auto same = [&] {
        ASSERT_EQ(serial.Patches().size(), parallel.Patches().size());
        auto other = parallel.Patches().begin();
        for (const auto& [key, a] : serial.Patches()) {
            // Both maps are walked in step, so this also checks that their order agrees.
            ASSERT_TRUE(key == other->first);
            const StaticBatch::Patch& b = (other++)->second;
            // Ids have to be given out in a fixed order, whichever thread finishes first.
            EXPECT_EQ(a.id, b.id);
            EXPECT_EQ(a.version, b.version);
            EXPECT_EQ(a.members, b.members);
            EXPECT_EQ(a.indices, b.indices);
            ASSERT_EQ(a.vertices.size(), b.vertices.size());
            for (size_t i = 0; i < a.vertices.size(); ++i) {
                EXPECT_EQ(a.vertices[i].position, b.vertices[i].position);
                EXPECT_EQ(a.vertices[i].color, b.vertices[i].color);
                EXPECT_EQ(a.vertices[i].uv, b.vertices[i].uv);
            }
            EXPECT_EQ(a.bounds.center, b.bounds.center);
            EXPECT_EQ(a.bounds.extents, b.bounds.extents);
        }
    };
    // The second batch has its own output lists, so it doesn't overwrite those of the first.
    std::vector<DrawItem> live, liveBlended;
    auto frame = [&] {
        list_.Collect(scene(), camera_->ViewMatrix(), camera_->GetTransform().Rotation());
        serial.Update(list_.Opaque(), list_.Blended(), Down(), live_, liveBlended_);
        parallel.Update(list_.Opaque(), list_.Blended(), Down(), live, liveBlended);
    };
    frame();
    ASSERT_EQ(serial.Patches().size(), 48u);
    same();
    camera_->GetTransform().SetEulerAngles({45, 30, 0});
    frame();
    // 48 patches on the first frame and the same 48 again after the turn.
    EXPECT_EQ(parallel.Rebuilds(), 96);
    same();
}

TEST_F(StaticBatchTest, OnlyTexturedBlendedPartsMergeAndNeverThoseDrawnOnTop) {
    auto sprite = std::make_shared<Sprite>();
    sprite->width = sprite->height = 1;
    sprite->rgba = {0, 0, 0, 255};
    auto shadow = [&](vec3 at, int order) {
        SceneObject* o = scene().CreateObject("Shadow");
        o->GetTransform().SetPosition(at);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = sprite;
        s->facing = SpriteRenderer::Facing::Flat;
        s->GetMaterial().lit = false;
        s->GetMaterial().sortOrder = order;
        s->GetMaterial().SetColor(Material::kColor, {0, 0, 0, 0.4f});
        return s;
    };
    shadow({0, 0, 0}, -10);
    shadow({1, 0, 0}, -10);
    shadow({2, 0, 0}, 5);
    // Blended but without a texture, so it remains in liveBlended_.
    Add({3, 0, 0}, {0, 0, 1, 0.5f});                            // glass: blended, untextured
    // Its colour is opaque, so it is the one draw left in live_, even though it is as still as the
    // others.
    Add({4, 0, 0}, {1, 1, 1, 1})->GetMaterial().onTop = true;   // a bubble over everything
    Settle();
    EXPECT_EQ(live_.size(), 1u);
    EXPECT_EQ(liveBlended_.size(), 1u);
    // The three shadows lie close together and share a picture, but merging across orders -10 and
    // 5 would lose their place among other blended draws.
    ASSERT_EQ(batch_.Patches().size(), 2u) << "one per sort order";
    for (const auto& [key, p] : batch_.Patches()) {
        EXPECT_TRUE(p.blended);
        EXPECT_EQ(p.texture, sprite);
        EXPECT_EQ(p.members, p.sortOrder == -10 ? 2 : 1);
        // 0.4 * 255 = 102, read from the top byte.
        EXPECT_EQ(p.vertices[0].color >> 24, 102u) << "the colour's alpha is kept";
    }
}

// Moving draws are merged in runs that keep their order: a run ends where the texture changes
// or at a draw on top, which stays single; draws out of view neither join nor break a run.
TEST(StaticBatchLiveRunsTest, RunsKeepTheOrderAndBreakAtTexturesAndDrawsOnTop) {
    // The draw items point at this mesh and these materials, so they must outlive the lists built
    // below.
    const Mesh mesh = MeshBuilder::Box({1, 1, 1});
    Material plain, onTop;
    onTop.onTop = true;
    const SpriteRef shadow = std::make_shared<Sprite>(), puff = std::make_shared<Sprite>();
    // p: plain, s / f: textured (two pictures), t: on top, lower case out of view.
    auto items = [&](const std::string& kinds) {
        std::vector<DrawItem> out;
        for (char k : kinds) {
            DrawItem d;
            d.mesh = &mesh;
            d.material = std::tolower(k) == 't' ? &onTop : &plain;
            if (std::tolower(k) == 's') d.texture = shadow;
            if (std::tolower(k) == 'f') d.texture = puff;
            // Upper case means in view; the letter's kind is read without regard to case, so a
            // hidden draw still has its texture or material.
            d.inView = std::isupper(k);
            out.push_back(d);
        }
        return out;
    };
    // Each run as "begin-end" with "m" when merged.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"PPP", "0-3m"},
        {"PPSSP", "0-2m 2-4m 4-5m"},
        {"PTP", "0-1m 1-2 2-3m"},
        {"PTTP", "0-1m 1-2 2-3 3-4m"},
        {"PpP", "0-3m"},
        {"PsP", "0-3m"},
        {"pP", "0-2m"},
        {"Pp", "0-2m"},
        {"pp", ""},
        {"SFS", "0-1m 1-2m 2-3m"},
        {"Tp", "0-2"},
    };
    // In "PPSSP" the last P can't rejoin the first two, as it would then be drawn before the S
    // pair. In "PsP" the hidden s lies inside the run and its texture is ignored, giving 0-3. In
    // "Tp" the run extends over the hidden draw to 2 but stays unmerged.
    for (const auto& [kinds, expected] : cases) {
        const std::vector<DrawItem> list = items(kinds);
        std::string got;
        // The end is one past the last draw, so in "PTP" the run 1-2 holds just the T.
        for (const StaticBatch::Run& r : StaticBatch::LiveRuns(list))
            got += (got.empty() ? "" : " ") + std::to_string(r.begin) + "-" + std::to_string(r.end) + (r.merged ? "m" : "");
        EXPECT_EQ(got, expected) << kinds;
    }
}

}  // namespace
