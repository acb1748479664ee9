/*
 * Builds the level-up card in code and registers it under the name that
 * LevelUpPanelController::Show opens. The texts are created empty of content here and found later
 * by Init through their names under "Card", so a name changed on one side must change on the
 * other.
 */
#include "game/ui/LevelUpPanelTemplate.h"

#include "engine/SceneObject.h"
#include "engine/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetFactory.h"
#include "game/core/UiTypography.h"
#include "game/ui/CoverCardTemplate.h"
#include "game/ui/LevelUpPanelController.h"
#include "game/ui/PanelColours.h"

namespace oatvale {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;
using W = engine::WidgetFactory;
using Card = CoverCardTemplate;

constexpr Color kGold = panel_colours::Gold;
constexpr Color kInk = Card::kInk;
constexpr Color kMuted = Card::kMuted;

void BuildLevelUpPanel(SceneObject& root) {
    // Room for six unlocked kinds, one a line.
    SceneObject* card = &CoverCardTemplate::Build(root, {0, -20}, {560, 456});
    // Anchored to the card's top edge by its own centre, so half of its 110 stands above the card.
    // The corner radius of 55 makes it a full disc.
    SceneObject* star = W::Create(*card, "Star", {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {110, 110});
    W::AddImage(*star, kGold, 55, false);
    W::AddText(*W::Create(*star, "Sign", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {100, 100}), "★", 72, {1, 1, 1, 1},
               TextAlign::Center, true);
    Card::Line(*card, "TitleText", -66, 70, 52, kInk, true);
    Card::Line(*card, "UnlockedText", -140, 40, 28, kMuted, true);
    // Starts 182 below the top and is 196 tall, so it ends at 378, 18 above the hint at 396.
    engine::Text& unlocks = Card::Line(*card, "UnlocksText", -182, 196, 30, kInk, false);
    unlocks.wrap = true;
    Card::Line(*card, "HintText", -396, 40, UiTypography::kCaption, kMuted, false);
    root.AddComponent<LevelUpPanelController>();
}

}  // namespace

void LevelUpPanelTemplate::Register() {
    engine::TemplateLibrary::Add(engine::Template(LevelUpPanelController::kTemplate, BuildLevelUpPanel));
}

}  // namespace oatvale
