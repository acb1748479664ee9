// A live frame is drawn only when its key changes: every change a player could see must change it,
// and a frame that shows the same must not.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/render/FrameKey.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"

using namespace engine;

namespace {

// A small complete scene for one test: a camera looking down at a box, with a text and an image on
// top. Its parts are open fields, so a test can alter one of them and ask for the key again.
struct Frame {
    Frame() {
        SceneObject* cam = engine.GetScene().CreateObject("Main Camera");
        cam->GetTransform().SetPosition({0, 20, -20});
        cam->GetTransform().SetEulerAngles({45, 0, 0});
        camera = cam->AddComponent<Camera>();
        SceneObject* box = engine.GetScene().CreateObject("Box");
        renderer = box->AddComponent<MeshRenderer>(mesh, Color{0.8f, 0.2f, 0.2f, 1});
        // The box and the icon share one sprite, so raising its version touches both the 3D and
        // the 2D part of the frame.
        renderer->GetMaterial().texture = sprite;
        timer.kind = DrawCommand2D::Kind::Text;
        timer.rect = {10, 10, 200, 40};
        timer.text = "1h 59m 59s";
        icon.kind = DrawCommand2D::Kind::Image;
        icon.rect = {220, 10, 40, 40};
        icon.sprite = sprite;
    }
    // Gathers view, draws and widgets afresh from the current fields on each call, so a change
    // needs no announcement. The list and the key object live on between calls, which lets the
    // tests catch leftovers from an earlier frame.
    uint64_t Key() {
        FrameKey::View view{800, 480, true, camera->ViewMatrix(), camera->ProjectionMatrix(), camera->background};
        view.width = width;
        list.Collect(engine.GetScene(), view.view, camera->GetTransform().Rotation());
        DrawList2D ui;
        ui.Add(timer);
        ui.Add(icon);
        return key.Take(view, list, ui);
    }

    // Declared first and so destroyed last, after the lists and references below that were filled
    // from its scene.
    Engine engine;
    Camera* camera = nullptr;
    MeshRef mesh = std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1}));
    SpriteRef sprite = std::make_shared<Sprite>(Sprite{"wood", 1, 1, {200, 150, 90, 255}});
    MeshRenderer* renderer = nullptr;
    DrawCommand2D timer, icon;
    int width = 800;
    RenderList list;
    FrameKey key;
};

TEST(FrameKeyTest, TheSameFrameKeepsItsKey) {
    Frame f;
    const uint64_t first = f.Key();
    EXPECT_EQ(f.Key(), first);
    EXPECT_EQ(f.Key(), first);
}

TEST(FrameKeyTest, EveryVisibleChangeChangesTheKey) {
    // Steps are kept small, such as a move of 0.001 or one more pixel of width, so a key that
    // rounds too coarsely fails. Raising a version must change the key although the contents are
    // the same. The copied mesh and sprite have equal contents and an equal version, so the key
    // must also tell one object from another.
    const std::vector<std::pair<const char*, std::function<void(Frame&)>>> changes = {
        {"the camera moves", [](Frame& f) { f.camera->GetTransform().Translate({0.01f, 0, 0}); }},
        {"the camera zooms", [](Frame& f) { f.camera->orthographicSize *= 1.01f; }},
        {"the sky's colour", [](Frame& f) { f.camera->background.g -= 0.1f; }},
        {"the screen's size", [](Frame& f) { f.width = 801; }},
        {"a draw moves", [](Frame& f) { f.renderer->GetTransform().SetPosition({0, 0.001f, 0}); }},
        {"a draw turns", [](Frame& f) { f.renderer->GetTransform().SetEulerAngles({0, 1, 0}); }},
        {"a draw fades", [](Frame& f) { f.renderer->GetMaterial().SetColor(Material::kColor, {0.8f, 0.2f, 0.2f, 0.9f}); }},
        {"a draw's colour", [](Frame& f) { f.renderer->GetMaterial().SetColor(Material::kColor, {0.8f, 0.3f, 0.2f, 1}); }},
        {"a draw goes", [](Frame& f) { f.renderer->SetEnabled(false); }},
        {"a draw comes", [](Frame& f) { f.engine.GetScene().CreateObject("More")->AddComponent<MeshRenderer>(f.mesh, Color{}); }},
        {"the mesh is rebuilt", [](Frame& f) { ++f.mesh->version; }},
        {"another mesh", [](Frame& f) { f.renderer->mesh = std::make_shared<Mesh>(*f.mesh); }},
        {"the texture is repainted", [](Frame& f) { ++f.sprite->version; }},
        {"another texture of the same version",
         [](Frame& f) { f.renderer->GetMaterial().texture = f.icon.sprite = std::make_shared<Sprite>(*f.sprite); }},
        {"a timer's text ticks", [](Frame& f) { f.timer.text = "1h 59m 58s"; }},
        {"a text's colour", [](Frame& f) { f.timer.color.a = 0.5f; }},
        {"a text's size", [](Frame& f) { f.timer.fontSize += 1; }},
        {"a widget moves", [](Frame& f) { f.icon.rect.x += 0.5f; }},
        {"a widget's picture", [](Frame& f) { f.icon.sprite = nullptr; }},
        {"a clip", [](Frame& f) { f.icon.hasClip = true; }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // Built anew for each change, so that none adds to or hides another and the key before it
        // belongs to the untouched scene.
        Frame f;
        const uint64_t before = f.Key();
        change(f);
        const uint64_t after = f.Key();
        EXPECT_NE(after, before);
        // Taking the key again without a change must give the same value; a key that merely
        // counted calls would pass the check above and fail here.
        EXPECT_EQ(f.Key(), after);  // and then it stands
    }
}

}  // namespace
