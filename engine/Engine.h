#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/Scene.h"

namespace engine {

class Collider;
class Component;

// Owns the loaded scene and runs frames. One engine exists at a time; the static facades
// (Time, Input, Random, Physics, ...) reach it through Current().
//
// RunFrame(dt) runs one frame in the order written in Component.h. A requested reload opens the
// frame rather than closing the one that asked for it, so the new scene's first-tick hooks have
// run before it is first drawn: no frame ever shows a scene that is built but not started.
class Engine {
public:
    struct Config {
        uint64_t seed = 1;
        int screenWidth = 1280;
        int screenHeight = 720;
    };

    explicit Engine(const Config& config);
    Engine() : Engine(Config{}) {}
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent() { return current_ != nullptr; }

    Scene& GetScene() { return *scene_; }
    void RunFrame(double dt);
    // The app goes to the background (true) or comes back (false).
    void SendApplicationPause(bool paused);
    // Whether the last pause notification sent the app to the background. Readable from any
    // thread (the desktop notification service shows due notifications only then).
    static bool IsApplicationPaused() { return applicationPaused_.load(); }

    static void CallTriggerStay(Component& c, Collider& other);
    static void CallTriggerExit(Component& c, Collider& other);

private:
    static inline Engine* current_ = nullptr;
    static inline std::atomic<bool> applicationPaused_{false};
    std::unique_ptr<Scene> scene_;
    double fixedAccumulator_ = 0;
};

// Shorthands for the current scene, for game code.
SceneObject* Instantiate(const Template& t, SceneObject* parent = nullptr);
SceneObject* Instantiate(const Template& t, const vec3& position, const quat& rotation, SceneObject* parent = nullptr);
void Destroy(SceneObject* object);
void Destroy(Component* component);

}  // namespace engine
