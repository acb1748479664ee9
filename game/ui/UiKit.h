#pragma once
#include <string>

#include "engine/Math.h"
#include "engine/ui/Text.h"
#include "game/core/UiTypography.h"

namespace engine {
class HorizontalLayoutGroup;
class SceneObject;
}  // namespace engine

namespace oatvale {

// The pieces the panel templates are built from, beside the widget factory's primitives; the
// models have their own kit (game/content/models/ModelKit.h). A piece a second template needs
// belongs here rather than in the template.
class UiKit {
public:
    // A text in its own box; best fit never shrinks it below `smallest`.
    static engine::Text& Label(engine::SceneObject& parent, const std::string& name, const std::string& text, float size,
                               engine::Color color, engine::vec2 anchor, engine::vec2 pivot, engine::vec2 pos,
                               engine::vec2 box, engine::TextAlign align = engine::TextAlign::Center, bool bold = false,
                               float smallest = UiTypography::kBody);
    // A text filling its parent less `inset` on every side.
    static engine::Text& InsetLabel(engine::SceneObject& parent, const std::string& name, float inset,
                                    const std::string& text, float size, engine::Color color,
                                    engine::TextAlign align = engine::TextAlign::Center, bool bold = false,
                                    float smallest = UiTypography::kBody);
    // A text at its measured width, for a row that lays out its children.
    static engine::Text& RowText(engine::SceneObject& row, const std::string& name, const std::string& text, float size,
                                 engine::Color color, bool bold, float height);
    // Lays `o`'s children out side by side, centred; with fitContent the row takes their width.
    static engine::HorizontalLayoutGroup& Row(engine::SceneObject& o, float spacing, bool fitContent);
    // The size a layout row gives `o`.
    static void PreferredSize(engine::SceneObject& o, float width, float height);
    // A clock face, a dial inside a ring with ink hands: a production time read at a glance in any
    // language.
    struct ClockFace {
        engine::Color ring;
        engine::Color dial;
        const char* dialName;
        float hourHand;
    };
    static engine::SceneObject* Clock(engine::SceneObject& parent, engine::vec2 anchor, engine::vec2 pivot,
                                      engine::vec2 pos, const ClockFace& face);
    // A circle: an image rounded to half its side.
    static engine::SceneObject* Disc(engine::SceneObject& parent, const std::string& name, engine::Color color,
                                     engine::vec2 anchor, engine::vec2 pivot, engine::vec2 pos, float side,
                                     bool target = false);
};

}  // namespace oatvale
