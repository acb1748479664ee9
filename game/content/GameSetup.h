#pragma once
#include <optional>
#include <string>

namespace engine {
class Scene;
}

namespace oatvale {

// The game as the start-up of every build sees it.
class GameSetup {
public:
    // Everything the game gives the engine before scene 0 is built, from this one function:
    // layers, templates, state dump sections, the engine's hooks and the builder of scene 0. The
    // services, the interface and each panel install their own hooks through the Register calls
    // it makes; RequiredHooks lists every hook the start then checks.
    static void Register(engine::Scene& scene);
    // Throws naming every hook the engine needs that is not set (RequiredHooks).
    static void RequireHooks(const engine::Scene& scene);
    // Before the app exits: the services' worker threads stop.
    static void Shutdown();

    // A window's sounds, synthesised on a worker while it opens; installed before its first frame.
    static void StartSounds();
    static void InstallSounds();

    // The folder the farm is saved in, inside the data folder.
    static std::string SaveFolder();
    // Waits for the saves still being written; the first save of the run that failed, if any.
    static void FinishSaves();
    static std::optional<std::string> SaveFailure();

    // A page has one thread and cannot show a notification while hidden: the advertisements load
    // at once and nothing is presented on a desktop. Before Register.
    static void UsePageServices();
    // The page is being left: the farm is saved.
    static void SaveBeforeLeaving(engine::Scene& scene);
    // The line saying progress is not kept, shown again if a reload of the scene took it away.
    static void ShowNoSaveNotice(engine::Scene& scene);
};

}  // namespace oatvale
