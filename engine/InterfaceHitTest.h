#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Math.h"

namespace engine {

class SceneObject;

// Every interface widget under a screen point, topmost first, hit-test targets only. The widget
// layer installs the provider; without one nothing is ever hit.
//
// A tapped frame asks the same question many times (the event system, then every building and
// panel that must not act on a touch over the interface), so a provider that walks the real
// interface may have its answer kept for the rest of the frame, for that point, while the scene's
// tree keeps its shape (a widget moved within the frame without any change to the tree is seen
// where it was at the frame's first question).
class InterfaceHitTest {
public:
    using Provider = std::function<std::vector<SceneObject*>(vec2 screenPoint)>;

    static void SetProvider(Provider provider, bool keepForTheFrame = false);
    static bool HasProvider() { return static_cast<bool>(provider_); }
    static std::vector<SceneObject*> HitAll(vec2 screenPoint);
    // How many times the provider walked the interface (tests, benchmarks).
    static uint64_t Walks() { return walks_; }

private:
    struct Kept {
        bool valid = false;
        uint64_t scene = 0;
        uint64_t structure = 0;
        int64_t frame = 0;
        vec2 point{0, 0};
        std::vector<SceneObject*> hits;
    };
    static Provider provider_;
    static bool keep_;
    static Kept kept_;
    static uint64_t walks_;
};

}  // namespace engine
