/*
 * Places the wave's marker and animates it. Awake looks up the arrow and glow children, Place sets
 * position, heading and radius, and Update moves only the children, so the marker itself stays
 * where Place put it.
 */
#include "game/combat/WaveWarningMarker.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/ui/WaveWarningPointer.h"

namespace oatvale {

void WaveWarningMarker::Awake() {
    if (engine::SceneObject* o = GetObject()->Find(kArrowChild)) arrow = o;
    if (engine::SceneObject* o = GetObject()->Find(kGlowChild)) glow = o;
    // Most of the grid's edge is off a phone's screen: the interface points to the mark.
    if (engine::SceneObject* canvas = GetObject()->GetScene().Find("Canvas")) WaveWarningPointer::Create(*canvas, *GetObject());
}

void WaveWarningMarker::Place(const engine::vec3& centre, const engine::vec3& gridMin, const engine::vec3& gridMax,
                              float glowRadius) {
    radius = glowRadius;
    // Into the grid across the edge the centre lies beyond.
    engine::vec3 inward{0, 0, 0};
    // x is tested first, so a centre beyond a corner points in along x. One inside the grid falls
    // through to +z.
    if (centre.x < gridMin.x) inward.x = 1;
    else if (centre.x > gridMax.x) inward.x = -1;
    else if (centre.z > gridMax.z) inward.z = -1;
    else inward.z = 1;
    GetTransform().SetPosition(centre);
    // The turn about the vertical that carries +z onto inward: (1, 0, 0) gives 90 degrees.
    GetTransform().SetRotation(glm::angleAxis(std::atan2(inward.x, inward.z), engine::vec3(0, 1, 0)));
}

void WaveWarningMarker::Update() {
    // Swings between 0 and 1: the arrow rises up to 0.35 and the glow spans 85 to 100 % of the
    // radius.
    const float phase = 0.5f + 0.5f * std::sin(static_cast<float>(engine::Time::TimeSinceStart()) * kPulseRate * 6.2831853f);
    if (engine::SceneObject* a = arrow.Get()) a->GetTransform().SetLocalPosition({0, 0.35f * phase, 0});
    if (engine::SceneObject* g = glow.Get()) g->GetTransform().SetLocalScale(engine::vec3(radius * (0.85f + 0.15f * phase)));
}

}  // namespace oatvale
