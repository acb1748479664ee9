// Draws for real through the offscreen GLES3 renderer (EGL, software rasteriser is fine). Where
// EGL has no display of its own, the test runs again inside a virtual X display.
#ifdef OATVALE_HAS_WINDOW
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "RenderShowcase.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/TemplateLibrary.h"
#include "engine/render/InterfaceDrawSource.h"
#include "engine/render/ModelPreview.h"
#include "engine/render/StaticBatch.h"
#include "game/content/ModelNames.h"
#include "game/content/Models.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/PngFile.h"
#include "scenario/GameProcess.h"

namespace fs = std::filesystem;

namespace {

class ModelShowcaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        oatvale::RegisterModels();
        fs::create_directories(OATVALE_TEST_TMP);
        renderer_ = std::make_unique<platform::OffscreenRenderer>();
        if (renderer_->Start()) return;
        const char* kInside = "OATVALE_TEST_UNDER_XVFB";
        if (std::getenv(kInside) || !fs::exists("/usr/bin/xvfb-run"))
            GTEST_SKIP() << "neither EGL nor a virtual display here: " << renderer_->Error();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string self = fs::read_symlink("/proc/self/exe").string();
        const auto r = scenario::Run("/usr/bin/xvfb-run",
                                     {"-a", "-s", "-screen 0 1280x720x24", "env", std::string(kInside) + "=1", self,
                                      std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name()});
        if (r.stdoutText.find("[  SKIPPED ]") != std::string::npos) GTEST_SKIP() << "no EGL under the virtual display either";
        rerunOk_ = r.exitCode == 0 && r.stdoutText.find("[  PASSED  ] 1 test") != std::string::npos;
        ASSERT_TRUE(rerunOk_) << r.stdoutText << r.stderrText;  // passed there: the body has nothing left to do
    }
    void TearDown() override { engine::InterfaceDrawSource::SetProvider(nullptr); }

    std::unique_ptr<platform::OffscreenRenderer> renderer_;
    bool rerunOk_ = false;
};

const uint8_t kSky[3] = {140, 199, 237};  // the camera's default background

TEST_F(ModelShowcaseTest, ShowcaseOfEveryModelIsAColourfulPictureWithItsInterface) {
    if (rerunOk_) return;
    engine::Engine engine(engine::Engine::Config{7, 1280, 720});
    rendertest::BuildShowcase(engine.GetScene());
    engine::InterfaceDrawSource::SetProvider(
        [](engine::Scene&, engine::DrawList2D& out) { rendertest::FillDemoInterface(out, 1280, 720); });
    for (int i = 0; i < 3; ++i) engine.RunFrame(1.0f / 30);  // effects spawn their particles
    renderer_->Render(engine.GetScene());

    const std::string path = (fs::path(OATVALE_TEST_TMP) / "showcase.png").string();
    std::string error;
    ASSERT_TRUE(renderer_->Screenshot(path, error)) << error;
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(platform::PngFile::Read(path, w, h, rgba, error)) << error;
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    const auto stats = rendertest::Measure(rgba, kSky);
    EXPECT_GT(stats.changedPixels, stats.pixels * 9 / 10) << "the terrain should fill the view";
    EXPECT_GT(stats.distinctColors, 2000u) << "lit, anti-aliased models in many colours";

    // At phone zoom over the buildings, the details still come in many colours.
    engine::Camera::Main()->orthographicSize = 6;
    engine.GetScene().Find("CameraRig")->GetTransform().SetPosition({12, 0, 21});
    renderer_->Render(engine.GetScene());
    const std::string close = (fs::path(OATVALE_TEST_TMP) / "showcase-close.png").string();
    ASSERT_TRUE(renderer_->Screenshot(close, error)) << error;
    std::vector<uint8_t> closeUp;
    ASSERT_TRUE(platform::PngFile::Read(close, w, h, closeUp, error)) << error;
    EXPECT_GT(rendertest::Measure(closeUp, kSky).distinctColors, 2000u);

    // The interface is painted over the world: the coins panel's dark fill at the top-left.
    const size_t inPanel = (size_t(64) * 1280 + 220) * 4;  // row 64 from the top, right of the text
    EXPECT_LT(int(rgba[inPanel]) + rgba[inPanel + 1] + rgba[inPanel + 2], 3 * 110);
}

TEST_F(ModelShowcaseTest, ModelPictureShowsTheModelOverTheChosenBackground) {
    if (rerunOk_) return;
    ASSERT_TRUE(engine::ModelPreview::HasBackend());
    engine::Engine engine;
    const engine::Color background{0.1f, 0.2f, 0.9f, 1};
    const uint8_t bg[3] = {26, 51, 230};
    for (const char* name : {oatvale::models::MainHouse, oatvale::models::Turret, oatvale::models::Chicken}) {
        SCOPED_TRACE(name);
        engine::SpriteRef s = engine::ModelPreview::Render(engine::TemplateLibrary::Get(name), background);
        ASSERT_TRUE(s);
        ASSERT_EQ(s->width, 150);
        ASSERT_EQ(s->height, 150);
        const auto stats = rendertest::Measure(s->rgba, bg);
        EXPECT_GT(stats.changedPixels, stats.pixels / 5) << "the model fills a good part of the picture";
        EXPECT_LT(stats.changedPixels, stats.pixels * 9 / 10) << "with background around it";
        // The corners stay background.
        EXPECT_EQ(s->rgba[0], bg[0]);
        EXPECT_EQ(s->rgba[2], bg[2]);
    }
    // Every model that is not a particle effect shows something; all of them on one sheet.
    const int columns = 9;
    const auto& names = rendertest::AllModelNames();
    const int rows = int((names.size() + columns - 1) / columns);
    std::vector<uint8_t> sheet(size_t(columns) * 150 * size_t(rows) * 150 * 4, 0);
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        engine::SpriteRef s = engine::ModelPreview::Render(engine::TemplateLibrary::Get(names[i]), background);
        const bool effect = names[i] == oatvale::models::MuzzleFlash || names[i] == oatvale::models::Explosion ||
                            names[i] == oatvale::models::Smoke;
        if (!effect) EXPECT_GT(rendertest::Measure(s->rgba, bg).changedPixels, 500u);
        const size_t ox = (i % columns) * 150, oy = (i / columns) * 150;
        for (size_t y = 0; y < 150; ++y)
            std::copy_n(&s->rgba[y * 150 * 4], 150 * 4, &sheet[((oy + y) * size_t(columns) * 150 + ox) * 4]);
    }
    std::string error;
    EXPECT_TRUE(platform::PngFile::Write((fs::path(OATVALE_TEST_TMP) / "models.png").string(), columns * 150,
                                         rows * 150, sheet, error))
        << error;
    // Fitted to its bounds, the picture of the house is centred.
    engine::SpriteRef house = engine::ModelPreview::Render(engine::TemplateLibrary::Get(oatvale::models::MainHouse), background);
    size_t left = 0, right = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 150; ++x) {
            const uint8_t* p = &house->rgba[(size_t(y) * 150 + size_t(x)) * 4];
            if (std::abs(int(p[2]) - bg[2]) > 12) (x < 75 ? left : right)++;
        }
    EXPECT_NEAR(double(left) / double(left + right), 0.5, 0.12);
}

// Every model, still and moving, under a camera that pans along the ground: frames that reuse the
// kept still picture, and filter edges again only where it changed, look like frames drawn whole.
// A few pixels may round the other way (edges through pixel centres, faces flush with each
// other), nowhere a missing or stale part.
TEST_F(ModelShowcaseTest, PanningOverEveryModelLooksLikeDrawingEachFrameWhole) {
    if (rerunOk_) return;
    engine::Engine engine(engine::Engine::Config{7, 480, 300});
    rendertest::BuildShowcase(engine.GetScene(), 9);
    engine::Transform& rig = engine.GetScene().Find("CameraRig")->GetTransform();
    platform::GlRenderer& gl = *renderer_->Gl();
    auto frame = [&] {
        engine.RunFrame(1.0f / 60);  // effects and animals keep moving: live draws over the picture
        renderer_->Render(engine.GetScene());
    };
    for (int i = 0; i <= engine::StaticBatch::kSettleFrames + 1; ++i) frame();
    const int64_t scrolled = gl.ScrolledFrames(), partly = gl.PartlyFilteredFrames();
    for (const engine::vec3 pan : {engine::vec3(0.11f, 0, 0.05f), engine::vec3(-0.04f, 0, 0.13f)}) {
        for (int i = 0; i < 8; ++i) {
            rig.SetPosition(rig.Position() + pan);
            frame();
        }
        int w = 0, h = 0;
        std::vector<uint8_t> kept, whole;
        ASSERT_TRUE(gl.ReadFrame(w, h, kept));
        gl.SetKeepStill(false);
        renderer_->Render(engine.GetScene());
        ASSERT_TRUE(gl.ReadFrame(w, h, whole));
        gl.SetKeepStill(true);
        ASSERT_EQ(kept.size(), whole.size());
        size_t differing = 0;
        for (size_t p = 0; p + 3 < kept.size(); p += 4) {
            int worst = 0;
            for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(kept[p + c]) - int(whole[p + c])));
            differing += worst > 8;
        }
        EXPECT_LE(differing, kept.size() / 4 / 1000) << "of " << kept.size() / 4 << " pixels";
    }
    EXPECT_GT(gl.ScrolledFrames(), scrolled + 8) << "the pans shifted the kept picture";
    EXPECT_GT(gl.PartlyFilteredFrames(), partly + 8) << "and the filtered one, filtering only what changed";
}

}  // namespace
#endif
