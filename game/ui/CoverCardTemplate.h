#pragma once
#include "engine/Math.h"
#include "game/ui/PanelColours.h"

namespace engine {
class SceneObject;
class Text;
}

namespace oatvale {

// A card on a dimmed cover that fills the screen: the cover is the one button, so a tap anywhere
// closes it. The level-up celebration and a battle's result are such cards.
class CoverCardTemplate {
public:
    static constexpr engine::Color kInk = panel_colours::Ink;
    static constexpr engine::Color kMuted{0.45f, 0.38f, 0.30f, 1};

    // Makes `root` the cover and answers its card, named "Card".
    static engine::SceneObject& Build(engine::SceneObject& root, engine::vec2 cardPosition, engine::vec2 cardSize);
    // A centred line on the card, `y` below its top; held to the captions' size, as it sits on a button.
    static engine::Text& Line(engine::SceneObject& card, const char* name, float y, float height, float size,
                              engine::Color colour, bool bold);
    // The card made from the template `name` over the interface, in front of everything; null when
    // there is no scene, template or canvas.
    static engine::SceneObject* Open(const char* name);
};

}  // namespace oatvale
