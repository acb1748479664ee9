/*
 * Builds and opens cards that lie on a dimmed, full-screen cover. Build and Line are the pieces
 * for making a card's widgets, while Open puts a finished template on the current scene's canvas.
 * The two sides meet only in the template library, through the template's name.
 */
#include "game/ui/CoverCardTemplate.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetFactory.h"
#include "game/core/UiTypography.h"
#include "game/ui/PanelColours.h"
#include "game/ui/UiKit.h"

namespace oatvale {
namespace {
using W = engine::WidgetFactory;
// With an alpha of 0.62, 38 percent of the interface behind still shows through.
constexpr engine::Color kCover{0.05f, 0.08f, 0.12f, 0.62f};
}  // namespace

engine::SceneObject& CoverCardTemplate::Build(engine::SceneObject& root, engine::vec2 cardPosition, engine::vec2 cardSize) {
    W::MakeWidget(root).Stretch();
    W::AddImage(root, kCover, 0, true);
    // Build attaches no click action, so whoever uses the card must add the one that closes it.
    root.AddComponent<engine::Button>();
    engine::SceneObject* card = W::Create(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, cardPosition, cardSize);
    W::AddImage(*card, panel_colours::Panel, 28, false);
    return *card;
}

engine::Text& CoverCardTemplate::Line(engine::SceneObject& card, const char* name, float y, float height, float size,
                                      engine::Color colour, bool bold) {
    // The text starts empty and is filled in through the returned reference; the width stays 520
    // whatever the card's size.
    return UiKit::Label(card, name, "", size, colour, {0.5f, 1}, {0.5f, 1}, {0, y}, {520, height},
                        engine::TextAlign::Center, bold, UiTypography::kCaption);
}

engine::SceneObject* CoverCardTemplate::Open(const char* name) {
    if (!engine::Engine::HasCurrent()) return nullptr;
    const engine::Template* cardTemplate = engine::TemplateLibrary::Find(name);
    engine::Scene& scene = engine::Engine::Current().GetScene();
    engine::SceneObject* root = engine::Canvas::FindRoot(scene);
    if (!cardTemplate || !root) return nullptr;
    engine::SceneObject* card = scene.Instantiate(*cardTemplate, root);
    // Later siblings are drawn over earlier ones, so being last puts the card in front.
    card->SetAsLastSibling();
    return card;
}

}  // namespace oatvale
