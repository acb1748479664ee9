/*
 * Runs the frame loop over one scene and registers the running engine, through which the free
 * Instantiate and Destroy functions find that scene. RunFrame first advances the clocks, then
 * drains posted work and applies a requested reload; after that come the starts, the fixed steps
 * that fit, the updates and the end-of-frame work. The constructor resets the shared time, input
 * and contact state before it creates the scene.
 */
#include "engine/Engine.h"

#include <cassert>
#include <stdexcept>

#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/MainThreadQueue.h"
#include "engine/NavAgent.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/WallClock.h"

namespace engine {

Engine::Engine(const Config& config) {
    assert(current_ == nullptr && "one engine at a time");
    current_ = this;
    applicationPaused_ = false;
    Time::Reset();
    Input::Reset();
    Physics::ResetContacts();
    Random::Seed(config.seed);
    Screen::SetSize(config.screenWidth, config.screenHeight);
    scene_ = std::make_unique<Scene>();
}

Engine::~Engine() {
    // The scene goes while current_ is still set, so Current() does not throw for code that runs
    // during its teardown.
    scene_.reset();
    Physics::ResetContacts();
    current_ = nullptr;
}

Engine& Engine::Current() {
    if (!current_) throw std::logic_error("No engine is running");
    return *current_;
}

void Engine::RunFrame(double dt) {
    Time::frameCount_++;
    Time::deltaTime_ = static_cast<float>(dt);
    Time::time_ += dt;
    WallClock::OnFrame(dt);
    // Continuations posted by the old scene still find it.
    MainThreadQueue::Drain();
    scene_->ReloadIfRequested();

    scene_->RunStarts();
    fixedAccumulator_ += dt;
    // A small tolerance keeps 0.02 s frames at exactly one step despite rounding.
    while (fixedAccumulator_ >= Time::kFixedDeltaTime - 1e-7) {
        // The remainder stays for later frames: with a 0.02 s step, a 0.05 s frame runs two steps
        // and leaves 0.01.
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        Time::inFixedStep_ = true;
        scene_->RunFixedUpdate();
        Physics::Step(*scene_, Time::kFixedDeltaTime);
        ++Time::physicsStepCount_;
        Time::inFixedStep_ = false;
    }
    // Starts run a second time for what the fixed steps created, ahead of its first update.
    scene_->RunStarts();
    scene_->RunUpdate();
    scene_->RunRoutines();
    scene_->RunLateUpdate();
    scene_->EndFrame();
    NavPathPlanner::Current().OnFrameEnd();
}

void Engine::SendApplicationPause(bool paused) {
    // Set before the scene is told, so hooks that ask IsApplicationPaused() get the new answer.
    applicationPaused_ = paused;
    scene_->SendApplicationPause(paused);
}

void Engine::CallTriggerStay(Component& c, Collider& other) { c.OnTriggerStay(other); }
void Engine::CallTriggerExit(Component& c, Collider& other) { c.OnTriggerExit(other); }

SceneObject* Instantiate(const Template& t, SceneObject* parent) { return Engine::Current().GetScene().Instantiate(t, parent); }
SceneObject* Instantiate(const Template& t, const vec3& position, const quat& rotation, SceneObject* parent) {
    return Engine::Current().GetScene().Instantiate(t, position, rotation, parent);
}
void Destroy(SceneObject* object) { Engine::Current().GetScene().Destroy(object); }
void Destroy(Component* component) { Engine::Current().GetScene().Destroy(component); }

}  // namespace engine
