/*
 * Measures a live interface tree in screen pixels and returns one line of text for each layout
 * fault. LayoutFaults runs a Checker, which first holds the root's children to the screen and then
 * walks down the tree, handing each level the clipping rectangle, whether it scrolls, and the
 * nearest painted box above it. Texts are judged by the lines they draw and siblings by the parts
 * they show, rather than by their bare rectangles. The order of children matters too, because a
 * later child of the root is taken to be drawn over an earlier one.
 */
#include "LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

using engine::Rect;
using engine::SceneObject;

// Inside forgives this much on each edge, and Overlap needs more than this in both directions.
// With an outer edge at 100, an inner one at 100.5 passes and one at 101 is a fault.
constexpr float kSlack = 0.75f;  // pixels: rounding of the layout

// An object already asked to be destroyed counts as gone, even while it can still be reached
// through its parent.
bool Shown(const SceneObject& o) { return o.ActiveInHierarchy() && !o.IsDestroyRequested(); }

const engine::Text* VisibleText(const SceneObject& o) {
    const auto* t = o.GetComponent<engine::Text>();
    if (!t || !t->IsEnabled() || t->text.empty() || t->color.a <= 0) return nullptr;
    return t;
}

// The object must have a RectTransform, as the pointer is used unchecked.
Rect RectOf(const SceneObject& o) { return o.GetComponent<engine::RectTransform>()->ScreenRect(); }

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

bool Overlap(const Rect& a, const Rect& b) {
    // Negative when the two are apart. Boxes spanning 0 to 10 and 10 to 20 only touch: the width
    // is 0 and they do not overlap.
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

std::string Describe(const Rect& r) {
    std::ostringstream s;
    s << "[" << std::lround(r.x) << "," << std::lround(r.y) << " " << std::lround(r.width) << "x" << std::lround(r.height)
      << "]";
    return s.str();
}

// Where the lines land: the text is centred vertically and aligned across.
Rect InkBox(const engine::Text& t, const Rect& rect, const engine::Text::Layout& layout) {
    // The widest line sets the width. In a rectangle 200 wide, a widest line of 80 starts 60 in
    // when centred, 0 when left and 120 when right. Lines taller than the rectangle spill equally
    // above and below: 60 of text in 40 starts 10 outside it.
    float width = 0;
    for (const auto& line : layout.lines)
        width = std::max(width, engine::TextMetrics::Size(line, layout.pixelSize, t.bold).x);
    const float height = layout.lineHeight * static_cast<float>(layout.lines.size());
    float x = rect.x + (rect.width - width) * 0.5f;
    if (t.alignment == engine::TextAlign::Left) x = rect.x;
    if (t.alignment == engine::TextAlign::Right) x = rect.x + rect.width - width;
    return {x, rect.y + (rect.height - height) * 0.5f, width, height};
}

// An empty side changes nothing, so a box can be grown from nothing, part by part.
std::optional<Rect> Union(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (!a) return b;
    if (!b) return a;
    const float x0 = std::min(a->x, b->x), y0 = std::min(a->y, b->y);
    const float x1 = std::max(a->x + a->width, b->x + b->width), y1 = std::max(a->y + a->height, b->y + b->height);
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// What a widget shows, part by part: a control or a painted box is its whole rectangle, a text the
// lines it draws, a viewport the rectangle it clips its content to, a holder of other widgets what
// each of them shows, so that a widget standing in the room its children leave free (beside a
// narrowed row) does not count as on top of them. None when it shows nothing (a bare frame, an
// empty holder).
std::vector<Rect> ContentParts(const SceneObject& o) {
    // Without a RectTransform the children are not looked at either.
    if (!Shown(o) || !o.GetComponent<engine::RectTransform>()) return {};
    const Rect rect = RectOf(o);
    // This comes before the other tests, so a control's own label and icon never add parts beyond
    // its rectangle.
    if (o.GetComponent<engine::Selectable>()) return {rect};
    if (const auto* image = o.GetComponent<engine::Image>(); image && image->IsEnabled() && image->color.a > 0)
        if (image->sprite || image->raycastTarget || !o.Children().empty()) return {rect};
    // A viewport is its whole rectangle as soon as one child shows something, since content
    // scrolled beyond it is not seen there.
    if (o.GetComponent<engine::RectMask>()) {
        for (const auto& c : o.Children())
            if (!ContentParts(*c).empty()) return {rect};
        return {};
    }
    std::vector<Rect> parts;
    if (const engine::Text* t = VisibleText(o)) {
        const engine::Text::Layout layout =
            t->LayoutFor({rect.width, rect.height}, o.GetComponent<engine::RectTransform>()->ScaleFactor());
        parts.push_back(InkBox(*t, rect, layout));
    }
    for (const auto& c : o.Children())
        for (const Rect& part : ContentParts(*c)) parts.push_back(part);
    return parts;
}

// All of it in one box.
std::optional<Rect> ContentBox(const SceneObject& o) {
    // One box also covers the gaps between the parts, so it can reject an overlap but not prove
    // one; PartsOverlap does that.
    std::optional<Rect> box;
    for (const Rect& part : ContentParts(o)) box = Union(box, part);
    return box;
}

class Checker {
public:
    Checker(const SceneObject& root, const LayoutRules& rules) : root_(root), rules_(rules) {}

    std::vector<std::string> Run() {
        const Rect screen{0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
        // Floating panels are excused only from this test of the whole box. Their texts are still
        // held to the screen, because Walk starts with it as the clip.
        for (const auto& child : root_.Children()) {
            const auto box = ContentBox(*child);
            if (box && !rules_.floatingPanels.count(BaseName(*child)) && !Inside(*box, screen))
                faults_.push_back(child->Path() + ": off the screen " + Describe(*box));
        }
        Walk(root_, screen, false, std::nullopt);
        return faults_;
    }

private:
    static std::string BaseName(const SceneObject& o) {
        std::string name = o.Name();
        const std::string clone = "(Clone)";
        // "LevelPanel(Clone)" becomes "LevelPanel", so the rules can name a widget without the
        // suffix. A name that is nothing but the suffix is kept.
        if (name.size() > clone.size() && name.compare(name.size() - clone.size(), clone.size(), clone) == 0)
            name.resize(name.size() - clone.size());
        return name;
    }

    // The clip, the flag and the container are copies, so what one object changes reaches its own
    // subtree and not its siblings.
    void Walk(const SceneObject& o, Rect clip, bool scrolled, std::optional<Rect> container) {
        if (!Shown(o)) return;
        if (&o != &root_) {
            // The text is checked before this object's own rectangle can replace the clip or the
            // container below, so it is measured against its ancestors.
            if (const engine::Text* t = VisibleText(o)) CheckText(o, *t, clip, scrolled, container);
        }
        if (o.GetComponent<engine::RectTransform>() && &o != &root_) {
            const Rect r = RectOf(o);
            // The tiles a holder lays out must lie on the panel below them, as its texts must (a
            // widget placed on its own may stand over its panel's edge: a badge, a star).
            if (container && !scrolled && Painted(o) && o.Parent() != &root_ && !Painted(*o.Parent()) &&
                !Inside(r, *container))
                faults_.push_back(o.Path() + ": sticks out of its container " + Describe(r) + " in " +
                                  Describe(*container));
            if (o.GetComponent<engine::RectMask>() || o.GetComponent<engine::ScrollRect>()) {
                // Content that scrolls may lie beyond the viewport; the rest must not.
                if (!scrolled) clip = r;
                if (o.GetComponent<engine::ScrollRect>()) scrolled = true;
            }
            // The innermost painted box wins, and it still binds texts inside scrolled content.
            if (const auto* image = o.GetComponent<engine::Image>(); image && image->IsEnabled() && image->color.a > 0)
                container = r;
        }
        CheckSiblings(o);
        for (const auto& c : o.Children()) Walk(*c, clip, scrolled, container);
    }

    // A picture, a painted box or a control: what a player sees as a thing of its own.
    static bool Painted(const SceneObject& o) {
        // Broader than ContentParts: a plain coloured image counts here even without a sprite, a
        // touch target or children.
        if (o.GetComponent<engine::Selectable>()) return true;
        const auto* image = o.GetComponent<engine::Image>();
        return image && image->IsEnabled() && image->color.a > 0;
    }

    void CheckText(const SceneObject& o, const engine::Text& t, const Rect& clip, bool scrolled,
                   const std::optional<Rect>& container) {
        const Rect rect = RectOf(o);
        const auto* rt = o.GetComponent<engine::RectTransform>();
        const engine::Text::Layout layout = t.LayoutFor({rect.width, rect.height}, rt->ScaleFactor());
        bool caption = false;
        // A text is a caption if it or an ancestor below the root is a control, however deep it
        // lies.
        for (const SceneObject* a = &o; a && a != &root_; a = a->Parent())
            caption = caption || a->GetComponent<engine::Selectable>() != nullptr;
        const float least = caption ? rules_.minCaptionPixels : rules_.minBodyPixels;
        const std::string what = o.Path() + " \"" + t.text + "\"";
        // The 0.01 absorbs float error: with a least size of 16, a text at 15.995 passes and one
        // at 15.9 is reported.
        if (layout.pixelSize + 0.01f < least)
            faults_.push_back(what + ": " + std::to_string(layout.pixelSize) + " px, below " + std::to_string(least) +
                              (caption ? " (caption)" : ""));
        if (!layout.fits) faults_.push_back(what + ": does not fit its rectangle " + Describe(rect));
        const Rect ink = InkBox(t, rect, layout);
        if (container && !Inside(ink, *container))
            faults_.push_back(what + ": sticks out of its container " + Describe(ink) + " in " + Describe(*container));
        if (!scrolled && !Inside(ink, clip))
            faults_.push_back(what + ": cut off " + Describe(ink) + " by " + Describe(clip));
    }

    void CheckSiblings(const SceneObject& parent) {
        std::vector<const SceneObject*> shown;
        std::vector<Rect> boxes;
        // Children that show nothing are left out. Both lists grow together, so an index means the
        // same child in each.
        for (const auto& c : parent.Children())
            if (const auto box = ContentBox(*c)) {
                shown.push_back(c.get());
                boxes.push_back(*box);
            }
        const bool top = &parent == &root_;
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const std::string a = BaseName(*shown[i]), b = BaseName(*shown[j]);
                // Only direct children of the root can be excused as floating; deeper down the
                // same name gets no exemption.
                if (top && (rules_.floatingPanels.count(a) || rules_.floatingPanels.count(b))) continue;
                // A pair may be listed in either order, so "badge|button" also covers the button
                // coming first.
                if (rules_.allowedOverlaps.count(a + "|" + b) || rules_.allowedOverlaps.count(b + "|" + a)) continue;
                const Rect& ra = boxes[i];
                const Rect& rb = boxes[j];
                // Parts lie within their boxes, so the box test can safely go first. Two boxes may
                // still cross where one holder has only a gap, and then the parts decide.
                if (Overlap(ra, rb) && PartsOverlap(*shown[i], *shown[j]))
                    faults_.push_back(shown[i]->Path() + " " + Describe(ra) + " overlaps " + shown[j]->Name() + " " +
                                      Describe(rb));
            }
        if (top) CheckFloatingControlsUncovered(shown);
    }

    // A floating panel may lie over the rest, but a control of it under a panel drawn later cannot
    // be tapped: the tap goes to that panel.
    void CheckFloatingControlsUncovered(const std::vector<const SceneObject*>& shown) {
        for (size_t i = 0; i < shown.size(); ++i) {
            if (!rules_.floatingPanels.count(BaseName(*shown[i]))) continue;
            std::vector<const SceneObject*> controls;
            Controls(*shown[i], controls);
            // Only later children can cover this one, so the search starts after it.
            for (size_t j = i + 1; j < shown.size(); ++j) {
                if (rules_.floatingPanels.count(BaseName(*shown[j]))) continue;
                const std::vector<Rect> over = ContentParts(*shown[j]);
                for (const SceneObject* control : controls)
                    for (const Rect& part : over)
                        if (Overlap(RectOf(*control), part)) {
                            faults_.push_back(control->Path() + " " + Describe(RectOf(*control)) + " is under " +
                                              shown[j]->Name() + " " + Describe(part));
                            // Leaves only the loop over the parts: a control is reported once for
                            // each panel that covers it, not once for each part.
                            break;
                        }
            }
        }
    }

    static void Controls(const SceneObject& o, std::vector<const SceneObject*>& out) {
        if (!Shown(o)) return;
        // The search goes on below a control, so one nested in another is listed too.
        if (o.GetComponent<engine::Selectable>() && o.GetComponent<engine::RectTransform>()) out.push_back(&o);
        for (const auto& c : o.Children()) Controls(*c, out);
    }

    static bool PartsOverlap(const SceneObject& a, const SceneObject& b) {
        const std::vector<Rect> pb = ContentParts(b);
        for (const Rect& x : ContentParts(a))
            for (const Rect& y : pb)
                if (Overlap(x, y)) return true;
        return false;
    }

    // Held by reference, so both must outlive the Checker. LayoutFaults uses it up within a single
    // expression.
    const SceneObject& root_;
    const LayoutRules& rules_;
    std::vector<std::string> faults_;
};

}  // namespace

std::vector<std::string> LayoutFaults(const engine::SceneObject& root, const LayoutRules& rules) {
    return Checker(root, rules).Run();
}

}  // namespace uitest
