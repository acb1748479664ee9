#include "game/ui/GeneratorPanelTemplate.h"

#include <optional>

#include "engine/SceneObject.h"
#include "engine/TemplateLibrary.h"
#include "engine/ui/AdaptiveRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetFactory.h"
#include "game/core/UiTypography.h"
#include "game/ui/GeneratorPanelController.h"
#include "game/ui/HudNames.h"
#include "game/ui/IngredientController.h"
#include "game/ui/PanelColours.h"
#include "game/ui/QueueItemController.h"
#include "game/ui/TypeToGenerateController.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiKit.h"

namespace oatvale {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;
using engine::vec2;
using W = engine::WidgetFactory;

namespace colours {
using namespace panel_colours;
constexpr Color Faint{0.55f, 0.47f, 0.38f, 1};
}  // namespace colours

SceneObject* Picture(SceneObject& parent, const std::string& name, vec2 anchor, vec2 pivot, vec2 pos, float side,
                     bool target = false) {
    SceneObject* o = W::Create(parent, name, anchor, pivot, pos, {side, side});
    W::AddImage(*o, colours::White, 0, target).preserveAspect = true;
    return o;
}

// Kept inside its parent, less the margin; below narrowBelow (the parent's width) it takes the
// narrow placement when one is given.
engine::AdaptiveRect& Fit(SceneObject& o, float margin, float narrowBelow = 0,
                          std::optional<engine::AdaptiveRect::Placement> narrow = std::nullopt) {
    auto* fit = o.AddComponent<engine::AdaptiveRect>();
    fit->margin = margin;
    fit->narrowBelow = narrowBelow;
    fit->narrow = narrow;
    return *fit;
}

// Below this width of the recipe's band its parts close up, so three ingredients and the result
// still share one row on a phone held upright.
constexpr float kNarrowSettings = 640;

// ---- Parts -------------------------------------------------------------------------------------

void BuildQueueItem(SceneObject& root) {
    W::MakeWidget(root).Place({0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {204, 112});
    // The whole card is a hit target, so that a ready slot collects wherever it is tapped (its
    // controller sees to it); the picture is a button of its own.
    W::AddImage(root, colours::Card, 16, true);
    UiKit::PreferredSize(root, 204, 112);
    UiKit::Label(root, "PlusIcon", "+", 56, colours::Faint, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {80, 80},
                 TextAlign::Center, true);
    SceneObject* image = Picture(root, "ItemImage", {0, 0.5f}, {0, 0.5f}, {10, 0}, 90, true);
    image->AddComponent<engine::Button>();
    // Beside the picture, on two lines if need be: "28 min" over "19 sec".
    UiKit::Label(root, "TimeLeftText", "", 24, colours::Ink, {1, 0.5f}, {1, 0.5f}, {-6, 0}, {94, 96}, TextAlign::Center,
                 true)
        .wrap = true;
    SceneObject* ready = W::Create(root, "ReadyMark", {1, 0.5f}, {1, 0.5f}, {-26, 0}, {60, 60});
    W::AddImage(*ready, colours::Green, 30, false);
    UiKit::Label(*ready, "Check", "✓", 40, colours::White, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50},
                 TextAlign::Center, true);
    root.AddComponent<QueueItemController>();
}

void BuildTypeToGenerate(SceneObject& root) {
    W::MakeWidget(root).Place({0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {92, 92});
    W::AddImage(root, colours::Card, 18);
    UiKit::PreferredSize(root, 92, 92);
    root.AddComponent<engine::Button>();
    Picture(root, "ItemImage", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, 72);
    root.AddComponent<TypeToGenerateController>();
}

void BuildIngredient(SceneObject& root) {
    W::MakeWidget(root).Place({0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {116, 128});
    W::AddImage(root, colours::Card, 14, false);
    UiKit::PreferredSize(root, 116, 128);
    // Narrower than one line of "123/2" (three ingredients on a phone held sideways): a smaller
    // picture, and the held amount over the needed one.
    constexpr float kTightSlot = 78;
    const engine::AdaptiveRect::Placement top{{0.5f, 1}, {0.5f, 1}, {0, -4}, vec2{52, 52}};
    Fit(*Picture(root, "Image", {0.5f, 1}, {0.5f, 1}, {0, -6}, 68), 0, kTightSlot, top);
    // Held, then needed: "2/3" reads as "2 of the 3 needed". Placed by hand around the slash: the
    // interface lays out groups again every frame, and this row is in every ingredient.
    SceneObject* amounts = W::Create(root, "AmountPanel", {0.5f, 0}, {0.5f, 0}, {0, 6}, {112, 40});
    Fit(*amounts, 0, kTightSlot, engine::AdaptiveRect::Placement{{0.5f, 0}, {0.5f, 0}, {0, 4}, vec2{112, 68}});
    // In a slot narrowed to share a phone's row, the held amount gives up some width; in the
    // tightest, the two lines end level on the right.
    const auto closeUp = [=](SceneObject& o, vec2 pivot, vec2 pos, vec2 size, engine::AdaptiveRect::Placement tight) {
        auto& fit = Fit(o, 0, 110, engine::AdaptiveRect::Placement{{0.5f, 0.5f}, pivot, pos, size});
        fit.keepInside = false;
        fit.tightBelow = kTightSlot;
        fit.tight = tight;
    };
    closeUp(*UiKit::Label(*amounts, "AmountInInventoryText", "0", 30, colours::Ink, {0.5f, 0.5f}, {1, 0.5f}, {-2, 0},
                          {54, 38}, TextAlign::Right, true)
                 .GetObject(),
            {1, 0.5f}, {6, 0}, {48, 38}, {{0.5f, 1}, {1, 1}, {24, 0}, vec2{54, 32}});
    closeUp(*UiKit::Label(*amounts, "Slash", "/", 30, colours::Faint, {0.5f, 0.5f}, {0.5f, 0.5f}, {4, 0}, {12, 38})
                 .GetObject(),
            {0.5f, 0.5f}, {12, 0}, {12, 38}, {{0.5f, 0}, {1, 0}, {10, 0}, vec2{12, 32}});
    closeUp(*UiKit::Label(*amounts, "AmountNeededText", "0", 30, colours::Faint, {0.5f, 0.5f}, {0, 0.5f}, {10, 0},
                          {44, 38}, TextAlign::Left, true)
                 .GetObject(),
            {0, 0.5f}, {18, 0}, {30, 38}, {{0.5f, 0}, {0, 0}, {10, 0}, vec2{22, 32}});
    root.AddComponent<IngredientController>();
}

// ---- The panel ---------------------------------------------------------------------------------

void BuildPanel(SceneObject& root) {
    // The left part of the screen: the level panel opened with it takes the right.
    W::MakeWidget(root).Place({0, 0.5f}, {0, 0.5f}, {16, -30}, {690, 600});
    W::AddImage(root, colours::Panel, 26);
    // Too narrow for both side by side (a portrait screen): it takes the top, the level panel the bottom.
    // Stacked, the start button moves up beside the recipes so both panels fit a small phone.
    auto* fit = root.AddComponent<engine::AdaptiveRect>();
    fit->narrowBelow = 1200;
    fit->narrow = engine::AdaptiveRect::Placement{{0.5f, 1}, {0.5f, 1}, {0, -98}, vec2{690, 526}};
    // Too low for the whole panel (a phone held sideways): laid out as stacked, at the top left over
    // the bars, leaving the right side to the level panel.
    fit->shortBelow = 720;
    fit->shortPlacement = engine::AdaptiveRect::Placement{{0, 1}, {0, 1}, {16, -8}, vec2{-500, 526}};
    fit->shortAnchorMax = vec2{1, 1};
    constexpr float kStackedStartWidth = 130;
    constexpr float kMiddleTop = 194, kRecipesHeight = 120, kStartHeight = 72;

    SceneObject* title = UiKit::Label(root, "TitleText", "", 36, colours::Ink, {0.5f, 1}, {0.5f, 1}, {0, -8}, {520, 46},
                                      TextAlign::Center, true)
                             .GetObject();
    // Clear of the close button on a narrow panel, however narrow: a long name shrinks to fit.
    Fit(*title, 0, 660, engine::AdaptiveRect::Placement{{0, 1}, {0.5f, 1}, {0, -8}, vec2{-140, 46}}).narrowAnchorMax =
        vec2{1, 1};
    SceneObject* close = W::Create(root, "CloseButton", {1, 1}, {1, 1}, {-10, -5}, {52, 52});
    W::AddImage(*close, colours::Red, 30);
    close->AddComponent<engine::Button>();
    UiKit::Label(*close, "Cross", "×", 44, colours::White, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {50, 50},
                 TextAlign::Center, true);

    // The queue: one slot per place.
    SceneObject* queue = W::Create(root, "QueuePanel", {0.5f, 1}, {0.5f, 1}, {0, -62}, {660, 124});
    W::AddImage(*queue, colours::Band, 18, false);
    // Laid out as stacked, the rows take the panel's whole width, however wide it is.
    const auto fillWidth = [&](SceneObject& o, float margin, vec2 anchor, vec2 position, float height) {
        auto& f = Fit(o, margin, 0,
                      engine::AdaptiveRect::Placement{anchor, {0.5f, anchor.y}, position, vec2{-2 * margin, height}});
        f.narrowAnchorMax = vec2{1, anchor.y};
        f.narrowWith = fit;
    };
    fillWidth(*queue, 15, {0, 1}, {0, -62}, 124);
    // The places scroll when they do not fit (a narrow screen).
    SceneObject* queueViewport = W::CreateStretched(*queue, "ItemsViewport", 6);
    queueViewport->AddComponent<engine::RectMask>();
    auto* queueScroll = queueViewport->AddComponent<engine::ScrollRect>();
    SceneObject* queueHolder = W::Create(*queueViewport, "ItemsHolder", {0, 0.5f}, {0, 0.5f}, {0, 0}, {10, 112});
    UiKit::Row(*queueHolder, 12, true);
    queueScroll->content = queueHolder->GetComponent<engine::RectTransform>();

    SceneObject* middle = W::Create(root, "MiddlePanel", {0.5f, 1}, {0.5f, 1}, {0, -kMiddleTop}, {660, 314});
    fillWidth(*middle, 15, {0, 1}, {0, -kMiddleTop}, 314);
    // The recipes, in a row that scrolls when they do not fit.
    SceneObject* types =
        W::Create(*middle, "TypesToGenerateViewport", {0.5f, 1}, {0.5f, 1}, {0, 0}, {660, kRecipesHeight});
    types->AddComponent<engine::RectMask>();
    auto& typesFit = Fit(*types, 0, 0,
                         engine::AdaptiveRect::Placement{{0, 1}, {0, 1}, {0, 0}, vec2{-(kStackedStartWidth + 10), kRecipesHeight}});
    typesFit.narrowAnchorMax = vec2{1, 1};
    typesFit.narrowWith = fit;
    auto* scroll = types->AddComponent<engine::ScrollRect>();
    SceneObject* typesHolder = W::Create(*types, "TypesToGenerateHolder", {0, 0.5f}, {0, 0.5f}, {0, 0}, {10, 120});
    auto& typesRow = UiKit::Row(*typesHolder, 22, true);
    typesRow.padding = {18, 18, 0, 0};
    scroll->content = typesHolder->GetComponent<engine::RectTransform>();

    // The selected recipe: name and time, ingredients, and what it makes.
    SceneObject* settings = W::Create(*middle, "SettingsPanel", {0.5f, 0}, {0.5f, 0}, {0, 0}, {660, 190});
    W::AddImage(*settings, colours::Band, 18, false);
    fillWidth(*settings, 0, {0, 0}, {0, 0}, 190);
    SceneObject* name = UiKit::Label(*settings, "ItemNameText", "", 30, colours::Ink, {0, 1}, {0, 1}, {16, -8},
                                     {410, 44}, TextAlign::Left, true)
                            .GetObject();
    // Narrow, the name takes what the time leaves, and shrinks to fit it.
    Fit(*name, 0, kNarrowSettings, engine::AdaptiveRect::Placement{{0, 1}, {0, 1}, {16, -8}, vec2{-218, 44}})
        .narrowAnchorMax = vec2{1, 1};
    SceneObject* time = W::Create(*settings, "TimePanel", {1, 1}, {1, 1}, {-14, -10}, {220, 40});
    Fit(*time, 0, kNarrowSettings, engine::AdaptiveRect::Placement{{1, 1}, {1, 1}, {-14, -10}, vec2{180, 40}})
        .keepInside = false;
    UiKit::Clock(*time, {0, 0.5f}, {0, 0.5f}, {0, 0}, {colours::White, colours::Band, "Rim", 10});
    SceneObject* timeText = UiKit::Label(*time, "TimeToProduceText", "", 28, colours::Ink, {0, 0.5f}, {0, 0.5f},
                                         {42, 0}, {178, 40}, TextAlign::Left, true)
                                .GetObject();
    Fit(*timeText, 0, 200, engine::AdaptiveRect::Placement{{0, 0.5f}, {0, 0.5f}, {42, 0}, vec2{138, 40}})
        .keepInside = false;

    // Up to three ingredients in a row, then what they make.
    SceneObject* ingredients = W::Create(*settings, "IngredientsHolder", {0, 0}, {0, 0}, {12, 8}, {364, 128});
    auto& ingredientsRow = UiKit::Row(*ingredients, 8, false);
    ingredientsRow.childAlignment = engine::LayoutAlignment::Start;
    ingredientsRow.shrinkChildrenToFit = true;
    // Narrow, the ingredients take what the arrow and the result leave, however narrow the band.
    Fit(*ingredients, 0, kNarrowSettings, engine::AdaptiveRect::Placement{{0, 0}, {0, 0}, {12, 8}, vec2{-240, 128}})
        .narrowAnchorMax = vec2{1, 0};

    SceneObject* arrow = UiKit::Label(*settings, "Arrow", "→", 40, colours::Faint, {0, 0}, {0.5f, 0}, {397, 44},
                                      {36, 50}, TextAlign::Center, true)
                             .GetObject();
    Fit(*arrow, 0, kNarrowSettings, engine::AdaptiveRect::Placement{{1, 0}, {0.5f, 0}, {-208, 44}, vec2{28, 50}});
    SceneObject* result = W::Create(*settings, "ResultPanel", {1, 0}, {1, 0}, {-12, 8}, {228, 128});
    W::AddImage(*result, colours::Card, 14, false);
    Fit(*result, 0, kNarrowSettings, engine::AdaptiveRect::Placement{{1, 0}, {1, 0}, {-12, 8}, vec2{180, 128}});
    // The result's own parts close up with it.
    constexpr float narrowResult = 220;
    const auto closeUp = [&](SceneObject& o, vec2 pivot, vec2 pos, vec2 size) {
        Fit(o, 0, narrowResult, engine::AdaptiveRect::Placement{{0, 0.5f}, pivot, pos, size}).keepInside = false;
    };
    SceneObject* background = W::Create(*result, "ItemBackground", {0, 0.5f}, {0, 0.5f}, {8, 0}, {96, 96});
    W::AddImage(*background, colours::Band, 48, false);
    closeUp(*background, {0, 0.5f}, {6, 0}, {80, 80});
    SceneObject* picture = Picture(*background, "ItemImage", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, 76);
    Fit(*picture, 2);
    SceneObject* times =
        UiKit::Label(*result, "Times", "×", 28, colours::Faint, {0, 0.5f}, {0.5f, 0.5f}, {122, 26}, {26, 40})
            .GetObject();
    closeUp(*times, {0.5f, 0.5f}, {98, 26}, {22, 40});
    SceneObject* amount = UiKit::Label(*result, "AmountText", "0", 34, colours::Ink, {0, 0.5f}, {0, 0.5f}, {136, 26},
                                       {84, 44}, TextAlign::Left, true)
                              .GetObject();
    closeUp(*amount, {0, 0.5f}, {110, 26}, {64, 44});
    SceneObject* sell = W::Create(*result, "SellForPanel", {0, 0.5f}, {0, 0.5f}, {110, -30}, {112, 44});
    closeUp(*sell, {0, 0.5f}, {92, -30}, {84, 44});
    SceneObject* coin = W::Create(*sell, "CoinImage", {0, 0.5f}, {0, 0.5f}, {0, 0}, {30, 30});
    W::AddImage(*coin, colours::Gold, 15, false);
    SceneObject* sellFor = UiKit::Label(*sell, "SellForText", "0", 30, colours::Ink, {0, 0.5f}, {0, 0.5f}, {36, 0},
                                        {76, 40}, TextAlign::Left, true)
                               .GetObject();
    Fit(*sellFor, 0, 100, engine::AdaptiveRect::Placement{{0, 0.5f}, {0, 0.5f}, {34, 0}, vec2{48, 40}}).keepInside = false;

    SceneObject* bottom = W::Create(root, "BottomPanel", {0.5f, 0}, {0.5f, 0}, {0, 10}, {660, kStartHeight});
    // Stacked: at the right end of the recipes' row, level with it.
    Fit(*bottom, 15, 0,
        engine::AdaptiveRect::Placement{{1, 1}, {1, 1}, {-15, -kMiddleTop - (kRecipesHeight - kStartHeight) / 2},
                                        vec2{kStackedStartWidth, kStartHeight}})
        .narrowWith = fit;
    SceneObject* cook = W::Create(*bottom, "CookButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {260, 66});
    Fit(*cook, 3);
    W::AddImage(*cook, colours::Green, 22);
    cook->AddComponent<engine::Button>();
    // A start mark rather than a word: the same in every language.
    UiKit::Label(*cook, "Start", "▶", 40, colours::White, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 60},
                 TextAlign::Center, true);
    // Shown once the first recipe is selected.
    cook->SetActive(false);

    auto* panel = root.AddComponent<GeneratorPanelController>();
    panel->typeToGenerateTemplate = engine::TemplateLibrary::Find(GeneratorPanelTemplate::kTypeToGenerateTemplate);
    panel->ingredientTemplate = engine::TemplateLibrary::Find(GeneratorPanelTemplate::kIngredientTemplate);
    panel->queueItemPanelTemplate = engine::TemplateLibrary::Find(GeneratorPanelTemplate::kQueueItemTemplate);
}

}  // namespace

void GeneratorPanelTemplate::Register() {
    engine::TemplateLibrary::Add(engine::Template(kQueueItemTemplate, BuildQueueItem));
    engine::TemplateLibrary::Add(engine::Template(kTypeToGenerateTemplate, BuildTypeToGenerate));
    engine::TemplateLibrary::Add(engine::Template(kIngredientTemplate, BuildIngredient));
    engine::TemplateLibrary::Add(engine::Template(HudNames::GeneratorPanelTemplate, BuildPanel));
    UIManager::Initialisers().initGeneratorPanel =
        [](SceneObject& panel, GeneratorTypes generatorType, std::shared_ptr<OnCookEvent> onCookEvent,
           std::shared_ptr<OnCollectClickedEvent> onCollectClickedEvent, int maxQueueLength,
           const std::vector<ProducibleBase*>& generatorProducibleBases) {
            if (auto* controller = panel.GetComponent<GeneratorPanelController>())
                controller->InitPanel(generatorType, std::move(onCookEvent), std::move(onCollectClickedEvent),
                                      maxQueueLength, generatorProducibleBases);
        };
}

}  // namespace oatvale
