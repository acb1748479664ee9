/*
 * Checks the UiKit helpers by calling them on a bare parent widget and reading back the components
 * they leave behind: text, rectangle, image, layout group and layout element. The fixture owns an
 * engine whose scene holds that parent, so a test needs no set-up of its own. No frame is run
 * here, so the expectations describe the state straight after a call, before a layout pass could
 * move or resize anything.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetFactory.h"
#include "game/ui/PanelColours.h"
#include "game/ui/UiKit.h"

namespace oatvale {
namespace {

using engine::SceneObject;
using engine::vec2;

class UiKitTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // Must stay below engine: members are initialised in the order they are declared, and Widget
    // already uses the engine's scene here.
    SceneObject& parent = Widget("Panel");

    SceneObject& Widget(const char* name) {
        SceneObject* o = engine.GetScene().CreateObject(name);
        engine::WidgetFactory::MakeWidget(*o);
        return *o;
    }
};

TEST_F(UiKitTest, ALabelIsPlacedInItsBoxAndShrinksNoFurtherThanAsked) {
    // Nothing is passed after the size, so this call also pins the defaults: centred, not bold,
    // and kBody as the smallest font size. The caption further down passes those three itself.
    engine::Text& body = UiKit::Label(parent, "Body", "Hello", 30, {1, 0, 0, 1}, {0, 1}, {0, 1}, {8, -4}, {200, 40});
    EXPECT_EQ(body.GetObject()->Parent(), &parent);
    EXPECT_EQ(body.GetObject()->Name(), "Body");
    EXPECT_EQ(body.text, "Hello");
    EXPECT_EQ(body.fontSize, 30);
    EXPECT_EQ(body.minFontSize, UiTypography::kBody);
    EXPECT_EQ(body.alignment, engine::TextAlign::Center);
    EXPECT_FALSE(body.bold);
    EXPECT_TRUE(body.bestFit);
    const auto* rect = body.GetObject()->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->anchorMin, vec2(0, 1));
    EXPECT_EQ(rect->pivot, vec2(0, 1));
    EXPECT_EQ(rect->anchoredPosition, vec2(8, -4));
    EXPECT_EQ(rect->sizeDelta, vec2(200, 40));

    engine::Text& caption = UiKit::Label(parent, "Caption", "", 25, {0, 0, 0, 1}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                         {90, 30}, engine::TextAlign::Left, true, UiTypography::kCaption);
    EXPECT_EQ(caption.minFontSize, UiTypography::kCaption);
    EXPECT_EQ(caption.alignment, engine::TextAlign::Left);
    EXPECT_TRUE(caption.bold);

    engine::Text& inset = UiKit::InsetLabel(parent, "Inset", 6, "Wide", 26, {1, 1, 1, 1});
    EXPECT_EQ(inset.minFontSize, UiTypography::kBody);
    const auto* filled = inset.GetObject()->GetComponent<engine::RectTransform>();
    // Anchors at 0 and 1 stretch the label over its parent, so sizeDelta is the difference from
    // the parent's size: 6 off the left and 6 off the right give -12, and likewise from top to
    // bottom.
    EXPECT_EQ(filled->anchorMin, vec2(0, 0));
    EXPECT_EQ(filled->anchorMax, vec2(1, 1));
    EXPECT_EQ(filled->sizeDelta, vec2(-12, -12));  // six units off every side
}

TEST_F(UiKitTest, ARowTakesItsTextsAtTheirMeasuredWidth) {
    engine::HorizontalLayoutGroup& fitted = UiKit::Row(parent, 6, true);
    EXPECT_EQ(fitted.spacing, 6);
    EXPECT_TRUE(fitted.fitContent);
    EXPECT_EQ(fitted.childAlignment, engine::LayoutAlignment::Center);
    SceneObject& other = Widget("Other");
    EXPECT_FALSE(UiKit::Row(other, 6, false).fitContent);

    engine::Text& count = UiKit::RowText(parent, "Count", "12", 28, {1, 1, 1, 1}, true, 34);
    EXPECT_FALSE(count.bestFit);  // a row measures the text; shrinking it would fight the row
    EXPECT_TRUE(count.bold);
    EXPECT_EQ(count.GetObject()->GetComponent<engine::RectTransform>()->sizeDelta.y, 34);

    UiKit::PreferredSize(*count.GetObject(), 48, 34);
    const auto* element = count.GetObject()->GetComponent<engine::LayoutElement>();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->preferredWidth, 48);
    EXPECT_EQ(element->preferredHeight, 34);
}

TEST_F(UiKitTest, ADiscIsRoundedToHalfItsSideAndHitOnlyWhenAsked) {
    for (bool target : {false, true}) {
        // The radius of 14 is half the side of 28, which turns the square image into a circle.
        // Both passes create a "Coin" under the same parent, so the returned pointer is used and
        // not a lookup by name.
        SceneObject* disc = UiKit::Disc(parent, "Coin", {1, 0.8f, 0.2f, 1}, {0, 0}, {0.5f, 0.5f}, {3, 4}, 28, target);
        const auto* image = disc->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->cornerRadius, 14);
        EXPECT_EQ(image->raycastTarget, target);
        EXPECT_EQ(disc->GetComponent<engine::RectTransform>()->sizeDelta, vec2(28, 28));
    }
}

TEST_F(UiKitTest, AClockIsARingedDialWithTwoHands) {
    // Two clearly different colours, so that a ring and a dial mixed up would fail below. The 11
    // passed with them comes back as the hour hand's height.
    const engine::Color ring{0, 0, 1, 1}, dial{0, 1, 0, 1};
    SceneObject* clock = UiKit::Clock(parent, {0, 0.5f}, {0, 0.5f}, {4, 0}, {ring, dial, "Dial", 11});
    EXPECT_EQ(clock->Name(), "ClockImage");
    EXPECT_EQ(clock->GetComponent<engine::Image>()->color, ring);
    // Asserted, because the lines below index the children. Their order is part of the check:
    // dial, hour hand, minute hand.
    ASSERT_EQ(clock->Children().size(), 3u);
    const SceneObject& face = *clock->Children()[0];
    EXPECT_EQ(face.Name(), "Dial");
    EXPECT_EQ(face.GetComponent<engine::Image>()->color, dial);
    EXPECT_EQ(clock->Children()[1]->Name(), "Hour");
    EXPECT_EQ(clock->Children()[1]->GetComponent<engine::RectTransform>()->sizeDelta, vec2(4, 11));
    EXPECT_EQ(clock->Children()[2]->Name(), "Minute");
    for (int hand : {1, 2}) EXPECT_EQ(clock->Children()[hand]->GetComponent<engine::Image>()->color, panel_colours::Ink);
}

}  // namespace
}  // namespace oatvale
