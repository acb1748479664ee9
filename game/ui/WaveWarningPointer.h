#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/core/FarmBehaviour.h"

namespace engine {
class SceneObject;
}

namespace oatvale {

// The interface side of the wave's mark: while the mark on the grid's edge is off the screen, a
// red glow on the screen's edge, on the side toward it, tells the player where to look. It hides
// while the mark itself is in view.
class WaveWarningPointer : public FarmBehaviour {
public:
    static constexpr const char* kName = "WaveWarningPointer";
    static constexpr engine::Color kColor{1.0f, 0.27f, 0.22f, 0.85f};
    // Canvas units: the glow's length along the screen's edge and its thickness.
    static constexpr float kLength = 150;
    static constexpr float kThickness = 26;
    // Pixels kept between the mark and the screen's edges for it to count as in view.
    static constexpr float kInViewMargin = 40;
    // The badge ("!") stands this far inside the glow, and below the HUD's top row.
    static constexpr float kBadgeSide = 44;
    static constexpr float kBadgeInset = 40;
    static constexpr float kTopRowPixels = 70;

    // A pointer on the interface root toward `mark`, removed with it.
    static WaveWarningPointer* Create(engine::SceneObject& canvas, engine::SceneObject& mark);

    // Where the glow goes for a mark whose screen point is `point` (z: depth, negative behind the
    // camera) on a screen of `size` pixels: none while the mark is in view, else the point on the
    // screen's edge toward it and whether that edge is a side (left or right) one.
    struct Placement {
        bool shown = false;
        engine::vec2 point{0, 0};
        bool sideEdge = false;
    };
    static Placement PlaceFor(const engine::vec3& point, engine::vec2 size);

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::SceneObject> mark;
    engine::Ref<engine::SceneObject> glow;
    engine::Ref<engine::SceneObject> badge;
};

}  // namespace oatvale
