/*
 * Builds small scenes in front of a fixed camera, collects them into a render list and inspects
 * the resulting opaque and blended draws. The tests cover which renderers are listed, in which
 * pass, in what order, and how sprites are oriented. The fixture owns engine, camera and list, and
 * a test calls Collect again after changing the scene, since the lists show the state at the last
 * collection.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

class RenderListTest : public ::testing::Test {
protected:
    RenderListTest() {
        SceneObject* cam = scene().CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 20, -20});
        // From (0, 20, -20) a pitch of 45° looks straight at the origin, so depth grows with z
        // along the ground.
        cam->GetTransform().SetEulerAngles({45, 0, 0});
        camera_ = cam->AddComponent<Camera>();
    }
    Scene& scene() { return engine_.GetScene(); }
    MeshRenderer* Add(const std::string& name, vec3 at, Color color) {
        SceneObject* o = scene().CreateObject(name);
        o->GetTransform().SetPosition(at);
        return o->AddComponent<MeshRenderer>(mesh_, color);
    }
    // Passes no view size, so nothing is culled; the culling test calls the list directly for that
    // reason.
    void Collect() {
        list_.Collect(scene(), camera_->ViewMatrix(), camera_->GetTransform().Rotation());
    }

    Engine engine_;
    Camera* camera_ = nullptr;
    MeshRef mesh_ = std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1}));
    RenderList list_;
};

TEST_F(RenderListTest, OpaqueAndBlendedDrawsAreSeparatedAndHiddenOnesLeftOut) {
    Add("Solid", {0, 0, 0}, {1, 0, 0, 1});
    Add("Glass", {0, 0, 2}, {1, 1, 1, 0.5f});
    Add("Invisible", {0, 0, 4}, {1, 1, 1, 0});
    Add("Switched off", {0, 0, 6}, {})->GetObject()->SetActive(false);
    Add("Disabled", {0, 0, 8}, {})->SetEnabled(false);
    MeshRenderer* soft = Add("Soft", {0, 0, 10}, {});
    // The colour stays as given; the flag alone is enough to send the draw to the blended pass.
    soft->GetMaterial().transparent = true;
    Add("No mesh", {0, 0, 12}, {})->mesh = nullptr;
    MeshRenderer* gone = Add("Destroyed", {0, 0, 14}, {});
    // No frame runs between this and Collect, so a destroyed object must be left out at once.
    scene().Destroy(gone->GetObject());

    Collect();
    ASSERT_EQ(list_.Opaque().size(), 1u);
    EXPECT_EQ(list_.Opaque()[0].material->BaseColor(), (Color{1, 0, 0, 1}));
    // Glass, for its alpha of 0.5, and Soft, for its flag. Invisible, with alpha 0, is in neither
    // list.
    ASSERT_EQ(list_.Blended().size(), 2u);

    // Setting "_Color" at run time moves a draw between the two passes.
    soft->GetMaterial().transparent = false;
    Collect();
    EXPECT_EQ(list_.Opaque().size(), 2u);
}

TEST_F(RenderListTest, OpaqueDrawsGoNearToFarWithTheGroundLast) {
    SceneObject* ground = scene().CreateObject("Ground");
    // By its centre the ground would sort between the boxes: depths are about 21 for Near, 28 for
    // the ground's centre and 35 for Far. Its far edge at z 40 lies about 57 deep, which puts it
    // last.
    ground->AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::Plane(80, 80)), Color{0, 1, 0, 1});
    Add("Far", {0, 0, 10}, {});
    Add("Near", {0, 0, -10}, {});
    Collect();
    ASSERT_EQ(list_.Opaque().size(), 3u);
    EXPECT_LT(list_.Opaque()[0].model[3].z, list_.Opaque()[1].model[3].z);
    EXPECT_EQ(list_.Opaque()[2].material->BaseColor(), (Color{0, 1, 0, 1})) << "the ground reaches farthest";
}

TEST_F(RenderListTest, BlendedDrawsGoBySortOrderThenFarToNear) {
    MeshRenderer* nearGlass = Add("Near", {0, 0, -5}, {1, 1, 1, 0.5f});
    MeshRenderer* farGlass = Add("Far", {0, 0, 10}, {1, 1, 1, 0.5f});
    // The nearest of the three, so by depth alone it would come last; its sort order of -10 must
    // outrank depth.
    MeshRenderer* shadow = Add("Shadow", {0, 0, -8}, {0, 0, 0, 0.3f});
    shadow->GetMaterial().sortOrder = -10;
    Collect();
    ASSERT_EQ(list_.Blended().size(), 3u);
    EXPECT_EQ(list_.Blended()[0].material, shadow->material.get());
    EXPECT_EQ(list_.Blended()[1].material, farGlass->material.get());
    EXPECT_EQ(list_.Blended()[2].material, nearGlass->material.get());
    EXPECT_GT(list_.Blended()[1].depth, list_.Blended()[2].depth);
}

TEST_F(RenderListTest, DrawsOutsideTheViewAreLeftOutWhenItsSizeIsGiven) {
    Add("In view", {0, 0, 0}, {});
    Add("Half in", {10.4f, 0, 0}, {});   // its left half lies in a 10-unit half width
    Add("Off to the right", {12, 0, 0}, {});
    // Lies exactly on the camera's axis, so neither half width nor half height excludes it, only
    // its being behind.
    Add("Behind the camera", {0, 40, -40}, {});
    // Half in spans x 9.9 to 10.9 and just crosses the half width of 10; the next box starts at
    // 11.5 and is left out.
    list_.Collect(scene(), camera_->ViewMatrix(), camera_->GetTransform().Rotation(), 10, 6);
    EXPECT_EQ(list_.Opaque().size(), 2u);
    Collect();
    EXPECT_EQ(list_.Opaque().size(), 4u) << "without a view size nothing is left out";
}

TEST_F(RenderListTest, SpritesFaceTheCameraOrLieFlat) {
    SceneObject* o = scene().CreateObject("Billboard");
    o->GetTransform().SetPosition({3, 1, 3});
    auto* facing = o->AddComponent<SpriteRenderer>();
    facing->size = {2, 1};
    facing->sprite = std::make_shared<Sprite>();
    SceneObject* f = scene().CreateObject("Mark");
    // Has no picture, yet still yields a draw, hence the two blended items.
    auto* flat = f->AddComponent<SpriteRenderer>();
    flat->facing = SpriteRenderer::Facing::Flat;
    Collect();
    ASSERT_EQ(list_.Blended().size(), 2u);
    for (const DrawItem& d : list_.Blended()) {
        // The quad's normal is its local y axis; a w of 0 keeps the model's translation out of the
        // direction.
        const vec3 normal = glm::normalize(vec3(d.model * vec4(0, 1, 0, 0)));
        if (d.material == facing->material.get()) {
            // The quad's face points back at the camera and its width runs along the screen.
            EXPECT_NEAR(glm::dot(normal, -camera_->GetTransform().Forward()), 1, 1e-4f);
            EXPECT_NEAR(glm::length(vec3(d.model * vec4(1, 0, 0, 0))), 2, 1e-4f);
            EXPECT_NEAR(glm::dot(glm::normalize(vec3(d.model * vec4(1, 0, 0, 0))), camera_->GetTransform().Right()), 1, 1e-4f);
            EXPECT_NEAR(d.model[3].x, 3, 1e-4f);
            EXPECT_EQ(d.texture, facing->sprite) << "the renderer's own picture";
        } else {
            EXPECT_NEAR(normal.y, 1, 1e-4f);
        }
    }
}

}  // namespace
