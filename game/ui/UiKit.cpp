/*
 * Builds the small pieces that panel templates share: labels, layout rows, a clock and discs. Each
 * visible piece is a child object made by the widget factory, with a text or image component put
 * on it, while Row and PreferredSize add layout components to an object the caller already has.
 * Nothing is stored between calls, and what comes back is the live object or component, so a
 * template can go on adjusting it, as the category panel does with its row's padding.
 */
#include "game/ui/UiKit.h"

#include "engine/SceneObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/WidgetFactory.h"
#include "game/ui/PanelColours.h"

namespace oatvale {

using W = engine::WidgetFactory;

engine::Text& UiKit::Label(engine::SceneObject& parent, const std::string& name, const std::string& text, float size,
                           engine::Color color, engine::vec2 anchor, engine::vec2 pivot, engine::vec2 pos,
                           engine::vec2 box, engine::TextAlign align, bool bold, float smallest) {
    engine::SceneObject* o = W::Create(parent, name, anchor, pivot, pos, box);
    engine::Text& t = W::AddText(*o, text, size, color, align, bold);
    // A caller that passes the same value for `size` and `smallest`, as the builder's cards do
    // with kCaption, leaves best fit no room to shrink the text.
    t.minFontSize = smallest;
    return t;
}

engine::Text& UiKit::InsetLabel(engine::SceneObject& parent, const std::string& name, float inset,
                                const std::string& text, float size, engine::Color color, engine::TextAlign align,
                                bool bold, float smallest) {
    engine::Text& t = W::AddText(*W::CreateStretched(parent, name, inset), text, size, color, align, bold);
    t.minFontSize = smallest;
    return t;
}

engine::Text& UiKit::RowText(engine::SceneObject& row, const std::string& name, const std::string& text, float size,
                             engine::Color color, bool bold, float height) {
    // The width of 10 is a placeholder, since the row replaces it with the text's measured width;
    // only `height` counts.
    engine::SceneObject* o = W::Create(row, name, {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, height});
    engine::Text& t = W::AddText(*o, text, size, color, engine::TextAlign::Center, bold);
    // Best fit would fit the text to a box whose width itself comes from the text, so the size
    // stays fixed.
    t.bestFit = false;
    return t;
}

engine::HorizontalLayoutGroup& UiKit::Row(engine::SceneObject& o, float spacing, bool fitContent) {
    auto* row = o.AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = spacing;
    row->fitContent = fitContent;
    row->childAlignment = engine::LayoutAlignment::Center;
    return *row;
}

void UiKit::PreferredSize(engine::SceneObject& o, float width, float height) {
    auto* element = o.AddComponent<engine::LayoutElement>();
    element->preferredWidth = width;
    element->preferredHeight = height;
}

engine::SceneObject* UiKit::Clock(engine::SceneObject& parent, engine::vec2 anchor, engine::vec2 pivot,
                                  engine::vec2 pos, const ClockFace& face) {
    // Half the side as corner radius gives circles: the ring is 34 across with radius 17, and the
    // dial, inset by 3 on each side, is 28 across with radius 14.
    engine::SceneObject* o = W::Create(parent, "ClockImage", anchor, pivot, pos, {34, 34});
    W::AddImage(*o, face.ring, 17, false);
    W::AddImage(*W::CreateStretched(*o, face.dialName, 3), face.dial, 14, false);
    // Both hands are anchored at the centre and pivot on one end: this one rises from its bottom
    // edge, the next runs right from its left edge.
    W::AddImage(*W::Create(*o, "Hour", {0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {4, face.hourHand}), panel_colours::Ink, 2, false);
    W::AddImage(*W::Create(*o, "Minute", {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {12, 4}), panel_colours::Ink, 2, false);
    return o;
}

engine::SceneObject* UiKit::Disc(engine::SceneObject& parent, const std::string& name, engine::Color color,
                                 engine::vec2 anchor, engine::vec2 pivot, engine::vec2 pos, float side, bool target) {
    engine::SceneObject* o = W::Create(parent, name, anchor, pivot, pos, {side, side});
    W::AddImage(*o, color, side * 0.5f, target);
    return o;
}

}  // namespace oatvale
