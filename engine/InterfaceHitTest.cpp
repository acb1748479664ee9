/*
 * Answers which widgets lie under a point by asking the installed provider, and can keep the
 * latest answer for repeated questions within a frame.
 */
#include "engine/InterfaceHitTest.h"

#include "engine/Engine.h"
#include "engine/Time.h"

namespace engine {

InterfaceHitTest::Provider InterfaceHitTest::provider_;
bool InterfaceHitTest::keep_ = false;
InterfaceHitTest::Kept InterfaceHitTest::kept_;
uint64_t InterfaceHitTest::walks_ = 0;

void InterfaceHitTest::SetProvider(Provider provider, bool keepForTheFrame) {
    provider_ = std::move(provider);
    keep_ = keepForTheFrame;
    kept_.valid = false;
}

std::vector<SceneObject*> InterfaceHitTest::HitAll(vec2 screenPoint) {
    if (!provider_) return {};
    if (!keep_ || !Engine::HasCurrent()) return provider_(screenPoint);
    const Scene& scene = Engine::Current().GetScene();
    // There is one slot and the point must match exactly, so a question about another point
    // replaces the kept answer.
    if (kept_.valid && kept_.scene == scene.Serial() && kept_.structure == scene.StructureVersion() &&
        kept_.frame == Time::FrameCount() && kept_.point == screenPoint)
        return kept_.hits;
    // Counts walks on the keeping path only; the direct call above is not counted.
    ++walks_;
    std::vector<SceneObject*> hits = provider_(screenPoint);
    kept_ = {true, scene.Serial(), scene.StructureVersion(), Time::FrameCount(), screenPoint, hits};
    return hits;
}

}  // namespace engine
