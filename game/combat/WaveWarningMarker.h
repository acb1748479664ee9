#pragma once
#include "engine/Ref.h"
#include "game/core/FarmBehaviour.h"

namespace engine {
class SceneObject;
}

namespace oatvale {

// The mark on the grid's edge, in the countdown's last seconds, where the next wave will land: a
// red glow the size of the wave's scatter under an arrow that points into the grid. The arrow
// bobs and the glow breathes so that the eye finds it.
class WaveWarningMarker : public FarmBehaviour {
public:
    static constexpr const char* kArrowChild = "Arrow";
    static constexpr const char* kGlowChild = "Glow";
    // Pulses a second.
    static constexpr float kPulseRate = 1.5f;

    // Stands the marker at the wave's centre, its arrow turned from there into the grid that spans
    // gridMin to gridMax (x and z); the glow covers `radius` around the centre.
    void Place(const engine::vec3& centre, const engine::vec3& gridMin, const engine::vec3& gridMax, float radius);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::SceneObject> arrow;
    engine::Ref<engine::SceneObject> glow;
    float radius = 1;
};

}  // namespace oatvale
