/*
 * Builds the object tree of the battle result card and registers the builder under the
 * controller's kTemplate name, which Show later opens. The object names are a contract with
 * BattleResultPanelController, whose Init finds them by paths such as "Card/LossesText"; renaming
 * one here leaves that line unfilled.
 */
#include "game/ui/BattleResultPanelTemplate.h"

#include "engine/SceneObject.h"
#include "engine/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetFactory.h"
#include "game/core/UiTypography.h"
#include "game/ui/BattleResultPanelController.h"
#include "game/ui/CoverCardTemplate.h"

namespace oatvale {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;
using W = engine::WidgetFactory;
using Card = CoverCardTemplate;

constexpr Color kInk = Card::kInk;
constexpr Color kMuted = Card::kMuted;
constexpr Color kReward{0.72f, 0.50f, 0.06f, 1};

void BuildBattleResultPanel(SceneObject& root) {
    SceneObject* card = &CoverCardTemplate::Build(root, {0, 0}, {560, 430});
    // The headline on a band coloured by the outcome (green won, red lost).
    SceneObject* band = W::Create(*card, "Band", {0.5f, 1}, {0.5f, 1}, {0, -18}, {520, 76});
    // This is the colour of a win; Init sets the band's colour again from the actual result.
    W::AddImage(*band, {0.32f, 0.66f, 0.28f, 1}, 20, false);
    Card::Line(*card, "TitleText", -22, 68, 46, {1, 1, 1, 1}, true);
    Card::Line(*card, "SlimesText", -110, 40, 30, kInk, true);
    Card::Line(*card, "BuildingsText", -152, 40, 30, kInk, false);
    Card::Line(*card, "HouseText", -198, 36, 26, kMuted, true);
    engine::Text& losses = Card::Line(*card, "LossesText", -234, 74, 26, kInk, false);
    // The list of losses can be long, so it wraps within its 74 units. When nothing was lost, the
    // controller takes this room out of the card again.
    losses.wrap = true;
    Card::Line(*card, "RewardText", -316, 42, 32, kReward, true);
    Card::Line(*card, "HintText", -376, 36, UiTypography::kCaption, kMuted, false);
    // The controller belongs on the root, because Show fetches it from there and its Awake looks
    // for the Button on the same object.
    root.AddComponent<BattleResultPanelController>();
}

}  // namespace

void BattleResultPanelTemplate::Register() {
    engine::TemplateLibrary::Add(engine::Template(BattleResultPanelController::kTemplate, BuildBattleResultPanel));
}

}  // namespace oatvale
