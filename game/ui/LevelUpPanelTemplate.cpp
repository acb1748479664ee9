/*
 * Builds the level-up panel as a tree of widgets and registers it under the name that
 * LevelUpPanelController::Show looks up. The root is both cover and button, and the card on it
 * holds a star and four texts. The texts start empty, and the controller's Init fills them through
 * paths such as "Card/TitleText", so a widget renamed here must be renamed there as well.
 */
#include "game/ui/LevelUpPanelTemplate.h"

#include "engine/SceneObject.h"
#include "engine/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetFactory.h"
#include "game/ui/LevelUpPanelController.h"
#include "game/ui/UiTypography.h"

namespace oatvale {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;
using W = engine::WidgetFactory;

constexpr Color kCover{0.05f, 0.08f, 0.12f, 0.62f};
constexpr Color kCard{0.99f, 0.96f, 0.88f, 0.98f};
constexpr Color kGold{1, 0.80f, 0.22f, 1};
constexpr Color kInk{0.24f, 0.19f, 0.14f, 1};
constexpr Color kMuted{0.45f, 0.38f, 0.30f, 1};

// Adds one centred text, 520 wide, whose top edge lies at y measured from the card's top; negative
// values go down.
engine::Text& Line(SceneObject& card, const char* name, float y, float height, float size, Color colour, bool bold) {
    SceneObject* o = W::Create(card, name, {0.5f, 1}, {0.5f, 1}, {0, y}, {520, height});
    engine::Text& t = W::AddText(*o, "", size, colour, TextAlign::Center, bold);
    // The whole cover is the close button: its texts are held to the captions' size.
    t.minFontSize = UiTypography::kCaption;
    return t;
}

void BuildLevelUpPanel(SceneObject& root) {
    // The cover fills the screen and is the button: a tap anywhere closes the panel.
    W::MakeWidget(root).Stretch();
    W::AddImage(root, kCover, 0, true);
    root.AddComponent<engine::Button>();

    // Room for six unlocked kinds, one a line.
    SceneObject* card = W::Create(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {560, 456});
    W::AddImage(*card, kCard, 28, false);
    // Centred on the card's top edge, so 55 of its 110 units rise above the card. The lower half
    // ends 55 below the edge, clear of the title, which starts at 66.
    SceneObject* star = W::Create(*card, "Star", {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {110, 110});
    W::AddImage(*star, kGold, 55, false);
    W::AddText(*W::Create(*star, "Sign", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {100, 100}), "★", 72, {1, 1, 1, 1},
               TextAlign::Center, true);
    Line(*card, "TitleText", -66, 70, 52, kInk, true);
    Line(*card, "UnlockedText", -140, 40, 28, kMuted, true);
    // This box runs from 182 to 378 below the card's top, about 32 units for each of six lines.
    // The hint starts at 396, so a taller list needs the hint moved and the card enlarged.
    engine::Text& unlocks = Line(*card, "UnlocksText", -182, 196, 30, kInk, false);
    unlocks.wrap = true;
    Line(*card, "HintText", -396, 40, UiTypography::kCaption, kMuted, false);
    // The controller's Awake looks for the Button on this same object, so the button is added
    // before it.
    root.AddComponent<LevelUpPanelController>();
}

}  // namespace

void LevelUpPanelTemplate::Register() {
    engine::TemplateLibrary::Add(engine::Template(LevelUpPanelController::kTemplate, BuildLevelUpPanel));
}

}  // namespace oatvale
