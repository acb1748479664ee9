// How the interface fits screens of any size and density: the canvas's least scale, the adaptive
// placement of panels and rows whose children share a width too small for them.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/AdaptiveRect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetFactory.h"

using namespace engine;

namespace {

class ScreenFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        Canvas::SetDisplayScale(1);
        canvas = WidgetFactory::CreateCanvas(engine.GetScene());
    }
    void TearDown() override {
        Screen::SetSize(1280, 720);
        Canvas::SetDisplayScale(1);
    }
    Canvas& TheCanvas() { return *canvas->GetComponent<Canvas>(); }

    Engine engine;
    SceneObject* canvas = nullptr;
};

TEST_F(ScreenFitTest, TheScaleNeverDropsBelowTheLeastTimesTheDisplaysScale) {
    struct Case {
        int w, h;
        float least, display, expected;
    } cases[] = {
        {1280, 720, 0, 1, 1},          // the reference
        {1920, 1080, 0, 1, 1.5f},      // bigger screens scale up
        {800, 480, 0, 1, 0.6455f},     // the blend of 0.625 and 0.667
        {800, 480, 0.64f, 1, 0.6455f}, // already above the least
        {640, 360, 0.64f, 1, 0.64f},   // held at the least
        {640, 360, 0.64f, 2, 1.28f},   // a double-density display doubles the least
        {1600, 960, 0.64f, 2, 1.291f}, // 800x480 points drawn at double density: as big as at 800x480
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetSize(c.w, c.h);
        Canvas::SetDisplayScale(c.display);
        TheCanvas().minScaleFactor = c.least;
        EXPECT_NEAR(TheCanvas().ScaleFactor(), c.expected, 0.002f);
        EXPECT_NEAR(TheCanvas().SizeInUnits().x, static_cast<float>(c.w) / c.expected, 0.5f);
    }
    Canvas::SetDisplayScale(0);  // nonsense from a platform is ignored
    EXPECT_EQ(Canvas::DisplayScale(), 1);
}

TEST_F(ScreenFitTest, ALandscapeCanvasCanKeepTheReferenceWidth) {
    TheCanvas().minScaleFactor = 0.64f;
    TheCanvas().landscapeKeepsReferenceWidth = true;
    struct Case {
        int w, h;
        float expected;
    } cases[] = {
        {1024, 768, 0.8f},     // 4:3: 1280 units wide rather than 1108
        {1280, 1024, 1},       // 5:4
        {1280, 720, 1},        // the reference's own shape and wider ones blend as before
        {2560, 1080, 1.732f},
        {720, 1280, 1},        // upright screens too
        {740, 360, 0.64f},     // the least scale still wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(TheCanvas().ScaleFactor(), c.expected, 0.002f);
    }
}

TEST_F(ScreenFitTest, APanelTakesItsNarrowPlacementOnANarrowCanvasAndComesBack) {
    SceneObject* panel = WidgetFactory::Create(*canvas, "Panel", {1, 0.5f}, {1, 0.5f}, {-16, 40}, {500, 400});
    auto* fit = panel->AddComponent<AdaptiveRect>();
    fit->narrowBelow = 1000;
    fit->narrow = AdaptiveRect::Placement{{0.5f, 0}, {0.5f, 0}, {0, 150}, std::nullopt};
    auto* rect = panel->GetComponent<RectTransform>();
    EXPECT_FALSE(fit->IsNarrow());
    EXPECT_EQ(rect->anchorMin, vec2(1, 0.5f));

    // Moved aside from outside while wide: kept, and restored after a narrow spell.
    rect->anchoredPosition.x = -40;
    Screen::SetSize(720, 1280);  // 720 units wide
    AdaptiveRect::ApplyAll(*canvas);
    EXPECT_TRUE(fit->IsNarrow());
    EXPECT_EQ(rect->anchorMin, vec2(0.5f, 0));
    EXPECT_EQ(rect->anchoredPosition, vec2(0, 150));
    EXPECT_EQ(rect->sizeDelta, vec2(500, 400));

    Screen::SetSize(1280, 720);
    AdaptiveRect::ApplyAll(*canvas);
    EXPECT_FALSE(fit->IsNarrow());
    EXPECT_EQ(rect->anchorMin, vec2(1, 0.5f));
    EXPECT_EQ(rect->anchoredPosition, vec2(-40, 40));
}

TEST_F(ScreenFitTest, APartFollowsItsPanelsPlacementWhateverItsOwnParentsWidth) {
    SceneObject* panel = WidgetFactory::Create(*canvas, "Panel", {0, 0.5f}, {0, 0.5f}, {16, 0}, {690, 600});
    auto* fit = panel->AddComponent<AdaptiveRect>();
    fit->narrowBelow = 1200;
    fit->narrow = AdaptiveRect::Placement{{0.5f, 1}, {0.5f, 1}, {0, -98}, vec2{690, 526}};
    // Low and wide (a phone held sideways): stretched along the top, leaving 500 units on the right.
    fit->shortBelow = 720;
    fit->shortPlacement = AdaptiveRect::Placement{{0, 1}, {0, 1}, {16, -8}, vec2{-500, 526}};
    fit->shortAnchorMax = vec2{1, 1};
    auto* panelRect = panel->GetComponent<RectTransform>();
    // The part's parent stays 690 wide, far above its own breakpoint, in both placements.
    SceneObject* part = WidgetFactory::Create(*panel, "Part", {0.5f, 0}, {0.5f, 0}, {0, 10}, {660, 72});
    auto* partFit = part->AddComponent<AdaptiveRect>();
    partFit->narrowBelow = 100;
    partFit->narrow = AdaptiveRect::Placement{{1, 1}, {1, 1}, {-15, -218}, vec2{130, 72}};
    partFit->narrowWith = fit;
    auto* rect = part->GetComponent<RectTransform>();
    enum Shape { Upright, Wide, Low };
    for (const Shape shape : {Upright, Wide, Low, Upright, Low, Wide}) {
        SCOPED_TRACE(shape);
        if (shape == Upright) Screen::SetSize(720, 1280);
        else if (shape == Wide) Screen::SetSize(1280, 720);
        else Screen::SetSize(740, 360);  // 1376 x 670 units
        AdaptiveRect::ApplyAll(*canvas);
        EXPECT_EQ(fit->IsNarrow(), shape == Upright);
        EXPECT_EQ(fit->IsShort(), shape == Low);
        EXPECT_EQ(partFit->IsNarrow(), shape != Wide);
        EXPECT_EQ(rect->anchorMin, shape != Wide ? vec2(1, 1) : vec2(0.5f, 0));
        EXPECT_EQ(rect->sizeDelta, shape != Wide ? vec2(130, 72) : vec2(660, 72));
        // Back on the wide canvas the panel is where it was authored, whichever way it came.
        if (shape == Wide) {
            EXPECT_EQ(panelRect->anchorMin, vec2(0, 0.5f));
            EXPECT_EQ(panelRect->anchoredPosition, vec2(16, 0));
            EXPECT_EQ(panelRect->sizeDelta, vec2(690, 600));
        }
        if (shape == Low) EXPECT_NEAR(panelRect->Size().x, TheCanvas().SizeInUnits().x - 500, 0.01f);
    }
}

// A part with two steps: its narrow placement below one width of its parent, its tight one below
// a smaller one, and back through both as the parent widens again.
TEST_F(ScreenFitTest, APartTakesItsTightPlacementInTheNarrowestParentAndComesBack) {
    SceneObject* slot = WidgetFactory::Create(*canvas, "Slot", {0, 0}, {0, 0}, {0, 0}, {120, 128});
    SceneObject* part = WidgetFactory::Create(*slot, "Part", {0.5f, 0.5f}, {1, 0.5f}, {-2, 0}, {54, 38});
    auto* fit = part->AddComponent<AdaptiveRect>();
    fit->margin = 0;
    fit->keepInside = false;  // placed around its neighbours by hand, as an ingredient's amounts
    fit->narrowBelow = 110;
    fit->narrow = AdaptiveRect::Placement{{0.5f, 0.5f}, {1, 0.5f}, {6, 0}, vec2{48, 38}};
    fit->tightBelow = 78;
    fit->tight = AdaptiveRect::Placement{{0.5f, 1}, {1, 1}, {24, 0}, vec2{54, 32}};
    auto* rect = part->GetComponent<RectTransform>();
    struct Case {
        float width;
        bool narrow, tight;
        vec2 anchor, position, size;
    } cases[] = {
        {120, false, false, {0.5f, 0.5f}, {-2, 0}, {54, 38}},
        {100, true, false, {0.5f, 0.5f}, {6, 0}, {48, 38}},
        {70, true, true, {0.5f, 1}, {24, 0}, {54, 32}},
        {40, true, true, {0.5f, 1}, {24, 0}, {40, 32}},  // still capped to the parent
        {100, true, false, {0.5f, 0.5f}, {6, 0}, {48, 38}},
        {70, true, true, {0.5f, 1}, {24, 0}, {54, 32}},
        {120, false, false, {0.5f, 0.5f}, {-2, 0}, {54, 38}},  // straight back from tight to wide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        slot->GetComponent<RectTransform>()->sizeDelta = {c.width, 128};
        fit->Apply();
        EXPECT_EQ(fit->IsNarrow(), c.narrow);
        EXPECT_EQ(fit->IsTight(), c.tight);
        EXPECT_EQ(rect->anchorMin, c.anchor);
        EXPECT_EQ(rect->anchoredPosition, c.position);
        EXPECT_EQ(rect->sizeDelta, c.size);
    }
}

TEST_F(ScreenFitTest, APanelWiderThanTheCanvasIsCappedAndKeptInside) {
    SceneObject* panel = WidgetFactory::Create(*canvas, "Wide", {0, 0}, {0, 0}, {16, 12}, {960, 400});
    auto* fit = panel->AddComponent<AdaptiveRect>();
    fit->margin = 12;
    auto* rect = panel->GetComponent<RectTransform>();
    Screen::SetSize(720, 1280);
    fit->Apply();
    EXPECT_EQ(rect->sizeDelta, vec2(696, 400));
    const Rect r = rect->ScreenRect();
    EXPECT_GE(r.x, 12 - 0.01f);
    EXPECT_LE(r.x + r.width, 708 + 0.01f);
    // Back on a wide canvas: its own size again, and where it was put.
    Screen::SetSize(1280, 720);
    fit->Apply();
    EXPECT_EQ(rect->sizeDelta, vec2(960, 400));
    EXPECT_EQ(rect->ScreenRect().x, 16);

    // Off the right edge: moved back in.
    SceneObject* offside = WidgetFactory::Create(*canvas, "Offside", {1, 1}, {0, 1}, {-50, -10}, {200, 100});
    offside->AddComponent<AdaptiveRect>();
    const Rect o = offside->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(o.x + o.width, 1280 - 12, 0.01f);
}

// The layout pass fits parents before their children whatever order the widgets were made in,
// and leaves switched-off widgets alone.
TEST_F(ScreenFitTest, TheLayoutPassFitsParentsFirstAndSkipsSwitchedOffWidgets) {
    SceneObject* panel = WidgetFactory::Create(*canvas, "Panel", {0, 0}, {0, 0}, {16, 12}, {960, 400});
    SceneObject* inner = WidgetFactory::Create(*panel, "Inner", {0, 0}, {0, 0}, {0, 0}, {900, 100});
    inner->AddComponent<AdaptiveRect>()->margin = 0;  // before its parent's
    panel->AddComponent<AdaptiveRect>()->margin = 12;
    SceneObject* hidden = WidgetFactory::Create(*canvas, "Hidden", {0, 0}, {0, 0}, {0, 0}, {960, 100});
    hidden->AddComponent<AdaptiveRect>();
    hidden->SetActive(false);
    Screen::SetSize(720, 1280);
    AdaptiveRect::ApplyAll(*canvas);
    EXPECT_EQ(panel->GetComponent<RectTransform>()->sizeDelta, vec2(696, 400));
    EXPECT_EQ(inner->GetComponent<RectTransform>()->sizeDelta, vec2(696, 100)) << "fitted into its parent's new width";
    EXPECT_EQ(hidden->GetComponent<RectTransform>()->sizeDelta, vec2(960, 100));
}

TEST_F(ScreenFitTest, ARowOfTabsSharesTooSmallAWidthInProportion) {
    SceneObject* row = WidgetFactory::Create(*canvas, "Row", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {430, 50});
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 10;
    layout->childForceExpandCross = true;
    for (float width : {220.0f, 110.0f, 110.0f}) {
        SceneObject* tab = WidgetFactory::Create(*row, "Tab", {0, 0}, {0.5f, 0.5f}, {0, 0}, {width, 50});
        tab->AddComponent<LayoutElement>()->preferredWidth = width;
    }
    auto widths = [&] {
        std::vector<float> out;
        for (const auto& c : row->Children()) out.push_back(c->GetComponent<RectTransform>()->Size().x);
        return out;
    };
    layout->Rebuild();
    EXPECT_EQ(widths(), (std::vector<float>{220, 110, 110})) << "the row overflows when not asked to shrink";
    layout->shrinkChildrenToFit = true;
    layout->Rebuild();
    const auto shrunk = widths();
    EXPECT_NEAR(shrunk[0], 205, 0.01f);  // (430 - 20) of the 440 wanted
    EXPECT_NEAR(shrunk[1], 102.5f, 0.01f);
    const Rect last = row->Children().back()->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(last.x + last.width, row->GetComponent<RectTransform>()->ScreenRect().x + 430, 0.01f);
}

}  // namespace
