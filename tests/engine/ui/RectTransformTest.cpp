// Widget rectangles from their parent chain: nested insets add up in canvas units, however deep
// the chain, and a widget under a plain object is placed on the whole screen at its canvas's scale.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetFactory.h"

using namespace engine;

namespace {

class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1920, 1080);  // a canvas scale of 1.5
        Canvas::SetDisplayScale(1);
        canvas = WidgetFactory::CreateCanvas(engine.GetScene());
    }
    void TearDown() override { Screen::SetSize(1280, 720); }

    static RectTransform* Inset(SceneObject& parent, float inset) {
        auto* rt = parent.CreateChild("Inset")->AddComponent<RectTransform>();
        rt->Stretch(inset);
        return rt;
    }

    Engine engine;
    SceneObject* canvas = nullptr;
};

TEST_F(RectTransformTest, NestedInsetsAddUpAtAnyDepth) {
    for (const int depth : {1, 3, 31, 32, 33, 70}) {
        SCOPED_TRACE(depth);
        SceneObject* at = canvas;
        RectTransform* rt = nullptr;
        for (int i = 0; i < depth; ++i) {
            rt = Inset(*at, 2);
            at = rt->GetObject();
        }
        const float px = 2 * 1.5f * depth;
        const Rect r = rt->ScreenRect();
        EXPECT_NEAR(r.x, px, 1e-3);
        EXPECT_NEAR(r.y, px, 1e-3);
        EXPECT_NEAR(r.width, 1920 - 2 * px, 1e-3);
        EXPECT_NEAR(r.height, 1080 - 2 * px, 1e-3);
        EXPECT_NEAR(rt->Size().x, (1920 - 2 * px) / 1.5f, 1e-3);
        EXPECT_FLOAT_EQ(rt->ScaleFactor(), 1.5f);
        EXPECT_EQ(rt->ScreenCenter()->x, 960);
    }
}

TEST_F(RectTransformTest, AWidgetUnderAPlainObjectFillsTheScreenAtItsCanvasScale) {
    SceneObject* plain = canvas->CreateChild("Plain");
    RectTransform* rt = Inset(*plain, 10);
    const Rect r = rt->ScreenRect();
    EXPECT_NEAR(r.x, 15, 1e-3);
    EXPECT_NEAR(r.width, 1920 - 30, 1e-3);
    EXPECT_NEAR(rt->Size().y, (1080 - 30) / 1.5f, 1e-3);

    // Without any canvas above, a unit is a pixel.
    SceneObject* loose = engine.GetScene().CreateObject("Loose");
    RectTransform* free = Inset(*loose, 10);
    EXPECT_NEAR(free->ScreenRect().x, 10, 1e-3);
    EXPECT_NEAR(free->Size().x, 1900, 1e-3);
}

}  // namespace
