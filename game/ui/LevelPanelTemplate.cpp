#include "game/ui/LevelPanelTemplate.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/TemplateLibrary.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/AdaptiveRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetFactory.h"
#include "game/core/UiTypography.h"
#include "game/ui/HudNames.h"
#include "game/ui/LevelPanelController.h"
#include "game/ui/PanelColours.h"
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
constexpr Color DarkGreen{0.20f, 0.50f, 0.18f, 1};
// A level not reached yet: the star's own colour, faint.
constexpr Color StarUnlit{1, 0.80f, 0.22f, 0.22f};
}  // namespace colours

// A five-pointed white star, tinted by the image colour; painted when first shown.
constexpr const char* kStarSprite = "Ui_Star";

engine::SpriteRef PaintStar() {
    constexpr int size = 96;
    engine::PixelCanvas canvas(size, size);
    std::vector<vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = -1.5707964f + static_cast<float>(i) * 3.1415927f / 5;
        const float radius = i % 2 == 0 ? size * 0.48f : size * 0.2f;
        points.push_back({size * 0.5f + radius * std::cos(angle), size * 0.53f + radius * std::sin(angle)});
    }
    canvas.Polygon(points, engine::PixelCanvas::Style(engine::PixelCanvas::Paint::Solid(colours::White),
                                                      Color{0.55f, 0.40f, 0.10f, 1}, 3));
    return canvas.ToSprite(kStarSprite);
}

engine::SpriteRef Star() { return engine::SpriteLibrary::Get(kStarSprite); }

void BuildLevelPanel(SceneObject& root) {
    // On the right, above the build button and the planting strip a bed opens at the same time,
    // and beside a generator's own panel. The panel moves to the left for a building on the right.
    W::MakeWidget(root).Place({1, 0.5f}, {1, 0.5f}, {-16, 52}, {500, 392});
    W::AddImage(root, colours::Panel, 24);
    // On a narrow screen: at the bottom, above the build button, below a generator panel.
    auto* fit = root.AddComponent<engine::AdaptiveRect>();
    fit->narrowBelow = 1200;
    fit->narrow = engine::AdaptiveRect::Placement{{0.5f, 0}, {0.5f, 0}, {0, 162}, vec2{500, 392}};
    // On a phone held sideways: at the top right, over the battle countdown, clear of a planting
    // strip and the build button below.
    fit->shortBelow = 720;
    fit->shortPlacement = engine::AdaptiveRect::Placement{{1, 1}, {1, 1}, {-16, -8}, vec2{460, 380}};

    UiKit::Label(root, "NameText", "", 34, colours::Ink, {0.5f, 1}, {0.5f, 1}, {0, -10}, {470, 48}, TextAlign::Center,
                 true);

    SceneObject* stars = W::Create(root, "StarsPanel", {0.5f, 1}, {0.5f, 1}, {0, -60}, {300, 50});
    UiKit::Row(*stars, 8, false);
    for (int i = 0; i < 5; ++i) {
        SceneObject* star = W::Create(*stars, "Star" + std::to_string(i + 1), {0, 0}, {0.5f, 0.5f}, {0, 0}, {48, 48});
        engine::Image& image = W::AddImage(*star, colours::StarUnlit, 0, false);
        image.sprite = Star();
        image.preserveAspect = true;
    }

    // Now, and what the next level adds, on a band of their own.
    SceneObject* band = W::Create(root, "BenefitsBand", {0.5f, 1}, {0.5f, 1}, {0, -118}, {470, 54});
    W::AddImage(*band, colours::Band, 14, false);
    band->AddComponent<engine::AdaptiveRect>()->margin = 15;  // a narrower panel on a phone held sideways
    SceneObject* current = W::Create(root, "CurrentBenefitsPanel", {0.5f, 1}, {0.5f, 0.5f}, {-118, -145}, {200, 50});
    UiKit::Row(*current, 8, false);
    // The benefit is production time.
    UiKit::Clock(*current, {0, 0}, {0.5f, 0.5f}, {0, 0}, {colours::Ink, colours::White, "Dial", 11});
    UiKit::RowText(*current, "CurrentBenefitsText", "0%", 30, colours::Ink, true, 44);
    UiKit::Label(root, "Arrow", "→", 32, colours::Ink, {0.5f, 1}, {0.5f, 0.5f}, {0, -145}, {40, 44}, TextAlign::Center,
                 true);
    SceneObject* future = W::Create(root, "FutureBenefitsPanel", {0.5f, 1}, {0.5f, 0.5f}, {118, -145}, {200, 50});
    UiKit::Row(*future, 8, false);
    UiKit::RowText(*future, "FutureBenefitsText", "0", 30, colours::DarkGreen, true, 44);

    // For coins.
    SceneObject* improve = W::Create(root, "ImproveButton", {0.5f, 1}, {0.5f, 1}, {0, -186}, {400, 66});
    W::AddImage(*improve, colours::Green, 20);
    improve->AddComponent<engine::Button>();
    UiKit::Row(*improve, 10, false);
    UiKit::RowText(*improve, "ImproveText", "", 30, colours::White, true, 50);
    SceneObject* coin = W::Create(*improve, "CoinImage", {0, 0}, {0.5f, 0.5f}, {0, 0}, {32, 32});
    W::AddImage(*coin, colours::Gold, 16, false);
    UiKit::RowText(*improve, "CostText", "0", 30, colours::White, true, 50);

    UiKit::Label(root, "OrText", "", 26, colours::Ink, {0.5f, 1}, {0.5f, 1}, {0, -258}, {200, 34}, TextAlign::Center,
                 false);

    // By watching an advertisement.
    SceneObject* rewarded = W::Create(root, "RewardedImproveButton", {0.5f, 1}, {0.5f, 1}, {0, -298}, {400, 66});
    W::AddImage(*rewarded, colours::Blue, 20);
    rewarded->AddComponent<engine::Button>();
    UiKit::Row(*rewarded, 10, false);
    engine::Text& watch = UiKit::RowText(*rewarded, "WatchAdText", "", 28, colours::White, true, 50);
    watch.minFontSize = UiTypography::kCaption;
    UiKit::RowText(*rewarded, "PlayIcon", "▶", 26, colours::White, true, 50);

    // On the left it keeps clear of the sound toggle under the stats.
    root.AddComponent<LevelPanelController>()->leftSideMargin = 100;
}

}  // namespace

void LevelPanelTemplate::Register() {
    if (!engine::SpriteLibrary::Has(kStarSprite)) engine::SpriteLibrary::AddPainter(kStarSprite, PaintStar);
    engine::TemplateLibrary::Add(engine::Template(HudNames::LevelPanelTemplate, BuildLevelPanel));
    UIManager::Initialisers().initLevelPanel = [](SceneObject& panel, std::shared_ptr<Draggable> draggable,
                                                  std::shared_ptr<OnItemLevelIncreasedEvent> event) {
        if (auto* controller = panel.GetComponent<LevelPanelController>())
            controller->Init(std::move(draggable), std::move(event));
    };
}

}  // namespace oatvale
