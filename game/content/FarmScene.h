#pragma once

namespace engine {
class Scene;
}

namespace oatvale {

// Scene 0, the farm. For now a terrain with a few objects; the managers, the interface and the
// camera rig join it as they are built.
class FarmScene {
public:
    static void Build(engine::Scene& scene);
};

}  // namespace oatvale
