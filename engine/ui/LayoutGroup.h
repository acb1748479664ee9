#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class SceneObject;

enum class LayoutAlignment { Start, Center, End };

// Lines up the active children along one axis, each at its preferred size: a LayoutElement's, a
// text's measured size, a nested group's content, or its current size. Measures again whenever it
// is switched on and on every layout pass of the interface (after the frame's Update).
class LayoutGroup : public Component {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Padding padding;
    float spacing = 0;
    LayoutAlignment childAlignment = LayoutAlignment::Center;
    // Stretch children across the other axis.
    bool childForceExpandCross = false;
    // Resize this widget along the axis to its content.
    bool fitContent = false;
    // Children that do not fit along the axis share the room in proportion to their sizes.
    bool shrinkChildrenToFit = false;

    int Axis() const { return axis_; }
    // Arranges the children now (nested groups first).
    void Rebuild();
    // Preferred size in canvas units along an axis: padding plus content.
    float PreferredSizeOnAxis(int axis) const;

    // Preferred size of any widget along an axis, in canvas units.
    static float PreferredSizeOf(const SceneObject& o, int axis);
    // Rebuilds every active group under root, innermost first.
    static void RebuildAll(SceneObject& root);

protected:
    explicit LayoutGroup(int axis) : axis_(axis) {}
    void OnEnable() override { Rebuild(); }

private:
    void Arrange();
    int axis_;
};

}  // namespace engine
