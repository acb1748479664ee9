#pragma once

namespace engine {
class Scene;
}

namespace oatvale {

// Everything the game registers with the engine before scene 0 is built: layers, templates,
// state dump sections and the builder of scene 0.
class GameSetup {
public:
    static void Register(engine::Scene& scene);
    // Before the app exits: the services' worker threads stop.
    static void Shutdown();
};

}  // namespace oatvale
