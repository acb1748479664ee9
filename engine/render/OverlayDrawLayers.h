#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/render/DrawList2D.h"

namespace engine {

class Scene;

// Layers painted after the interface, over everything else (a full-screen advertisement). They
// live outside the widget tree, so they survive scene reloads and need no Canvas.
class OverlayDrawLayers {
public:
    using Layer = std::function<void(Scene& scene, DrawList2D& out)>;

    // Answers an id for Remove. Layers paint in the order they were added.
    static int Add(Layer layer) {
        layers_.emplace_back(++lastId_, std::move(layer));
        return lastId_;
    }
    static void Remove(int id) {
        std::erase_if(layers_, [id](const auto& entry) { return entry.first == id; });
    }
    static void Fill(Scene& scene, DrawList2D& out) {
        const auto snapshot = layers_;
        for (const auto& entry : snapshot) entry.second(scene, out);
    }

private:
    static inline std::vector<std::pair<int, Layer>> layers_;
    static inline int lastId_ = 0;
};

}  // namespace engine
