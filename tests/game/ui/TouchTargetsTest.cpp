// Every control a finger must hit is large enough on a phone: the shipped HUD and every shipped
// panel template, opened together on the farm's interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/PlatformServices.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/TemplateLibrary.h"
#include "engine/WallClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Template.h"
#include "game/content/AnimalTemplates.h"
#include "game/content/GameSetup.h"
#include "game/ui/HudNames.h"
#include "game/ui/ScreenRects.h"

namespace oatvale {
namespace {

constexpr float kMinSide = 44;  // interface units at the 1280x720 reference

// The shipped farm at the 1280x720 reference, three frames in, in a data folder of its own.
class TouchTargetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("oatvale-touch-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::PlatformServices::Configure(dir_.string(), "en");
        engine::WallClock::Start(engine::WallClock::Mode::GameTime, engine::DateTime::FromParts(2026, 1, 1, 10, 0, 0));
        engine_ = std::make_unique<engine::Engine>(engine::Engine::Config{1, 1280, 720});
        GameSetup::Register(engine_->GetScene());
        engine_->GetScene().Build();
        for (int i = 0; i < 3; ++i) engine_->RunFrame(1.0 / 60);
    }
    void TearDown() override {
        GameSetup::Shutdown();
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(TouchTargetsTest, EveryShippedControlIsAtLeastAFingerWide) {
    engine::SceneObject* canvas = engine::Canvas::FindRoot(engine_->GetScene());
    ASSERT_NE(canvas, nullptr);
    // Every template that is a piece of interface, opened on the canvas as a panel would be.
    for (const auto& [name, t] : engine::TemplateLibrary::All()) {
        engine::SceneObject* o = engine_->GetScene().Instantiate(t, canvas);
        if (!o->GetComponent<engine::RectTransform>()) engine::Destroy(o);
    }
    engine_->RunFrame(1.0 / 60);

    std::vector<std::string> small, checked;
    for (engine::Selectable* control : canvas->GetComponentsInChildren<engine::Selectable>(true)) {
        const auto* rect = control->GetObject()->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        checked.push_back(control->GetObject()->Path());
        const engine::vec2 size = rect->Size();
        if (size.x < kMinSide || size.y < kMinSide)
            small.push_back(control->GetObject()->Path() + " " + std::to_string(static_cast<int>(size.x)) + "x" +
                            std::to_string(static_cast<int>(size.y)));
    }
    EXPECT_TRUE(small.empty()) << ::testing::PrintToString(small);
    // The walk reached the HUD and the panels.
    for (const char* path : {"Canvas/ConfirmButton", "Canvas/CancelButton", "Canvas/MuteToggle",
                             "Canvas/InventoryBuySellPanel(Clone)/PlusSign", "Canvas/LevelUpPanel(Clone)"})
        EXPECT_NE(std::find(checked.begin(), checked.end(), path), checked.end()) << path;
}

// The smaller side, in interface units, of the screen box a collider's world bounds cover.
float ScreenSide(const engine::SceneObject& o, const engine::Camera& camera, float unitsPerPixel) {
    const engine::Rect box = ScreenRects::OfVolume(o, camera);
    return std::min(box.width, box.height) * unitsPerPixel;
}

// A small animal and a ready bubble are tapped in the world, by the volume a tap's ray meets: at
// the default zoom each takes at least a finger on screen, on the shipped camera and templates.
TEST_F(TouchTargetsTest, AnimalsAndReadyBubblesAreAtLeastAFingerWideAtTheDefaultZoom) {
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const float unitsPerPixel = 1 / engine::Canvas::FindRoot(engine_->GetScene())->GetComponent<engine::Canvas>()->ScaleFactor();
    // Where the view's centre meets the ground.
    const engine::vec3 eye = camera->GetTransform().Position(), forward = camera->GetTransform().Forward();
    ASSERT_LT(forward.y, 0);
    const engine::vec3 ground = eye + forward * (-eye.y / forward.y);
    for (const char* name : {AnimalTemplates::kChicken, AnimalTemplates::kCow, HudNames::ProducibleReadyPanelTemplate}) {
        engine::SceneObject* o = engine_->GetScene().Instantiate(engine::TemplateLibrary::Get(name));
        o->GetTransform().SetPosition(ground);
        engine_->RunFrame(1.0 / 60);
        const auto colliders = o->GetComponentsInChildren<engine::Collider>(true);
        ASSERT_FALSE(colliders.empty()) << name;
        float side = 0;
        for (const engine::Collider* c : colliders) side = std::max(side, ScreenSide(*c->GetObject(), *camera, unitsPerPixel));
        EXPECT_GE(side, kMinSide) << name;
    }
}

}  // namespace
}  // namespace oatvale
