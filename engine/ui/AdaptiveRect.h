#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class SceneObject;

// Keeps a widget placed by a single anchor point usable whatever its parent's size in canvas units
// (a small or a portrait screen): below narrowBelow (the parent's width) it takes its narrow
// placement, its size is capped to the parent less the margin on each side, and it is moved back
// inside the parent (a stretched widget only takes its narrow placement); below tightBelow it takes
// its tight placement instead, when it has one, a second step for the narrowest parents. Below
// shortBelow (the parent's height) on a parent wider than high (a phone held sideways) it takes its
// short placement instead, when it has one. A placement changed from outside (a panel moving
// aside) is kept until the parent crosses a breakpoint. Applied when enabled and on every layout pass (see EventSystem).
class AdaptiveRect : public Component {
public:
    struct Placement {
        vec2 anchor{0.5f, 0.5f};
        vec2 pivot{0.5f, 0.5f};
        vec2 position{0, 0};
        std::optional<vec2> size;  // the authored size when not given
    };
    float margin = 12;
    float narrowBelow = 0;
    std::optional<Placement> narrow;
    // Stretched between narrow->anchor and this in its narrow placement: its position and size are
    // then the offsets from the anchors' rectangle, as for any stretched widget.
    std::optional<vec2> narrowAnchorMax;
    float tightBelow = 0;
    std::optional<Placement> tight;  // counts as narrow (IsNarrow), only ever with a narrow one
    float shortBelow = 0;
    std::optional<Placement> shortPlacement;
    std::optional<vec2> shortAnchorMax;  // as narrowAnchorMax
    bool keepInside = true;
    // When set, narrow exactly while that one (an ancestor, applied first) takes its narrow or its
    // short placement, whatever this one's parent's size: the parts of a panel that rearrange when
    // the panel itself does.
    Ref<AdaptiveRect> narrowWith;

    bool IsNarrow() const { return mode_ == Mode::Narrow || mode_ == Mode::Tight; }
    bool IsTight() const { return mode_ == Mode::Tight; }
    bool IsShort() const { return mode_ == Mode::Short; }
    void Apply();
    // A copy of the widget (WidgetFactory::Clone) is put back in the authored placement and adapts
    // as this one does, by an AdaptiveRect of its own: it fits any later size too.
    void CopyInto(SceneObject& copy) const;
    // Parents before children: a child is fitted into its parent's new size.
    static void ApplyAll(SceneObject& root);

protected:
    void OnEnable() override { Apply(); }

private:
    enum class Mode { Unset, Wide, Narrow, Tight, Short };
    Mode mode_ = Mode::Unset;
    Placement wide_;
    vec2 wideAnchorMax_{0.5f, 0.5f};
    vec2 authoredSize_{0, 0};
    vec2 shift_{0, 0};  // the move back inside made by the last Apply
};

}  // namespace engine
