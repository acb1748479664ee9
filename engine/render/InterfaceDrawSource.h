#pragma once
#include <functional>

#include "engine/render/DrawList2D.h"
#include "engine/render/OverlayDrawLayers.h"

namespace engine {

class Scene;

// The renderer paints the interface over the 3D view from this list. The widget layer installs
// the provider that walks the "Canvas" tree; without one no interface is drawn. The overlay layers
// paint last, over the interface.
class InterfaceDrawSource {
public:
    using Provider = std::function<void(Scene& scene, DrawList2D& out)>;

    static void SetProvider(Provider provider) { provider_ = std::move(provider); }
    static bool HasProvider() { return static_cast<bool>(provider_); }
    static void Fill(Scene& scene, DrawList2D& out) {
        if (provider_) provider_(scene, out);
        OverlayDrawLayers::Fill(scene, out);
    }

private:
    static inline Provider provider_;
};

}  // namespace engine
