/*
 * Checks the widget layer from end to end: which widgets a point hits, what gets drawn and how
 * clipped, how touches become clicks, toggles and scrolls, and how layout groups and texts size
 * themselves. Each test builds a small widget tree under the fixture's canvas, then either feeds
 * touches to the event system or runs whole frames, and reads back rectangles, draw commands or
 * counters. Screen, input, audio and the default refusal sound are shared static state, so they
 * are reset or put back around the tests that change them. The expected numbers assume a 1280x720
 * screen, where one canvas unit is one pixel, unless a test resizes it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/InterfaceHitTest.h"
#include "engine/LayerMask.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/TemplateLibrary.h"
#include "engine/render/InterfaceDrawSource.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/audio/Audio.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/WidgetFactory.h"
#include "engine/ui/WidgetLayer.h"

using namespace engine;

namespace {

// GoogleTest builds a new fixture for each test, so the engine, scene and canvas start fresh,
// while the static Screen and Input values would carry over without the resets in SetUp and
// TearDown.
class WidgetLayerTest : public ::testing::Test {
protected:
    // The screen size comes first because the literal coordinates in the tests depend on it. The
    // event system is fetched from the canvas rather than added, so it has to be part of what
    // CreateCanvas builds.
    void SetUp() override {
        Screen::SetSize(1280, 720);
        Input::Reset();
        WidgetLayer::Install();
        canvas = WidgetFactory::CreateCanvas(scene);
        events = canvas->GetComponent<EventSystem>();
    }
    void TearDown() override {
        Input::Reset();
        Screen::SetSize(1280, 720);
    }
    // Anchor and pivot are both the lower-left corner, so pos is the offset from the parent's
    // lower-left corner with y pointing up: a box at {10, 10} in a panel at {100, 100} starts at
    // (110, 110). With target false the image is drawn but takes no touches.
    SceneObject* Box(SceneObject& parent, const std::string& name, vec2 pos, vec2 size, bool target = true) {
        SceneObject* o = WidgetFactory::Create(parent, name, {0, 0}, {0, 0}, pos, size);
        WidgetFactory::AddImage(*o, {1, 1, 1, 1}, 0, target);
        return o;
    }
    // Keeps the order HitAll gives, so comparing the names also checks which widget lies on top.
    std::vector<std::string> HitNames(vec2 p) {
        std::vector<std::string> names;
        for (SceneObject* o : InterfaceHitTest::HitAll(p)) names.push_back(o->Name());
        return names;
    }
    // Hands the event system a list holding a single finger, always with id 0, without running a
    // frame. The third field stays zero, so a drag has to be measured from one position to the
    // next. The type is written engine::Touch because this method's name hides it inside the
    // class.
    void Touch(TouchPhase phase, vec2 p) { events->Process({engine::Touch{0, p, {0, 0}, phase}}); }

    Engine engine;
    // Bound to the engine's own scene, so engine has to stay declared above it: members are
    // initialised in the order of declaration.
    Scene& scene = engine.GetScene();
    SceneObject* canvas = nullptr;
    EventSystem* events = nullptr;
};

// The point (160, 160) lies in Panel (100 to 500 across), Child (110 to 210), Decoration and Later
// (150 to 200), and in the switched-off Hidden. Only active targets may be listed: a later sibling
// comes before an earlier one, and a child before its parent.
TEST_F(WidgetLayerTest, HitTestListsTargetsTopmostFirst) {
    SceneObject* panel = Box(*canvas, "Panel", {100, 100}, {400, 300});
    Box(*panel, "Child", {10, 10}, {100, 100});
    Box(*panel, "Decoration", {10, 10}, {100, 100}, false);
    Box(*canvas, "Later", {150, 150}, {50, 50});
    SceneObject* hidden = Box(*canvas, "Hidden", {100, 100}, {400, 300});
    hidden->SetActive(false);

    EXPECT_EQ(HitNames({160, 160}), (std::vector<std::string>{"Later", "Child", "Panel"}));
    EXPECT_EQ(HitNames({300, 300}), (std::vector<std::string>{"Panel"}));
    EXPECT_TRUE(HitNames({50, 50}).empty());
    for (SceneObject* o : InterfaceHitTest::HitAll({160, 160})) EXPECT_EQ(o->Layer(), LayerMask::kInterface);

    // Bringing the panel to the front puts it and its child over the later sibling.
    panel->SetAsLastSibling();
    EXPECT_EQ(HitNames({160, 160}), (std::vector<std::string>{"Child", "Panel", "Later"}));
}

// A tapped frame asks many times; the interface is walked once per point while its tree keeps its
// shape, and again as soon as it changes.
TEST_F(WidgetLayerTest, HitTestWalksTheInterfaceOncePerFrameWhileItKeepsItsShape) {
    Box(*canvas, "Panel", {100, 100}, {400, 300});
    engine.RunFrame(0.02);
    // Taken after the frame has run, so that the differences below count only the queries made
    // here.
    const uint64_t before = InterfaceHitTest::Walks();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(HitNames({160, 160}), (std::vector<std::string>{"Panel"}));
    EXPECT_EQ(InterfaceHitTest::Walks(), before + 1);
    EXPECT_TRUE(HitNames({50, 50}).empty());  // another point is another question
    EXPECT_EQ(InterfaceHitTest::Walks(), before + 2);
    // Nothing tells the hit test about the new widget and no frame passes, so a remembered answer
    // for this point has to be dropped by the change of the tree itself.
    SceneObject* popup = Box(*canvas, "Popup", {150, 150}, {50, 50});  // opened in the same frame
    EXPECT_EQ(HitNames({160, 160}), (std::vector<std::string>{"Popup", "Panel"}));
    popup->SetActive(false);
    EXPECT_EQ(HitNames({160, 160}), (std::vector<std::string>{"Panel"}));
    popup->SetActive(true);
    // The object stays active here and only its image is switched off, which must also outdate the
    // remembered answer.
    popup->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(HitNames({160, 160}), (std::vector<std::string>{"Panel"}));
    // The next check allows one walk for the frame and the query together, so a frame without
    // touches must not add a walk of its own.
    const uint64_t walked = InterfaceHitTest::Walks();
    engine.RunFrame(0.02);
    EXPECT_EQ(HitNames({160, 160}), (std::vector<std::string>{"Panel"}));
    EXPECT_EQ(InterfaceHitTest::Walks(), walked + 1);  // a new frame asks anew
}

// The viewport spans 100 to 300 across and Overflow 250 to 450. At x = 400 the point is inside
// Overflow but beyond the mask, so nothing is hit; at x = 280 it is inside both.
TEST_F(WidgetLayerTest, ClippedContentIsNeitherHitNorDrawnOutsideTheViewport) {
    SceneObject* viewport = Box(*canvas, "Viewport", {100, 100}, {200, 100});
    viewport->AddComponent<RectMask>();
    Box(*viewport, "Inside", {0, 0}, {100, 100});
    Box(*viewport, "Overflow", {150, 0}, {200, 100});
    EXPECT_EQ(HitNames({400, 150}), std::vector<std::string>{});
    EXPECT_EQ(HitNames({280, 150}), (std::vector<std::string>{"Overflow", "Viewport"}));

    DrawList2D list;
    InterfaceDrawSource::Fill(scene, list);
    // One command per image, parents before children: Viewport, Inside, Overflow. The mask clips
    // what is below it in the tree, not its own object, so command 0 has no clip while command 2
    // carries the viewport's rectangle.
    ASSERT_EQ(list.Commands().size(), 3u);
    EXPECT_FALSE(list.Commands()[0].hasClip);
    EXPECT_TRUE(list.Commands()[2].hasClip);
    EXPECT_EQ(list.Commands()[2].clip, (Rect{100, 100, 200, 100}));
}

// Without the floating flag the picture would be drawn right after its viewport, clipped by it and
// covered by Panel. With it the order becomes Viewport, Panel, Picture, and the picture drops out
// of hit testing although (120, 120) lies on it.
TEST_F(WidgetLayerTest, FloatingPictureLeavesItsViewportAndDrawsLast) {
    SceneObject* viewport = Box(*canvas, "Viewport", {100, 100}, {200, 100});
    viewport->AddComponent<RectMask>();
    SceneObject* picture = Box(*viewport, "Picture", {0, 0}, {50, 50});
    Box(*canvas, "Panel", {100, 100}, {200, 100});
    picture->GetComponent<Graphic>()->floating = true;

    DrawList2D list;
    InterfaceDrawSource::Fill(scene, list);
    ASSERT_EQ(list.Commands().size(), 3u);
    EXPECT_EQ(list.Commands()[2].rect, (Rect{100, 100, 50, 50}));  // after the panel
    EXPECT_FALSE(list.Commands()[2].hasClip);
    EXPECT_EQ(HitNames({120, 120}), (std::vector<std::string>{"Panel", "Viewport"}));  // not in the way of touches
}

TEST_F(WidgetLayerTest, RectanglesScaleWithTheScreen) {
    // Anchored to the top-right corner, 200 x 100 at the reference resolution.
    SceneObject* o = WidgetFactory::Create(*canvas, "Corner", {1, 1}, {1, 1}, {-10, -10}, {200, 100});
    auto* rt = o->GetComponent<RectTransform>();
    // Anchor and pivot are both the top-right corner, so the offset of -10 sets the right and top
    // edges: 1280 - 10 - 200 = 1070 and 720 - 10 - 100 = 610.
    EXPECT_EQ(rt->ScreenRect(), (Rect{1070, 610, 200, 100}));
    EXPECT_EQ(*rt->ScreenCenter(), vec2(1170, 660));

    struct Case {
        int w, h;
    };
    for (Case c : {Case{800, 480}, Case{2560, 1440}, Case{1920, 1080}}) {
        Screen::SetSize(c.w, c.h);
        // The scale is read from the canvas, so this loop only checks that offset and size follow
        // it together: at 1920x1080 it is 1.5, which puts the right edge at 1920 - 15 = 1905. The
        // scale formula itself is checked after the loop.
        const float s = canvas->GetComponent<Canvas>()->ScaleFactor();
        const Rect r = rt->ScreenRect();
        EXPECT_NEAR(r.x + r.width, c.w - 10 * s, 0.01f) << c.w;
        EXPECT_NEAR(r.width, 200 * s, 0.01f) << c.w;
        EXPECT_NEAR(r.height, 100 * s, 0.01f) << c.w;
    }
    Screen::SetSize(800, 480);
    // The scale is the geometric mean of the width and height ratios to 1280x720: 800 / 1280 =
    // 0.625 and 480 / 720 = 0.667 give about 0.645.
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->ScaleFactor(), std::sqrt(0.625f * (480.0f / 720.0f)), 1e-4f);

    // The given point is where the pivot goes. The pivot is the top-right corner here, so the
    // right edge lands on 400, not the centre.
    rt->SetScreenPosition({400, 240});
    EXPECT_NEAR(rt->ScreenRect().x + rt->ScreenRect().width, 400, 0.01f);
}

// A click needs the press and the release on the same interactable button. B is a real button too,
// so the cases that cross between the two show that neither a press nor a release on A is enough
// by itself.
TEST_F(WidgetLayerTest, ButtonClicksOnlyWhenReleasedOverItself) {
    SceneObject* a = Box(*canvas, "A", {0, 0}, {100, 100});
    Box(*canvas, "B", {200, 0}, {100, 100})->AddComponent<Button>();
    auto* button = a->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    struct Case {
        const char* what;
        vec2 down, up;
        TouchPhase end;
        bool interactable;
        int clicks;
    };
    const Case cases[] = {
        {"tap", {50, 50}, {52, 50}, TouchPhase::Ended, true, 1},
        {"released over another button", {50, 50}, {250, 50}, TouchPhase::Ended, true, 0},
        {"released over nothing", {50, 50}, {600, 600}, TouchPhase::Ended, true, 0},
        {"cancelled", {50, 50}, {50, 50}, TouchPhase::Canceled, true, 0},
        {"not interactable", {50, 50}, {50, 50}, TouchPhase::Ended, false, 0},
        {"began elsewhere, released on it", {250, 50}, {50, 50}, TouchPhase::Ended, true, 0},
    };
    for (const Case& c : cases) {
        // The button and its listener live through all the cases, so the count starts again for
        // each one.
        clicks = 0;
        button->SetInteractable(c.interactable);
        Touch(TouchPhase::Began, c.down);
        // The pressed state is checked only where the press lands on A while it takes input; the
        // other cases have no press on it to show.
        if (c.interactable && c.down == vec2(50, 50)) {
            EXPECT_TRUE(button->IsPressed()) << c.what;
        }
        Touch(c.end, c.up);
        // Holds for each way a touch can finish, cancelled ones included, so no case leaves a
        // pressed button to the next.
        EXPECT_FALSE(button->IsPressed()) << c.what;
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

// Unlike the tests that call Process directly, this one sets the frame's touches on Input and lets
// RunFrame deliver them. The press and the release need a frame each.
TEST_F(WidgetLayerTest, TouchesReachWidgetsThroughTheFrameLoop) {
    auto* button = Box(*canvas, "A", {0, 0}, {100, 100})->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Input::SetFrameTouches({engine::Touch{3, {40, 40}, {0, 0}, TouchPhase::Began}});
    engine.RunFrame(1 / 60.0f);
    Input::SetFrameTouches({engine::Touch{3, {40, 40}, {0, 0}, TouchPhase::Ended}});
    engine.RunFrame(1 / 60.0f);
    EXPECT_EQ(clicks, 1);
    // A finger that disappears without ending releases the button without a click.
    Input::SetFrameTouches({engine::Touch{3, {40, 40}, {0, 0}, TouchPhase::Began}});
    engine.RunFrame(1 / 60.0f);
    // An empty list means finger 3 is missing without ever reporting Ended or Canceled, so the
    // event system has to notice its absence and let the button go.
    Input::SetFrameTouches({});
    engine.RunFrame(1 / 60.0f);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 1);
}

// A new toggle is off, so SetIsOn(false) changes nothing and stays silent. Then true notifies, the
// second true does not, the silent setter turns it off, and the tap flips it back on with a
// notification: two entries, both true.
TEST_F(WidgetLayerTest, ToggleNotifiesOnlyOnChange) {
    auto* toggle = Box(*canvas, "T", {0, 0}, {100, 100})->AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool v) { seen.push_back(v); });
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    toggle->SetIsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    Touch(TouchPhase::Began, {10, 10});
    Touch(TouchPhase::Ended, {10, 10});
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    EXPECT_TRUE(toggle->IsOn());
    // No target graphic was assigned, so the toggle has to find the image on its own object.
    EXPECT_EQ(toggle->TargetGraphic(), toggle->GetObject()->GetComponent<Image>());
}

TEST_F(WidgetLayerTest, DraggingScrollsTheViewportInsteadOfClicking) {
    SceneObject* viewport = Box(*canvas, "Viewport", {100, 100}, {300, 120});
    auto* scroll = viewport->AddComponent<ScrollRect>();
    SceneObject* holder = WidgetFactory::Create(*viewport, "Holder", {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 100});
    auto* row = holder->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 10;
    row->fitContent = true;
    // The holder starts with zero width and gets its real one from its layout group, which is why
    // the row is rebuilt before the scroll view is clamped below.
    scroll->content = holder->GetComponent<RectTransform>();
    int clicks = 0;
    for (int i = 0; i < 5; ++i) {
        SceneObject* card = Box(*holder, "Card" + std::to_string(i), {0, 0}, {100, 100});
        card->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    }
    row->Rebuild();
    scroll->Clamp();
    auto* content = holder->GetComponent<RectTransform>();
    // Five cards of 100 and four gaps of 10.
    EXPECT_FLOAT_EQ(content->Size().x, 540);
    EXPECT_FLOAT_EQ(content->ScreenRect().x, 100);  // wider than the viewport: starts at its left edge

    Touch(TouchPhase::Began, {150, 160});
    Touch(TouchPhase::Moved, {130, 160});
    // The finger has gone 60 to the left in all, from 150 to 90, and the content follows by the
    // full distance, the first step included: 100 - 60 = 40. The press began on Card0, so the drag
    // also has to take the click away from that button.
    Touch(TouchPhase::Moved, {90, 160});
    EXPECT_TRUE(events->IsDragging());
    Touch(TouchPhase::Ended, {90, 160});
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(content->ScreenRect().x, 40);

    // It never scrolls past the last card.
    Touch(TouchPhase::Began, {300, 160});
    // A pull of 1200 would carry the cards far out of view. The content stops when its right edge
    // meets the viewport's at 400, which puts its left edge at 400 - 540 = -140.
    Touch(TouchPhase::Moved, {-900, 160});
    Touch(TouchPhase::Ended, {-900, 160});
    EXPECT_FLOAT_EQ(content->ScreenRect().x + content->ScreenRect().width, 400);

    // A short wobble is still a tap on the card under the finger.
    Touch(TouchPhase::Began, {350, 160});
    Touch(TouchPhase::Moved, {353, 161});
    Touch(TouchPhase::Ended, {353, 161});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetLayerTest, LayoutGroupsMeasureTextsWhenSwitchedOn) {
    SceneObject* row = WidgetFactory::Create(*canvas, "Row", {0, 0}, {0, 0}, {0, 0}, {0, 40});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->fitContent = true;
    group->spacing = 4;
    group->padding = {6, 6, 0, 0};
    SceneObject* label = WidgetFactory::Create(*row, "Label", {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 30});
    Text& text = WidgetFactory::AddText(*label, "1", 20, {1, 1, 1, 1});
    SceneObject* icon = WidgetFactory::Create(*row, "Icon", {0, 0}, {0.5f, 0.5f}, {0, 0}, {30, 30});
    const float oneChar = text.PreferredSize().x;

    // Switching the group off and on must arrange it at once: no Rebuild is called and no frame is
    // run before the width is read.
    group->SetEnabled(false);
    group->SetEnabled(true);
    // Left padding, text, one gap, icon, right padding. The text counts with its preferred width,
    // not the 10 units its rectangle was made with.
    EXPECT_FLOAT_EQ(row->GetComponent<RectTransform>()->Size().x, 6 + oneChar + 4 + 30 + 6);

    text.text = "12345";
    group->SetEnabled(false);
    group->SetEnabled(true);
    const float wide = text.PreferredSize().x;
    EXPECT_GT(wide, oneChar);
    EXPECT_FLOAT_EQ(row->GetComponent<RectTransform>()->Size().x, 6 + wide + 4 + 30 + 6);
    EXPECT_FLOAT_EQ(icon->GetComponent<RectTransform>()->ScreenRect().x, 6 + wide + 4);

    // A switched-off child takes no room.
    label->SetActive(false);
    // The label's width and the gap after it both disappear, which leaves the icon right behind
    // the left padding of 6.
    group->Rebuild();
    EXPECT_FLOAT_EQ(icon->GetComponent<RectTransform>()->ScreenRect().x, 6);

    SceneObject* column = WidgetFactory::Create(*canvas, "Column", {0, 0}, {0, 0}, {0, 0}, {100, 200});
    auto* vertical = column->AddComponent<VerticalLayoutGroup>();
    vertical->childAlignment = LayoutAlignment::Start;
    SceneObject* first = WidgetFactory::Create(*column, "First", {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    SceneObject* second = WidgetFactory::Create(*column, "Second", {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    vertical->Rebuild();
    // Start means the top of a column. With y pointing up in a column 200 high, the first child of
    // 50 begins at 150 and the second at 100.
    EXPECT_FLOAT_EQ(first->GetComponent<RectTransform>()->ScreenRect().y, 150);
    EXPECT_FLOAT_EQ(second->GetComponent<RectTransform>()->ScreenRect().y, 100);
}

// The frame's layout pass arranges nested groups innermost first, in sibling order, and leaves
// switched-off ones alone.
TEST_F(WidgetLayerTest, TheLayoutPassArrangesNestedGroupsInnermostFirst) {
    SceneObject* column = WidgetFactory::Create(*canvas, "Column", {0, 0}, {0, 0}, {0, 0}, {100, 10});
    auto* outer = column->AddComponent<VerticalLayoutGroup>();
    outer->fitContent = true;
    outer->childAlignment = LayoutAlignment::Start;
    std::vector<SceneObject*> cells;
    for (int r = 0; r < 2; ++r) {
        SceneObject* row = WidgetFactory::Create(*column, "Row" + std::to_string(r), {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10});
        auto* g = row->AddComponent<HorizontalLayoutGroup>();
        g->fitContent = true;
        g->spacing = 2;
        // Row0 gets one cell and Row1 two, so cells[0] belongs to the first row and cells[1] and
        // cells[2] to the second.
        for (int c = 0; c <= r; ++c) cells.push_back(WidgetFactory::Create(*row, "Cell", {0, 0}, {0.5f, 0.5f}, {0, 0}, {20, 15 + 10 * r}));
    }
    SceneObject* hidden = WidgetFactory::Create(*canvas, "Hidden", {0, 0}, {0, 0}, {0, 0}, {7, 7});
    auto* off = hidden->AddComponent<HorizontalLayoutGroup>();
    off->fitContent = true;
    WidgetFactory::Create(*hidden, "Wide", {0, 0}, {0.5f, 0.5f}, {0, 0}, {300, 7});
    hidden->SetActive(false);
    // No group is rebuilt by hand; the frame's own layout pass has to do it.
    engine.RunFrame(0.02);
    // The rows took their content's width first, so the column fits the rows' heights.
    EXPECT_FLOAT_EQ(column->Children()[0]->GetComponent<RectTransform>()->Size().x, 20);
    // Two cells of 20 and a gap of 2. Had the column been arranged before its rows, it would have
    // worked with sizes that were about to change.
    EXPECT_FLOAT_EQ(column->Children()[1]->GetComponent<RectTransform>()->Size().x, 42);
    // A horizontal group fits only its width, so each row stays 10 high although its cells are 15
    // or 25. The column grows from 10 to the sum of both.
    EXPECT_FLOAT_EQ(column->GetComponent<RectTransform>()->Size().y, 10 + 10);  // the rows keep their own height
    EXPECT_FLOAT_EQ(cells[2]->GetComponent<RectTransform>()->ScreenRect().x - cells[1]->GetComponent<RectTransform>()->ScreenRect().x, 22);
    EXPECT_FLOAT_EQ(hidden->GetComponent<RectTransform>()->Size().x, 7);
}

TEST_F(WidgetLayerTest, TextShrinksOrWrapsToFitItsBox) {
    SceneObject* o = WidgetFactory::Create(*canvas, "Label", {0, 0}, {0, 0}, {0, 0}, {120, 30});
    Text& text = WidgetFactory::AddText(*o, "Комбикормовый завод", 24, {1, 1, 1, 1});
    text.minFontSize = 8;
    // At size 24 the line is too wide for 120, so it shrinks, with 8 as the lower limit. The width
    // check below allows half a pixel over the box.
    const Text::Layout one = text.LayoutFor({120, 30}, 1);
    EXPECT_TRUE(one.fits);
    EXPECT_LT(one.pixelSize, 24);
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_LE(TextMetrics::Size(one.lines[0], one.pixelSize).x, 120.5f);

    text.wrap = true;
    // Each word alone is shorter than the whole line and the box is twice as high, so wrapping
    // lets the text keep a larger size than the single line could.
    const Text::Layout two = text.LayoutFor({120, 60}, 1);
    EXPECT_EQ(two.lines, (std::vector<std::string>{"Комбикормовый", "завод"}));
    EXPECT_GT(two.pixelSize, one.pixelSize);

    // With no room to shrink further it stops at the minimum size.
    text.wrap = false;
    text.minFontSize = 20;
    EXPECT_FALSE(text.LayoutFor({40, 30}, 1).fits);
    EXPECT_FLOAT_EQ(text.LayoutFor({40, 30}, 1).pixelSize, 20);
}

TEST_F(WidgetLayerTest, DisabledButtonsAndTheirChildrenLookFaded) {
    SceneObject* b = Box(*canvas, "B", {0, 0}, {100, 100});
    auto* button = b->AddComponent<Button>();
    SceneObject* label = WidgetFactory::Create(*b, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 30});
    WidgetFactory::AddText(*label, "Go", 20, {1, 1, 1, 1});
    SceneObject* bar = WidgetFactory::Create(*canvas, "Bar", {0, 0}, {0, 0}, {200, 0}, {100, 20});
    bar->AddComponent<Slider>()->SetValue(0.25f);

    // The return type is deduced without a reference, so the commands are copied out and remain
    // valid after the local list is gone. This lets the two states be compared side by side.
    auto paint = [&] {
        DrawList2D list;
        WidgetLayer::Fill(scene, list);
        return list.Commands();
    };
    auto enabled = paint();
    button->SetInteractable(false);
    auto disabled = paint();
    // Fading must not add or drop commands; otherwise the same index would stand for different
    // widgets in the two lists.
    ASSERT_EQ(enabled.size(), disabled.size());
    EXPECT_LT(disabled[0].color.a, enabled[0].color.a);  // the button
    EXPECT_LT(disabled[1].color.a, enabled[1].color.a);  // its label
    // The slider: track, then a fill a quarter of the inner width.
    ASSERT_EQ(enabled.size(), 4u);
    // The fill leaves out 4 units of the bar's width, so a value of 0.25 gives 96 * 0.25 = 24.
    EXPECT_FLOAT_EQ(enabled[3].rect.width, (100 - 4) * 0.25f);
}

// The world asks where the touch it sees went down: the answer holds through the release, even
// once the widget pressed is gone (a close button that shut its panel), until the next press.
TEST_F(WidgetLayerTest, TheEventSystemRemembersWhetherAPressBeganOnTheInterface) {
    SceneObject* close = Box(*canvas, "Close", {0, 0}, {100, 100});
    // The button destroys its own object from inside its click, while the event system is still
    // handling the release.
    close->AddComponent<Button>()->onClick.AddListener([close] { engine::Destroy(close); });
    Touch(TouchPhase::Began, {50, 50});
    EXPECT_TRUE(events->PressBeganOverInterface());
    Touch(TouchPhase::Ended, {50, 50});
    EXPECT_TRUE(events->PressBeganOverInterface()) << "still, in the frame the button went away";
    Touch(TouchPhase::Began, {600, 600});
    EXPECT_FALSE(events->PressBeganOverInterface()) << "a press on the world";
    Touch(TouchPhase::Ended, {600, 600});
    EXPECT_FALSE(events->PressBeganOverInterface());
}

// A tap on a button that would do nothing is heard as refused; an enabled one plays its click.
TEST_F(WidgetLayerTest, ATapOnADisabledButtonPlaysTheRefusalSound) {
    // The default sound is shared by all buttons, so it is kept here and put back at the end. The
    // checks in between use EXPECT, which does not leave the test on a failure, so the last line
    // is still reached.
    const std::string before = Button::defaultRefusedSound;
    Button::defaultRefusedSound = "test-refuse";
    // An empty clip will do, since the test counts names in the list of played sounds and never
    // looks at the samples.
    engine::Audio::Register("test-refuse", [] { return engine::SoundClip{}; });
    auto* button = Box(*canvas, "B", {0, 0}, {100, 100})->AddComponent<Button>();
    for (const bool interactable : {false, true}) {
        // Cleared on each pass so that the refusal from the disabled pass, which runs first, is
        // not counted again for the enabled one.
        engine::Audio::ClearPlayed();
        button->SetInteractable(interactable);
        Touch(TouchPhase::Began, {50, 50});
        Touch(TouchPhase::Ended, {50, 50});
        const auto& played = engine::Audio::Played();
        EXPECT_EQ(std::count(played.begin(), played.end(), "test-refuse"), interactable ? 0 : 1) << interactable;
    }
    Button::defaultRefusedSound = before;
}

}  // namespace
