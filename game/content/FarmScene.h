#pragma once

namespace engine {
class Scene;
}

namespace oatvale {

// Scene 0, the farm: camera rig, terrain and scenery, the interface and every scene-wide manager.
class FarmScene {
public:
    static void Build(engine::Scene& scene);

private:
    // One of each scene-wide manager, the interface and their wiring.
    static void BuildManagers(engine::Scene& scene);
};

}  // namespace oatvale
