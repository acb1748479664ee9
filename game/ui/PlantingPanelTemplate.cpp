/*
 * Builds the widget trees of the planting strip and of one item in it, and registers both as
 * templates. Register also gives UIManager the two callbacks that pass show and hide on to the
 * panel's DragDropItemPanelController. The strip nests a viewport and a holder inside its top
 * panel, and the holder's layout group sets out its children in a row. BuildPanel looks the item
 * template up by name, so Register has to run before a strip is built.
 */
#include "game/ui/PlantingPanelTemplate.h"

#include "engine/SceneObject.h"
#include "engine/TemplateLibrary.h"
#include "engine/ui/AdaptiveRect.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetFactory.h"
#include "game/core/UiTypography.h"
#include "game/ui/DragDropItemPanelController.h"
#include "game/ui/ItemToDragController.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiKit.h"

namespace oatvale {
namespace {

using engine::WidgetFactory;

constexpr engine::Color kPanelColor{0.18f, 0.13f, 0.08f, 0.85f};
constexpr engine::Color kItemColor{0.95f, 0.88f, 0.7f, 1};
constexpr engine::Color kTimePanelColor{0.25f, 0.45f, 0.2f, 0.9f};
constexpr engine::Color kTextColor{1, 1, 1, 1};
constexpr engine::Color kCountColor{0.2f, 0.12f, 0.05f, 1};

void BuildItem(engine::SceneObject& root) {
    WidgetFactory::MakeWidget(root).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {130, 150});
    WidgetFactory::AddImage(root, kItemColor, 14);
    UiKit::PreferredSize(root, 130, 150);

    engine::SceneObject* image = WidgetFactory::Create(root, "ItemImage", {0.5f, 1}, {0.5f, 1}, {0, -10}, {96, 96});
    // Keeps the picture's own proportions inside the 96 by 96 box.
    WidgetFactory::AddImage(*image, engine::Color{1, 1, 1, 1}, 0, false).preserveAspect = true;

    // The bands below the picture follow the item's width: a narrow strip shrinks the items.
    auto acrossTheItem = [](engine::SceneObject& band) {
        // Anchors at both sides make sizeDelta.x relative to the item's width: an item 130 wide
        // gets a band of 130 - 12 = 118, the width passed to Create, and one shrunk to 100 gets
        // 88.
        auto* rt = band.GetComponent<engine::RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 0};
        rt->sizeDelta.x = -12;
    };
    engine::SceneObject* timePanel = WidgetFactory::Create(root, "TimePanel", {0.5f, 0}, {0.5f, 0}, {0, 6}, {118, 34});
    acrossTheItem(*timePanel);
    WidgetFactory::AddImage(*timePanel, kTimePanelColor, 10, false);
    UiKit::InsetLabel(*timePanel, "TimeToGrowText", 3, "", UiTypography::kBody, kTextColor);

    // Takes the same band as TimePanel, so the two cover each other when both are active.
    engine::SceneObject* left = WidgetFactory::Create(root, "ItemsLeftText", {0.5f, 0}, {0.5f, 0}, {0, 6}, {118, 34});
    acrossTheItem(*left);
    WidgetFactory::AddText(*left, "0", 26, kCountColor, engine::TextAlign::Center, true).minFontSize =
        UiTypography::kBody;

    root.AddComponent<ItemToDragController>();
}

void BuildPanel(engine::SceneObject& root) {
    // Along the bottom of the screen, above the farm.
    WidgetFactory::MakeWidget(root).Place({0.5f, 0}, {0.5f, 0}, {0, 20}, {640, 190});
    WidgetFactory::AddImage(root, kPanelColor, 18);
    // A narrow screen has the level panel at the bottom: the strip goes to the top.
    auto* fit = root.AddComponent<engine::AdaptiveRect>();
    fit->narrowBelow = 1000;
    // Hung from the top edge, with the offset of -98 leaving room above the strip.
    fit->narrow = engine::AdaptiveRect::Placement{{0.5f, 1}, {0.5f, 1}, {0, -98}, std::nullopt};
    engine::SceneObject* top = WidgetFactory::CreateStretched(root, "TopPanel", 10);
    engine::SceneObject* viewport = WidgetFactory::CreateStretched(*top, "ItemsViewport");
    engine::SceneObject* holder = WidgetFactory::CreateStretched(*viewport, "ItemsHolder");
    auto* row = holder->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 16;
    row->childAlignment = engine::LayoutAlignment::Center;
    row->shrinkChildrenToFit = true;  // all the seeds in reach on a small phone

    auto* panel = root.AddComponent<DragDropItemPanelController>();
    // Read from the library while the panel is being built, so the item template must already be
    // registered.
    panel->itemToDragPanel = engine::TemplateLibrary::Find(PlantingPanelTemplate::kItemTemplate);
}

}  // namespace

void PlantingPanelTemplate::Register() {
    engine::TemplateLibrary::Add(engine::Template(kItemTemplate, BuildItem));
    engine::TemplateLibrary::Add(engine::Template(kPanelTemplate, BuildPanel));
    // A panel without the controller is left as it is; an absent station type is passed on for
    // Show to interpret.
    UIManager::Initialisers().showDragItemPanel = [](engine::SceneObject& panel, std::optional<StationType> stationType) {
        if (auto* controller = panel.GetComponent<DragDropItemPanelController>()) controller->Show(stationType);
    };
    UIManager::Initialisers().hideDragItemPanel = [](engine::SceneObject& panel) {
        if (auto* controller = panel.GetComponent<DragDropItemPanelController>()) controller->Hide();
    };
}

}  // namespace oatvale
