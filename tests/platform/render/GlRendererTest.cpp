// The GLES3 renderer drawing for real, offscreen through EGL (the software rasteriser will do).
#ifdef OATVALE_HAS_WINDOW
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <unistd.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/render/InterfaceDrawSource.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelPreview.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/TextMetrics.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/PngFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A behaviour that must not wake up inside a model picture.
class Alarm : public Component {
public:
    // Shared by all instances, because the picture makes its own copy of the object and the test
    // never holds it. The test sets it back to zero before it renders.
    static inline int woken = 0;

protected:
    void Awake() override { ++woken; }
};

class GlRendererTest : public ::testing::Test {
protected:
    // Without EGL, the skip in SetUp keeps the test body from running, so the tests can use
    // renderer_ without checking it. TearDown still runs.
    void SetUp() override {
        renderer_ = std::make_unique<platform::OffscreenRenderer>();
        if (!renderer_->Start()) GTEST_SKIP() << "no EGL here: " << renderer_->Error();
    }
    // The provider is global and the tests' lambdas refer to their own local variables, so it must
    // not stay set for the next test.
    void TearDown() override { InterfaceDrawSource::SetProvider(nullptr); }

    // A camera straight above the origin seeing 20 x 20 world units on a square screen.
    static Camera* TopCamera(Scene& scene) {
        SceneObject* cam = scene.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 50, 0});
        // A pitch of 90 degrees turns the camera straight down. World x then runs to the right of
        // the screen and world z up it.
        cam->GetTransform().SetEulerAngles({90, 0, 0});
        auto* c = cam->AddComponent<Camera>();
        // This is half the height of the view. On a screen of 200 pixels, 20 units give 10 pixels
        // a unit, with the origin at pixel 100,100; the tests work out their pixel positions from
        // that.
        c->orthographicSize = 10;
        c->background = {0, 0, 0, 1};
        return c;
    }
    // The pixel at a screen point (bottom-left origin) of the last frame.
    const uint8_t* Pixel(int x, int y) {
        // The frame is read back once, on the first pixel asked for after a draw, and then kept.
        // The pointer returned looks into frame_, so it must not be used after the next draw.
        if (frame_.empty()) {
            // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in
            // a function that returns one.
            EXPECT_TRUE(renderer_->Gl()->ReadFrame(w_, h_, frame_));
        }
        // Frame rows run from the top while y runs from the bottom, hence the flip. On a 200 x 200
        // frame, Pixel(50, 100) is row 99, so its bytes start at (99 * 200 + 50) * 4 = 79400.
        return &frame_[(size_t(h_ - 1 - y) * size_t(w_) + size_t(x)) * 4];
    }
    void Draw(Scene& scene) {
        // Dropping the old bytes is what makes Pixel read the new frame. A test that renders in
        // another way has to clear them itself.
        frame_.clear();
        renderer_->Render(scene);
    }

    std::unique_ptr<platform::OffscreenRenderer> renderer_;
    std::vector<uint8_t> frame_;
    int w_ = 0, h_ = 0;
};

TEST_F(GlRendererTest, WorldPointsLandOnTheirScreenPointsWithTheirColours) {
    Engine engine(Engine::Config{1, 200, 200});
    Camera* camera = TopCamera(engine.GetScene());
    auto mesh = std::make_shared<Mesh>(MeshBuilder::Box({2, 2, 2}));
    struct Case {
        vec3 at;
        Color color;
    };
    const Case cases[] = {{{-6, 0, 5}, {1, 0, 0, 1}}, {{5, 0, -4}, {0, 1, 0, 1}}, {{0, 0, 0}, {0, 0, 1, 1}}};
    for (const Case& c : cases) {
        SceneObject* o = engine.GetScene().CreateObject("Box");
        o->GetTransform().SetPosition(c.at);
        // Without light the box shows its own colour unchanged, so the checks below can ask for
        // exactly 0 or 255.
        o->AddComponent<MeshRenderer>(mesh, c.color)->GetMaterial().lit = false;
    }
    Draw(engine.GetScene());
    for (const Case& c : cases) {
        // The expected place comes from the camera's own projection, so the test shows that the
        // renderer and WorldToScreenPoint agree, as picking an object by touch needs.
        const vec3 s = camera->WorldToScreenPoint(c.at);
        const uint8_t* p = Pixel(int(s.x), int(s.y));
        EXPECT_EQ(p[0], c.color.r * 255) << c.at.x << "," << c.at.z;
        EXPECT_EQ(p[1], c.color.g * 255);
        EXPECT_EQ(p[2], c.color.b * 255);
        // Just outside the box's edge (1 unit = 10 pixels): the background.
        const uint8_t* out = Pixel(int(s.x) + 13, int(s.y));
        // The bytes cannot be negative, so a sum of 0 means that all three are 0.
        EXPECT_EQ(out[0] + out[1] + out[2], 0);
    }
}

TEST_F(GlRendererTest, LightShadesSidesAndBlendingShowsWhatIsBehind) {
    Engine engine(Engine::Config{1, 200, 200});
    TopCamera(engine.GetScene());
    auto plane = std::make_shared<Mesh>(MeshBuilder::Plane(4, 4));
    SceneObject* lit = engine.GetScene().CreateObject("Lit");
    // At 10 pixels a unit, x = -5 lands on pixel 50 and the 4-unit plane covers pixels 30 to 70.
    // The pair at x = 5 is centred on pixel 150 in the same way.
    lit->GetTransform().SetPosition({-5, 0, 0});
    lit->AddComponent<MeshRenderer>(plane, Color{1, 1, 1, 1});
    SceneObject* under = engine.GetScene().CreateObject("Under");
    under->GetTransform().SetPosition({5, 0, 0});
    under->AddComponent<MeshRenderer>(plane, Color{1, 0, 0, 1})->GetMaterial().lit = false;
    SceneObject* glass = engine.GetScene().CreateObject("Glass");
    // One unit higher is nearer to the camera looking down, so the glass lies over the red plane.
    glass->GetTransform().SetPosition({5, 1, 0});
    auto* g = glass->AddComponent<MeshRenderer>(plane, Color{0, 0, 1, 0.5f});
    g->GetMaterial().lit = false;
    Draw(engine.GetScene());

    const uint8_t* white = Pixel(50, 100);
    // A lower bound only, since the exact brightness depends on the light's direction and
    // strength.
    EXPECT_GT(white[0], 150) << "a lit face turned to the sky is bright";
    EXPECT_LT(white[0], 255 + 1);
    const uint8_t* mixed = Pixel(150, 100);
    // With an alpha of 0.5, half of 255 remains from each layer, about 128. The margin of 3 leaves
    // room for rounding.
    EXPECT_NEAR(mixed[0], 128, 3) << "half of the red below";
    EXPECT_NEAR(mixed[2], 128, 3) << "half of the blue glass";

    // "_Color" set at run time takes effect in the next frame.
    g->GetMaterial().SetColor(Material::kColor, {0, 1, 0, 1});
    Draw(engine.GetScene());
    EXPECT_EQ(Pixel(150, 100)[1], 255);
    EXPECT_EQ(Pixel(150, 100)[0], 0);
}

TEST_F(GlRendererTest, InterfaceIsPaintedOverTheWorldWithClipsCornersImagesAndText) {
    Engine engine(Engine::Config{1, 300, 200});
    TopCamera(engine.GetScene());
    auto sprite = std::make_shared<Sprite>();
    sprite->width = 2;
    sprite->height = 2;
    // Top row red, bottom row green.
    sprite->rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    InterfaceDrawSource::SetProvider([&](Scene&, DrawList2D& out) {
        DrawCommand2D panel;
        // Interface rectangles are x, y, width and height in pixels from the bottom left, the same
        // origin that Pixel uses.
        panel.rect = {10, 10, 100, 80};
        panel.color = {1, 1, 1, 1};
        // The corner arc is centred on 30,30. Pixel 11,11 is about 26 pixels away from that,
        // beyond the radius of 20, so it must keep the background.
        panel.cornerRadius = 20;
        out.Add(panel);
        out.PushClip({150, 0, 50, 200});
        DrawCommand2D clipped;
        clipped.rect = {120, 10, 100, 80};  // only x 150..200 shows
        clipped.color = {0, 0, 1, 1};
        out.Add(clipped);
        out.PopClip();
        DrawCommand2D image;
        image.kind = DrawCommand2D::Kind::Image;
        // The image spans y from 110 to 190, with the border between its rows at 150. Red is
        // therefore checked at y = 180 and green at y = 120.
        image.rect = {10, 110, 40, 80};
        image.sprite = sprite;
        out.Add(image);
        DrawCommand2D text;
        text.kind = DrawCommand2D::Kind::Text;
        text.rect = {60, 110, 230, 80};
        text.text = "Урожай 42";
        text.fontSize = 40;
        text.bold = true;
        text.color = {1, 1, 0, 1};
        out.Add(text);
    });
    Draw(engine.GetScene());
    EXPECT_EQ(Pixel(60, 50)[0], 255) << "panel";
    EXPECT_EQ(Pixel(11, 11)[0], 0) << "rounded corner left out";
    EXPECT_EQ(Pixel(130, 50)[2], 0) << "clipped away";
    EXPECT_EQ(Pixel(170, 50)[2], 255) << "inside the clip";
    EXPECT_EQ(Pixel(205, 50)[2], 0) << "beyond the clip";
    EXPECT_GT(Pixel(30, 180)[0], 200) << "image rows run from the top";
    EXPECT_GT(Pixel(30, 120)[1], 200);
    // Pixels are counted over the whole text rectangle and not looked up at fixed points, because
    // the shapes depend on the font. Low blue is required so that white does not count as yellow.
    int yellow = 0;
    for (int x = 60; x < 290; ++x)
        for (int y = 110; y < 190; ++y)
            if (Pixel(x, y)[0] > 200 && Pixel(x, y)[1] > 200 && Pixel(x, y)[2] < 60) ++yellow;
    EXPECT_GT(yellow, 300) << "the text is drawn";
}

TEST_F(GlRendererTest, LinesOfATextKeepTheirAlignment) {
    Engine engine(Engine::Config{1, 300, 200});
    TopCamera(engine.GetScene());
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        SCOPED_TRACE(int(align));
        // Each round sets a new provider, because the lambda refers to that round's alignment.
        InterfaceDrawSource::SetProvider([&](Scene&, DrawList2D& out) {
            DrawCommand2D text;
            text.kind = DrawCommand2D::Kind::Text;
            text.rect = {0, 0, 300, 200};
            text.text = "WW\nWWWWWW";
            text.fontSize = 30;
            text.align = align;
            text.color = {1, 1, 1, 1};
            out.Add(text);
        });
        Draw(engine.GetScene());
        // The ink of each line: the short one on top (higher y), the long one below.
        auto ink = [&](int y0, int y1) {
            // The start values lie outside the picture on the wrong sides, so any inked pixel
            // replaces both. A band with no ink leaves hi at -1, which the first ASSERT below
            // catches.
            int lo = 300, hi = -1;
            for (int y = y0; y < y1; ++y)
                for (int x = 0; x < 300; ++x)
                    if (Pixel(x, y)[0] > 128) lo = std::min(lo, x), hi = std::max(hi, x);
            return std::pair<int, int>(lo, hi);
        };
        // The rectangle is 200 pixels high and holds two lines, so y = 100 divides them.
        const auto shortLine = ink(100, 200), longLine = ink(0, 100);
        ASSERT_GE(shortLine.second, 0);
        // Lines of equal width would pass all three alignment checks whatever the alignment was,
        // so the widths must differ first.
        ASSERT_LT(shortLine.second - shortLine.first, longLine.second - longLine.first);
        if (align == TextAlign::Left) EXPECT_NEAR(shortLine.first, longLine.first, 3);
        if (align == TextAlign::Right) EXPECT_NEAR(shortLine.second, longLine.second, 3);
        // A sum of left and right edges is twice the middle. Allowing 6 here is the same 3 pixels
        // of play that the other two alignments get.
        if (align == TextAlign::Center)
            EXPECT_NEAR(shortLine.first + shortLine.second, longLine.first + longLine.second, 6);
    }
}

TEST_F(GlRendererTest, TextIsMeasuredWithTheRealFontAndCyrillicHasWidth) {
    const vec2 latin = TextMetrics::Size("Oatvale", 20);
    const vec2 bold = TextMetrics::Size("Oatvale", 20, true);
    const vec2 cyrillic = TextMetrics::Size("Овсяная", 20);
    const vec2 twoLines = TextMetrics::Size("Oat\nvale", 20);
    EXPECT_GT(latin.x, 40);
    // Both texts have four letters, so widths guessed from the letter count would be equal and
    // fail this.
    EXPECT_LT(TextMetrics::Size("iiii", 20).x * 2, TextMetrics::Size("WWWW", 20).x) << "real glyph advances";
    EXPECT_GT(bold.x, latin.x);
    EXPECT_GT(cyrillic.x, 40);
    // Height grows with the number of lines, while the width is that of the widest line. "vale"
    // alone is narrower than "Oatvale", which the next check uses.
    EXPECT_NEAR(twoLines.y, 2 * latin.y, 1);
    EXPECT_LT(twoLines.x, latin.x);
}

TEST_F(GlRendererTest, ModelPictureFitsTheTemplateOverItsBackground) {
    ASSERT_TRUE(ModelPreview::HasBackend());
    Engine engine;
    const Template crate("Crate", [](SceneObject& root) {
        root.AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::Box({3, 3, 3})), Color{1, 0.5f, 0, 1});
        root.AddComponent<Alarm>();
    });
    // The counter is static and keeps its value between tests, so it has to start from zero here.
    Alarm::woken = 0;
    const SpriteRef s = ModelPreview::Render(crate, {0, 0, 0, 0});
    ASSERT_EQ(s->width, 150);
    size_t opaque = 0;
    // Starts at the first alpha byte and goes on four bytes at a time, so it counts pixels that
    // are fully covered.
    for (size_t i = 3; i < s->rgba.size(); i += 4) opaque += s->rgba[i] == 255;
    // A third of the 150 x 150 picture is 7500 pixels. A crate drawn without fitting could be far
    // smaller and still be visible, so visibility alone would prove little.
    EXPECT_GT(opaque, 150u * 150u / 3) << "fitted: the crate fills much of the picture";
    EXPECT_EQ(s->rgba[3], 0) << "a corner keeps the transparent background";
    EXPECT_EQ(Alarm::woken, 0) << "the template's behaviours stay asleep in a picture";
    // A template with no renderers has no size to fit the picture to, and must still give a filled
    // picture.
    const Template nothing("Nothing", [](SceneObject&) {});
    EXPECT_EQ(ModelPreview::Render(nothing, {1, 1, 1, 1})->rgba[0], 255) << "nothing to draw: the plain picture";
}

// Draws with a renderer of its own and returns the frame.
std::vector<uint8_t> DrawWith(platform::OffscreenRenderer& r, Scene& scene, int frames = 1) {
    // Several frames can be drawn because merging depends on how long the parts have stood still.
    // Only the last one is read back.
    for (int i = 0; i < frames; ++i) r.Render(scene);
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(r.Gl()->ReadFrame(w, h, rgba));
    return rgba;
}

TEST_F(GlRendererTest, MergedPatchesAndMovingPartsMergedPerFrameLookLikeTheSingleDraws) {
    // Without smoothing, a difference between the pictures comes from the merging itself and not
    // from a filter at the edges.
    platform::OffscreenRenderer plain(platform::AntiAliasing::Off);
    ASSERT_TRUE(plain.Start());
    Engine engine(Engine::Config{1, 240, 200});
    Scene& scene = engine.GetScene();
    Camera* camera = TopCamera(scene);
    DrawWith(plain, scene);  // past the first frame, which merges at once: the parts below start live
    camera->GetTransform().SetEulerAngles({50, 45, 0});
    // Steps back 40 units against the viewing direction, so after the turn the camera still looks
    // at the origin.
    camera->GetTransform().SetPosition(vec3(0, 0, 0) - camera->GetTransform().Rotation() * axis::Forward * 40.0f);
    auto box = std::make_shared<Mesh>(MeshBuilder::Box({2, 3, 2}, {0.9f, 0.8f, 0.7f, 1}));
    auto ball = std::make_shared<Mesh>(MeshBuilder::Sphere(1.5f));
    auto plane = std::make_shared<Mesh>(MeshBuilder::Plane(3, 3));
    auto put = [&](MeshRef mesh, vec3 at, vec3 euler, Color color) {
        SceneObject* o = scene.CreateObject("Part");
        o->GetTransform().SetPosition(at);
        o->GetTransform().SetEulerAngles(euler);
        // Hands back the renderer so that the caller can change the material before anything is
        // drawn.
        return o->AddComponent<MeshRenderer>(mesh, color);
    };
    // The ground lies slightly below zero and the first shadow slightly above it, so the two never
    // compete at equal depth.
    put(std::make_shared<Mesh>(MeshBuilder::Plane(30, 30)), {0, -0.01f, 0}, {0, 0, 0}, {0.5f, 0.8f, 0.3f, 1});
    put(box, {-4, 1.5f, 0}, {0, 30, 0}, {1, 1, 1, 1});
    put(ball, {3, 1.5f, -2}, {0, 0, 0}, {1, 0.4f, 0.3f, 1});
    put(box, {0, 1.5f, 4}, {0, 10, 0}, {0.3f, 0.5f, 1, 1})->GetMaterial().lit = false;
    // A leaf seen from below, and the same one-sided: only the double-sided one shows.
    put(plane, {-2, 4, -4}, {160, 0, 0}, {0.2f, 0.9f, 0.2f, 1})->GetMaterial().doubleSided = true;
    put(plane, {2, 4, 2}, {160, 0, 0}, {1, 0, 1, 1});
    SceneObject* shadowObject = scene.CreateObject("Shadow");
    shadowObject->GetTransform().SetPosition({0, 0.02f, -3});
    auto* shadow = shadowObject->AddComponent<SpriteRenderer>();
    shadow->sprite = std::make_shared<Sprite>();
    shadow->sprite->width = shadow->sprite->height = 2;
    // The alpha values 255, 128, 128 and 0 give full, half and no cover, so the blending is
    // compared at several strengths.
    shadow->sprite->rgba = {0, 0, 0, 255, 0, 0, 0, 128, 0, 0, 0, 128, 0, 0, 0, 0};
    shadow->facing = SpriteRenderer::Facing::Flat;
    shadow->size = {4, 4};
    shadow->GetMaterial().lit = false;
    shadow->GetMaterial().SetColor(Material::kColor, {0.1f, 0.15f, 0.05f, 0.5f});
    // A second picture over the first, nearer the camera: merged in one draw, the order must hold.
    SceneObject* overObject = scene.CreateObject("Shadow");
    overObject->GetTransform().SetPosition({0.8f, 0.5f, -2.5f});
    auto* over = overObject->AddComponent<SpriteRenderer>();
    // Both use the same sprite and overlap, since they are 4 units wide and less than 1 unit
    // apart. If they swapped places, their mixed colours would change.
    over->sprite = shadow->sprite;
    over->facing = SpriteRenderer::Facing::Flat;
    over->size = {4, 4};
    over->GetMaterial().lit = false;
    over->GetMaterial().SetColor(Material::kColor, {0.9f, 0.2f, 0.2f, 0.6f});

    // With merging off each part has its own draw. This picture and its draw count are what the
    // two merged ways are measured against.
    plain.Gl()->SetMergeMoving(false);
    const std::vector<uint8_t> single = DrawWith(plain, scene);
    ASSERT_TRUE(plain.Gl()->Batch().Patches().empty()) << "the first frame draws every part on its own";
    const int singleDraws = plain.Gl()->LastDrawCount();
    plain.Gl()->SetMergeMoving(true);
    const std::vector<uint8_t> moving = DrawWith(plain, scene);
    ASSERT_TRUE(plain.Gl()->Batch().Patches().empty()) << "still live";
    EXPECT_EQ(plain.Gl()->LastDrawCount(), 2) << "the opaque parts in one draw, the pictures in another";
    // Enough frames without movement for the parts to count as still and be gathered into patches.
    const std::vector<uint8_t> merged = DrawWith(plain, scene, StaticBatch::kSettleFrames + 1);
    ASSERT_GE(plain.Gl()->Batch().Patches().size(), 2u) << "opaque and shadow patches";
    EXPECT_LT(plain.Gl()->LastDrawCount(), singleDraws) << "fewer draws than parts";
    for (const auto* picture : {&moving, &merged}) {
        // The largest difference in any colour byte decides, not the average, so one wrong pixel
        // is enough to fail. Alpha is not compared.
        int worst = 0, magenta = 0;
        for (size_t i = 0; i < single.size(); i += 4) {
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(single[i + c]) - int((*picture)[i + c])));
            // Looks for the one-sided plane's own colour. The comparison alone would miss it if
            // the single draws showed that face too, since the pictures would still agree.
            magenta += (*picture)[i] > 200 && (*picture)[i + 1] < 50 && (*picture)[i + 2] > 200;
        }
        EXPECT_LE(worst, 1) << "the same picture, but for rounding" << (picture == &moving ? " (moving)" : " (patches)");
        EXPECT_EQ(magenta, 0) << "a one-sided face turned away stays unseen";
    }
}

// The kept picture of the still patches against drawing them every frame, through every change
// the picture depends on: each must be seen in the next frames, not the old picture.
TEST_F(GlRendererTest, KeptStillPictureLooksLikeAFullRedrawAcrossChanges) {
    const struct {
        const char* what;
        platform::AntiAliasing aa;
        bool window;  // the filtered picture drawn onto the screen, read back through the same draw
    } kinds[] = {{"edge filter", platform::AntiAliasing::EdgeFilter, false},
                 {"unsmoothed", platform::AntiAliasing::Off, false},
                 {"edge filter onto a window", platform::AntiAliasing::EdgeFilter, true}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        const platform::AntiAliasing aa = kind.aa;
        platform::OffscreenRenderer r(aa);
        ASSERT_TRUE(r.Start());
        std::unique_ptr<platform::GlRenderer> windowed;
        // This renderer draws with the GL context that r has started. It is declared after r and
        // so destroyed before it, while the context still exists.
        if (kind.window) windowed = std::make_unique<platform::GlRenderer>(true, aa);
        platform::GlRenderer* gl = kind.window ? windowed.get() : r.Gl();
        auto drawWith = [&](Scene& s) {
            gl->Render(s);
            int w = 0, h = 0;
            std::vector<uint8_t> rgba;
            EXPECT_TRUE(gl->ReadFrame(w, h, rgba));
            return rgba;
        };
        Engine engine(Engine::Config{1, 240, 200});
        Scene& scene = engine.GetScene();
        Camera* camera = TopCamera(scene);
        camera->GetTransform().SetEulerAngles({50, 45, 0});
        camera->GetTransform().SetPosition(vec3(0, 0, 0) - camera->GetTransform().Rotation() * axis::Forward * 40.0f);
        auto box = std::make_shared<Mesh>(MeshBuilder::Box({2, 3, 2}));
        auto put = [&](vec3 at, Color color) {
            SceneObject* o = scene.CreateObject("Part");
            o->GetTransform().SetPosition(at);
            return o->AddComponent<MeshRenderer>(box, color);
        };
        auto shadowSprite = std::make_shared<Sprite>();
        // One sprite serves every shadow in the scene, so the change to its pixels further down
        // touches all of them at once.
        shadowSprite->width = shadowSprite->height = 2;
        shadowSprite->rgba = {0, 0, 0, 255, 0, 0, 0, 128, 0, 0, 0, 128, 0, 0, 0, 0};
        auto shadowAt = [&](vec3 at) {
            SceneObject* o = scene.CreateObject("Shadow");
            o->GetTransform().SetPosition(at);
            auto* s = o->AddComponent<SpriteRenderer>();
            s->sprite = shadowSprite;
            s->facing = SpriteRenderer::Facing::Flat;
            s->size = {3, 3};
            s->GetMaterial().lit = false;
            s->GetMaterial().sortOrder = -10;
            s->GetMaterial().SetColor(Material::kColor, {0.1f, 0.1f, 0.3f, 0.6f});
            return o;
        };
        SceneObject* ground = scene.CreateObject("Ground");
        ground->GetTransform().SetPosition({0, -0.01f, 0});
        ground->AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::Plane(16, 16)), Color{0.5f, 0.8f, 0.3f, 1});
        MeshRenderer* house = put({-4, 1.5f, 0.5f}, {1, 1, 1, 1});
        put({-6.5f, 1.5f, 3}, {0.6f, 0.6f, 0.6f, 1});  // sharing its patch, which outlives the changes
        put({9, 1.5f, -6}, {0.9f, 0.6f, 0.2f, 1});
        shadowAt({-2, 0.02f, -3});
        shadowAt({6, 0.02f, 4});
        // A moving part with its shadow, away from the still shadows, as a slime in a battle.
        MeshRenderer* slime = put({3, 1.5f, -2}, {1, 0.3f, 0.3f, 1});
        SceneObject* slimeShadow = shadowAt({3, 0.02f, 0.5f});
        // Counts through all the changes and does not restart with each, so the slime keeps
        // turning back on every frame.
        int frame = 0;
        float hop = 0.05f;  // how far the slime moves each frame, back and forth
        // pan: how far the camera moves every frame, changes included; a pan shifts the kept
        // picture and draws only what it uncovers; with `leg` it turns back every `leg` frames.
        auto compare = [&](const char* change, vec3 pan = {0, 0, 0}, int leg = 0) {
            SCOPED_TRACE(change);
            // The counters run on for the renderer's whole life, so only their growth during this
            // change says anything.
            const int64_t keptBefore = gl->KeptFrames() + gl->ScrolledFrames();
            const int64_t scrolledBefore = gl->ScrolledFrames();
            const int64_t partlyBefore = gl->PartlyFilteredFrames();
            for (int i = 0; i < StaticBatch::kSettleFrames + 4; ++i) {
                // With a leg of 3, frames 1 to 3 move by pan, 4 to 6 move back and 7 to 9 go
                // forward again. A leg of 0 ends the condition before the division.
                const vec3 move = leg && (i - 1) / leg % 2 ? -pan : pan;
                // Frame 0 is drawn before any camera step, so it shows the change by itself.
                if (i > 0) camera->GetTransform().SetPosition(camera->GetTransform().Position() + move);
                const float step = ++frame % 2 ? hop : -hop;
                // The body and its shadow take the same step, so both an opaque part and a blended
                // one move on every frame.
                for (Transform* t : {&slime->GetTransform(), &slimeShadow->GetTransform()})
                    t->SetPosition(t->Position() + vec3(step, 0, 0));
                // The first frame after the change as well as the settled one.
                if (i == 0 || i == StaticBatch::kSettleFrames + 3) {
                    const std::vector<uint8_t> picture = drawWith(scene);
                    // The same scene is drawn again with nothing kept, as the picture to compare
                    // with. Keeping has to be switched on again straight after, or the following
                    // frames would not be the ones under test.
                    gl->SetKeepStill(false);
                    const std::vector<uint8_t> full = drawWith(scene);
                    gl->SetKeepStill(true);
                    ASSERT_EQ(picture.size(), full.size());
                    int worst = 0;
                    // A difference of one step is put down to rounding; an old part left in the
                    // picture would differ by far more.
                    for (size_t p = 0; p < full.size(); ++p) worst = std::max(worst, std::abs(int(full[p]) - int(picture[p])));
                    EXPECT_LE(worst, 1) << "frame " << i << " after the change";
                } else {
                    // The frames in between are drawn without being read back, so nothing is drawn
                    // twice and the kept picture passes from frame to frame as it would in play.
                    gl->Render(scene);
                }
            }
            // A renderer that redrew everything each time would pass the comparison of pictures.
            // This makes sure that the kept picture was really used, while leaving room for the
            // frames that a change costs.
            EXPECT_GT(gl->KeptFrames() + gl->ScrolledFrames(), keptBefore + StaticBatch::kSettleFrames / 2)
                << "the kept picture served";
            // Applies only while panning, where the kept picture has to be shifted and not just
            // reused.
            if (pan != vec3(0, 0, 0)) EXPECT_GT(gl->ScrolledFrames(), scrolledBefore + StaticBatch::kSettleFrames / 2);
            // Where the world picture is the last one shifted, only what changed is filtered again.
            if (aa == platform::AntiAliasing::EdgeFilter)
                EXPECT_GT(gl->PartlyFilteredFrames(), partlyBefore + StaticBatch::kSettleFrames / 2);
        };
        compare("settled");
        // Its old place and its new one both change.
        hop = 2.5f;
        compare("a slime hopping far");
        hop = 0.05f;
        // Wider strips than the band along the edges filtered after a shift.
        compare("camera panning fast", {2.4f, 0, 1.8f}, 3);
        camera->GetTransform().SetPosition(camera->GetTransform().Position() + vec3(1.5f, 0, -0.5f));
        compare("camera moved");
        // Along the ground, so the depth along the view changes too.
        compare("camera panning", {-0.06f, 0, 0.045f});
        // The change is made between two runs, so frame 0 of the next one is the first to show it.
        house->GetMaterial().SetColor(Material::kColor, {0.9f, 0.9f, 0.2f, 1});
        compare("a building changed colour while panning", {0.05f, 0, 0});
        MeshRenderer* added = put({-1, 1.5f, 3}, {0.2f, 0.2f, 0.9f, 1});
        compare("a building added while panning", {0, 0, -0.05f});
        scene.Destroy(added->GetObject());
        compare("a building removed while panning", {0.08f, 0, 0.06f});
        camera->orthographicSize = 8;
        compare("camera zoomed");
        house->GetMaterial().SetColor(Material::kColor, {0.2f, 0.3f, 1, 1});
        compare("a building changed colour");
        added = put({0, 1.5f, 6}, {0.8f, 0.2f, 0.8f, 1});
        compare("a building added");
        scene.Destroy(added->GetObject());
        // Here a whole engine frame runs between the removal and the next draw, unlike the removal
        // while panning above.
        engine.RunFrame(1.0f / 60);
        compare("a building removed");
        shadowSprite->rgba = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 200};
        // The pixels are changed inside the same sprite object, so its address tells nothing. The
        // version has to go up with them.
        ++shadowSprite->version;
        compare("a shadow's picture changed");
        camera->background = {0.3f, 0, 0, 1};
        compare("the background changed");
        // Twice the size, the same shape: the camera's matrices stay as they were.
        Screen::SetSize(480, 400);
        compare("the window resized");
    }
}

TEST_F(GlRendererTest, EdgeFilterSmoothsEdgesAboutAsMuchAsMultisamplingAndLeavesFlatAreas) {
    Engine engine(Engine::Config{1, 200, 200});
    TopCamera(engine.GetScene());
    SceneObject* o = engine.GetScene().CreateObject("Card");
    // A turn of 17 degrees makes the edges cross the pixel grid at a slant. Edges along the grid
    // could fall exactly between pixels and leave nothing to smooth.
    o->GetTransform().SetEulerAngles({0, 17, 0});
    o->AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::Box({12, 1, 12})), Color{1, 1, 1, 1})
        ->GetMaterial()
        .lit = false;
    std::map<platform::AntiAliasing, int> soft;
    for (platform::AntiAliasing aa :
         {platform::AntiAliasing::Off, platform::AntiAliasing::EdgeFilter, platform::AntiAliasing::Multisample4}) {
        platform::OffscreenRenderer r(aa);
        ASSERT_TRUE(r.Start());
        const std::vector<uint8_t> frame = DrawWith(r, engine.GetScene());
        // White on black has no greys of its own, so red values from 21 to 234 can only come from
        // smoothed edges. The map starts each count at 0.
        for (size_t i = 0; i < frame.size(); i += 4) soft[aa] += frame[i] > 20 && frame[i] < 235;
        // Row 100, column 100 is the middle of the card. The next check takes row 2, column 2,
        // near a corner that the card does not reach.
        EXPECT_EQ(frame[(100 * 200 + 100) * 4], 255) << "inside stays white";
        EXPECT_EQ(frame[(2 * 200 + 2) * 4], 0) << "outside stays black";
    }
    EXPECT_EQ(soft[platform::AntiAliasing::Off], 0) << "hard edges without smoothing";
    EXPECT_GT(soft[platform::AntiAliasing::Multisample4], 200);
    // The filter works differently from multisampling, so the counts need not match; more than
    // half as many soft pixels is enough.
    EXPECT_GT(soft[platform::AntiAliasing::EdgeFilter], soft[platform::AntiAliasing::Multisample4] / 2);
}

TEST_F(GlRendererTest, FrameFollowsTheScreenSizeAndScreenshotsNeedAFrame) {
    // Start is never called on this one, so the first Render has to bring it up by itself.
    platform::OffscreenRenderer fresh;
    const std::string path = (fs::temp_directory_path() / ("oatvale-render-test-" + std::to_string(getpid()) + ".png")).string();
    std::string error;
    EXPECT_FALSE(fresh.Screenshot(path, error));
    EXPECT_FALSE(error.empty());

    Engine engine(Engine::Config{1, 320, 200});
    TopCamera(engine.GetScene());
    fresh.Render(engine.GetScene());
    ASSERT_TRUE(fresh.Screenshot(path, error)) << error;
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // Reading the file back proves that a whole picture of the right size was written, beyond the
    // call having returned true.
    ASSERT_TRUE(platform::PngFile::Read(path, w, h, rgba, error)) << error;
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    // A frame exists by now, so this failure can only come from the folder that is not there.
    EXPECT_FALSE(fresh.Screenshot("/nonexistent-dir/x.png", error));
    fs::remove(path);
}

// A live frame is drawn only when it would show something else; what it then shows is the change.
TEST_F(GlRendererTest, LiveFramesAreDrawnOnlyWhenWhatTheyShowChanges) {
    Engine engine(Engine::Config{1, 200, 200});
    TopCamera(engine.GetScene());
    auto mesh = std::make_shared<Mesh>(MeshBuilder::Box({2, 2, 2}));
    SceneObject* box = engine.GetScene().CreateObject("Box");
    auto* renderer = box->AddComponent<MeshRenderer>(mesh, Color{1, 0, 0, 1});
    renderer->GetMaterial().lit = false;
    std::string label = "12s";
    // The label is held by reference, so assigning to it later changes the text of the next frame
    // without setting a new provider.
    InterfaceDrawSource::SetProvider([&label](Scene&, DrawList2D& out) {
        DrawCommand2D text;
        text.kind = DrawCommand2D::Kind::Text;
        text.rect = {10, 160, 100, 30};
        text.text = label;
        out.Add(text);
    });
    platform::GlRenderer& gl = *renderer_->Gl();
    auto live = [&] {
        // Cleared even when nothing gets drawn, so that Pixel reads what the renderer holds now
        // and not an older copy.
        frame_.clear();
        return gl.RenderIfChanged(engine.GetScene());
    };
    EXPECT_TRUE(live());
    EXPECT_FALSE(live());
    EXPECT_FALSE(live());
    // After two skipped frames the picture of the first one must still be there.
    EXPECT_EQ(Pixel(100, 100)[0], 255);

    box->GetTransform().SetPosition({6, 0, 0});  // to the right of the middle
    // At 10 pixels a unit the box moves from pixel 100 to 160 and covers 150 to 170, so the middle
    // must show the background again.
    EXPECT_TRUE(live());
    EXPECT_EQ(Pixel(100, 100)[0], 0);
    EXPECT_EQ(Pixel(160, 100)[0], 255);
    EXPECT_FALSE(live());

    label = "11s";  // a timer's text ticks
    EXPECT_TRUE(live());
    EXPECT_FALSE(live());
    // Nothing in the scene has changed here, so only this call can cause the next draw. It works
    // once, as the frame after that is skipped again.
    gl.Invalidate();  // the window lost its picture
    EXPECT_TRUE(live());
    EXPECT_FALSE(live());
    // A frame drawn on demand (a screenshot) counts as drawn too.
    Draw(engine.GetScene());
    EXPECT_FALSE(live());
}

}  // namespace
#endif
