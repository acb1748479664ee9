/*
 * Counts down each frame and spawns a puff when the count runs out.
 */
#include "game/combat/SmokePlume.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace oatvale {

// The first puff comes without waiting out an old interval.
void SmokePlume::OnEnable() { untilNext = 0; }

void SmokePlume::Update() {
    untilNext -= engine::Time::DeltaTime();
    if (untilNext > 0 || !puff) return;
    untilNext = interval;
    GetObject()->GetScene().Instantiate(*puff, GetObject());
}

}  // namespace oatvale
