#include "game/ui/BattleResultPanelTemplate.h"

#include "engine/SceneObject.h"
#include "engine/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetFactory.h"
#include "game/ui/BattleResultPanelController.h"
#include "game/ui/UiTypography.h"

namespace oatvale {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;
using W = engine::WidgetFactory;

constexpr Color kCover{0.05f, 0.08f, 0.12f, 0.62f};
constexpr Color kCard{0.99f, 0.96f, 0.88f, 0.98f};
constexpr Color kInk{0.24f, 0.19f, 0.14f, 1};
constexpr Color kMuted{0.45f, 0.38f, 0.30f, 1};
constexpr Color kReward{0.72f, 0.50f, 0.06f, 1};

engine::Text& Line(SceneObject& card, const char* name, float y, float height, float size, Color colour, bool bold) {
    SceneObject* o = W::Create(card, name, {0.5f, 1}, {0.5f, 1}, {0, y}, {520, height});
    engine::Text& t = W::AddText(*o, "", size, colour, TextAlign::Center, bold);
    // The whole cover is the close button: its texts are held to the captions' size.
    t.minFontSize = UiTypography::kCaption;
    return t;
}

void BuildBattleResultPanel(SceneObject& root) {
    // The cover fills the screen and is the button: a tap anywhere closes the card.
    W::MakeWidget(root).Stretch();
    W::AddImage(root, kCover, 0, true);
    root.AddComponent<engine::Button>();

    SceneObject* card = W::Create(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 430});
    W::AddImage(*card, kCard, 28, false);
    // The headline on a band coloured by the outcome (green won, red lost).
    SceneObject* band = W::Create(*card, "Band", {0.5f, 1}, {0.5f, 1}, {0, -18}, {520, 76});
    W::AddImage(*band, {0.32f, 0.66f, 0.28f, 1}, 20, false);
    Line(*card, "TitleText", -22, 68, 46, {1, 1, 1, 1}, true);
    Line(*card, "SlimesText", -110, 40, 30, kInk, true);
    Line(*card, "BuildingsText", -152, 40, 30, kInk, false);
    Line(*card, "HouseText", -198, 36, 26, kMuted, true);
    engine::Text& losses = Line(*card, "LossesText", -234, 74, 26, kInk, false);
    losses.wrap = true;
    Line(*card, "RewardText", -316, 42, 32, kReward, true);
    Line(*card, "HintText", -376, 36, UiTypography::kCaption, kMuted, false);
    root.AddComponent<BattleResultPanelController>();
}

}  // namespace

void BattleResultPanelTemplate::Register() {
    engine::TemplateLibrary::Add(engine::Template(BattleResultPanelController::kTemplate, BuildBattleResultPanel));
}

}  // namespace oatvale
