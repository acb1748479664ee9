// A layout remembers which widgets carry the parts it measures (rect, element, nested group,
// text) between passes; a change of those parts must show in the very next pass.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetFactory.h"

using namespace engine;

namespace {

class LayoutGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        Canvas::SetDisplayScale(1);
        canvas = WidgetFactory::CreateCanvas(engine.GetScene());
        row = WidgetFactory::Create(*canvas, "Row", {0, 0}, {0.5f, 0.5f}, {0, 0}, {1000, 50});
        layout = row->AddComponent<HorizontalLayoutGroup>();
        layout->childAlignment = LayoutAlignment::Start;
        for (int i = 0; i < 3; ++i) tabs.push_back(WidgetFactory::Create(*row, "Tab", {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 50}));
    }
    // Left edges and widths of the tabs after a pass over the canvas.
    std::vector<float> Lefts() {
        LayoutGroup::RebuildAll(*canvas);
        std::vector<float> out;
        for (SceneObject* tab : tabs) {
            const auto* rt = tab->GetComponent<RectTransform>();
            out.push_back(rt->anchoredPosition.x - rt->pivot.x * rt->sizeDelta.x);
        }
        return out;
    }

    Engine engine;
    SceneObject* canvas = nullptr;
    SceneObject* row = nullptr;
    HorizontalLayoutGroup* layout = nullptr;
    std::vector<SceneObject*> tabs;
};

TEST_F(LayoutGroupTest, PartsAddedChangedOrRemovedBetweenPassesAreMeasuredAtOnce) {
    EXPECT_EQ(Lefts(), (std::vector<float>{0, 100, 200}));

    // An element added after a pass.
    auto* wide = tabs[0]->AddComponent<LayoutElement>();
    wide->preferredWidth = 250;
    EXPECT_EQ(Lefts(), (std::vector<float>{0, 250, 350}));

    // Its values changed, with nothing added or removed.
    wide->preferredWidth = 150;
    EXPECT_EQ(Lefts(), (std::vector<float>{0, 150, 250}));
    auto* ignored = tabs[1]->AddComponent<LayoutElement>();
    EXPECT_EQ(Lefts(), (std::vector<float>{0, 150, 250}));
    ignored->ignoreLayout = true;
    EXPECT_EQ(Lefts()[2], 150);

    // Removed again: gone from the next pass, before the end of the frame. Without its element
    // the tab measures as its own size.
    engine.GetScene().Destroy(wide);
    engine.GetScene().Destroy(ignored);
    tabs[0]->GetComponent<RectTransform>()->sizeDelta.x = 60;
    EXPECT_EQ(Lefts(), (std::vector<float>{0, 60, 160}));

    // A nested group that fits its content measures as that content.
    auto* nested = tabs[0]->AddComponent<HorizontalLayoutGroup>();
    nested->fitContent = true;
    nested->padding.left = 30;
    nested->padding.right = 30;
    WidgetFactory::Create(*tabs[0], "Icon", {0, 0}, {0.5f, 0.5f}, {0, 0}, {20, 20});
    EXPECT_EQ(Lefts(), (std::vector<float>{0, 80, 180}));
}

}  // namespace
