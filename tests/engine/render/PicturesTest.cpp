#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/render/ModelPreview.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SpriteLibrary.h"

using namespace engine;

namespace {

TEST(PixelCanvas, ShapesAreAntiAliasedAndLandWhereTheRowsSay) {
    PixelCanvas p(64, 32);
    p.Circle({16.5f, 16}, 10, PixelCanvas::Style(PixelCanvas::Paint::Solid({1, 0, 0, 1}), {0, 0, 1, 1}, 3));
    p.RoundedRect({40, 2}, {20, 10}, 4, PixelCanvas::Paint::Vertical({1, 1, 1, 1}, {0, 0, 0, 1}));

    EXPECT_EQ(p.At(16, 16), (Color{1, 0, 0, 1}));                  // inside
    EXPECT_EQ(p.At(0, 0).a, 0);                                     // outside
    EXPECT_NEAR(p.At(16, 4).b, 1, 0.01f);                           // the outline ring (radius 10..13)
    const float edge = p.At(29, 16).a;                              // on the outline rim, half covered
    EXPECT_GT(edge, 0.05f);
    EXPECT_LT(edge, 0.95f);
    EXPECT_GT(p.At(50, 3).r, p.At(50, 10).r) << "vertical paint runs from the top colour to the bottom one";
    EXPECT_EQ(p.At(40, 2).a, 0) << "rounded corner";

    // Half-transparent paint over opaque paint blends, and keeps it opaque.
    p.Circle({16, 16}, 4, Color{0, 1, 0, 0.5f});
    const Color mixed = p.At(16, 16);
    EXPECT_NEAR(mixed.r, 0.5f, 0.01f);
    EXPECT_NEAR(mixed.g, 0.5f, 0.01f);
    EXPECT_NEAR(mixed.a, 1, 0.01f);

    const SpriteRef s = p.ToSprite("Test");
    ASSERT_EQ(s->width, 64);
    ASSERT_EQ(s->height, 32);
    ASSERT_EQ(s->rgba.size(), 64u * 32u * 4u);
    // Row 3 from the top lies in the rectangle, near its white top.
    const uint8_t* px = &s->rgba[(3 * 64 + 50) * 4];
    EXPECT_GT(px[0], 200);
    EXPECT_EQ(px[3], 255);
}

TEST(ModelPreview, WithoutARendererThePictureIsThePlainBackground) {
    ModelPreview::SetBackend(nullptr);
    Log::Clear();
    const Template t("Model_Test", [](SceneObject&) {});
    const SpriteRef s = ModelPreview::Render(t, {1, 0.5f, 0, 1});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->width, ModelPreview::kSize);
    EXPECT_EQ(s->height, ModelPreview::kSize);
    for (size_t i = 0; i < s->rgba.size(); i += 4) {
        ASSERT_EQ(s->rgba[i], 255);
        ASSERT_EQ(s->rgba[i + 1], 128);
        ASSERT_EQ(s->rgba[i + 2], 0);
        ASSERT_EQ(s->rgba[i + 3], 255);
    }
    EXPECT_TRUE(Log::Errors().empty()) << "a missing renderer is not an error";
    EXPECT_TRUE(std::any_of(Log::Lines().begin(), Log::Lines().end(), [](const std::string& l) {
        return l.find("[debug]") == 0 && l.find("Model_Test") != std::string::npos;
    }));

    // An installed backend draws; when it cannot, the plain picture stands in.
    int calls = 0;
    ModelPreview::SetBackend([&](const Template&, Color, int size) -> SpriteRef {
        ++calls;
        return size == 64 ? ModelPreview::Plain("drawn", {0, 0, 0, 1}, 64) : nullptr;
    });
    EXPECT_EQ(ModelPreview::Render(t, {1, 1, 1, 1}, 64)->name, "drawn");
    EXPECT_EQ(ModelPreview::Render(t, {1, 1, 1, 1}, 32)->width, 32);
    EXPECT_EQ(calls, 2);
    ModelPreview::SetBackend(nullptr);
}

TEST(SpriteLibrary, PicturesAreFoundByName) {
    SpriteLibrary::Clear();
    SpriteLibrary::Add("Icon_Test", std::make_shared<Sprite>());
    EXPECT_EQ(SpriteLibrary::Get("Icon_Test")->name, "Icon_Test");
    EXPECT_FALSE(SpriteLibrary::Find("Icon_Missing"));
    EXPECT_THROW(SpriteLibrary::Get("Icon_Missing"), std::out_of_range);
    EXPECT_THROW(SpriteLibrary::Add("Icon_None", nullptr), std::invalid_argument);
    SpriteLibrary::Clear();
}

// A picture registered by its painter is painted once, when first asked for, and then kept.
TEST(SpriteLibrary, APaintedPictureIsPaintedOnlyWhenFirstAskedFor) {
    SpriteLibrary::Clear();
    int painted = 0;
    auto painter = [&painted] {
        ++painted;
        auto s = std::make_shared<Sprite>();
        s->width = s->height = 2;
        s->rgba.assign(16, 255);
        return s;
    };
    SpriteLibrary::AddPainter("Icon_Lazy", painter);
    // Longer than a short string keeps in place: its painter's entry goes as it is painted.
    const std::string other = "Icon_Other_With_A_Name_Longer_Than_Any_Short_String";
    SpriteLibrary::AddPainter(other, painter);
    EXPECT_TRUE(SpriteLibrary::Has("Icon_Lazy"));
    EXPECT_FALSE(SpriteLibrary::Has("Icon_Missing"));
    EXPECT_EQ(painted, 0);
    const SpriteRef first = SpriteLibrary::Get("Icon_Lazy");
    EXPECT_EQ(first->name, "Icon_Lazy");
    EXPECT_EQ(SpriteLibrary::Find("Icon_Lazy"), first);
    EXPECT_EQ(painted, 1);
    // Every picture, the ones still waiting painted on the way.
    EXPECT_EQ(SpriteLibrary::All().size(), 2u);
    EXPECT_EQ(painted, 2);
    EXPECT_EQ(SpriteLibrary::Get(other)->name, other);
    // An added picture takes the place of a painter of the same name.
    SpriteLibrary::AddPainter("Icon_Replaced", painter);
    SpriteLibrary::Add("Icon_Replaced", std::make_shared<Sprite>());
    EXPECT_EQ(SpriteLibrary::Get("Icon_Replaced")->width, 0);
    EXPECT_EQ(painted, 2);
    SpriteLibrary::Clear();
    EXPECT_FALSE(SpriteLibrary::Has("Icon_Lazy"));
}

// A window paints the waiting pictures on a worker; asking for one waits for it, and one given a
// picture of its own meanwhile keeps that one.
TEST(SpriteLibrary, PicturesPaintedOnAWorkerAreHandedOverWhenAskedFor) {
    SpriteLibrary::Clear();
    std::atomic<int> painted{0};
    auto painter = [&painted](int width) {
        return [&painted, width] {
            ++painted;
            auto s = std::make_shared<Sprite>();
            s->width = s->height = width;
            return s;
        };
    };
    SpriteLibrary::AddPainter("Icon_A", painter(3));
    SpriteLibrary::AddPainter("Icon_B", painter(4));
    SpriteLibrary::PaintInBackground();
    EXPECT_TRUE(SpriteLibrary::Has("Icon_A"));
    SpriteLibrary::Add("Icon_B", std::make_shared<Sprite>());  // its own picture, while it is painted
    const SpriteRef a = SpriteLibrary::Get("Icon_A");
    EXPECT_EQ(painted.load(), 2);
    EXPECT_EQ(a->width, 3);
    EXPECT_EQ(a->name, "Icon_A");
    EXPECT_EQ(SpriteLibrary::Get("Icon_B")->width, 0);
    EXPECT_EQ(SpriteLibrary::All().size(), 2u);
    SpriteLibrary::Clear();
}

}  // namespace
