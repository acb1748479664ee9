#pragma once

#include "engine/Math.h"

namespace engine {
class Scene;
class SceneObject;
}

namespace oatvale {

// Scene 0, the farm: camera rig, terrain and scenery, the interface and every scene-wide manager.
class FarmScene {
public:
    static void Build(engine::Scene& scene);
    // The camera rig and its main camera at the farm's three-quarter view, looking at `lookAt`.
    static engine::SceneObject* CreateCameraRig(engine::Scene& scene, const engine::vec3& lookAt,
                                                float orthographicSize);

private:
    // One of each scene-wide manager, the interface and their wiring.
    static void BuildManagers(engine::Scene& scene);
};

}  // namespace oatvale
