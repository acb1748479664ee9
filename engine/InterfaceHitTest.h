#pragma once
#include <functional>
#include <vector>

#include "engine/Math.h"

namespace engine {

class SceneObject;

// Every interface widget under a screen point, topmost first, hit-test targets only. The widget
// layer installs the provider; without one nothing is ever hit.
class InterfaceHitTest {
public:
    using Provider = std::function<std::vector<SceneObject*>(vec2 screenPoint)>;

    static void SetProvider(Provider provider) { provider_ = std::move(provider); }
    static std::vector<SceneObject*> HitAll(vec2 screenPoint) {
        return provider_ ? provider_(screenPoint) : std::vector<SceneObject*>{};
    }

private:
    static inline Provider provider_;
};

}  // namespace engine
