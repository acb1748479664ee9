#pragma once
#include <optional>
#include <string>
#include <typeinfo>

#include "engine/Bounds.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class Collider;
class SceneObject;
class Transform;

// A class name without its namespaces ("BedController"), as the dump and error texts show it.
std::string ShortTypeName(const std::type_info& type);

// Base of every behaviour attached to a scene object.
//
// Lifecycle, in the order the scene runs it (the one place this is written down):
//   Awake      once, when the component exists on an object that is active in the hierarchy: at once
//              for AddComponent, after the whole tree is built for a template instance. Always before
//              any Start in the scene that runs after it.
//   OnEnable   after Awake and whenever the component becomes enabled and active again.
//   Start      once, before the component's first FixedUpdate or Update.
//   OnDisable  when disabled, switched off or before destruction.
//   OnDestroy  at the end of the frame in which Destroy was called (only if Awake ran).
//   OnApplicationPause(true/false) whenever the app goes to the background / comes back.
//
// One frame, as Engine::RunFrame(dt) runs it:
//   1. Time advances; continuations posted to the main thread run (MainThreadQueue), while the
//      scene that posted them is still there; then a requested reload destroys the scene and
//      builds it again (its creation hooks run once it is built).
//   2. Start of every component that has not started.
//   3. For each 0.02 s of fixed time elapsed: FixedUpdate, then physics bodies move and trigger
//      contacts are reported (OnTriggerStay each time while overlapping, OnTriggerExit when they
//      come apart).
//   4. Start again, for what the fixed updates created; then Update; then routines resume; then
//      LateUpdate. What these create starts in the next frame.
//   5. The end of the frame: what was passed to Destroy goes away (OnDisable, OnDestroy).
//   6. The navigation planner's end of frame (NavPathPlanner::OnFrameEnd).
// Drawing is not in the frame: the driver draws, if at all, after RunFrame returns.
// An error thrown from any hook is caught for that call and logged; the game goes on.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject* GetObject() const { return object_; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Runs the routine at once up to its first wait; it then resumes each frame after Update.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    // Overridden by colliders and renderers: what "the object's world bounds" means.
    virtual std::optional<Bounds> WorldBounds() const { return std::nullopt; }
    // Overridden by interface widgets: the centre of the widget's rectangle in screen pixels.
    virtual std::optional<vec2> ScreenCenter() const { return std::nullopt; }

    virtual std::string TypeName() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The defaults of the per-frame hooks mark the component as not needing them, so the scene
    // stops calling them: only what asks to be ticked is ticked.
    virtual void Update() { wantsUpdate_ = false; }
    virtual void FixedUpdate() { wantsFixedUpdate_ = false; }
    virtual void LateUpdate() { wantsLateUpdate_ = false; }
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnDestroy() {}

private:
    friend class Engine;
    friend class Scene;
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;
    bool wantsUpdate_ = true;
    bool wantsFixedUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool dying_ = false;      // taken out in the destruction pass under way
    bool hadRoutines_ = false;  // ever started a routine, so stopping them has something to look for
};

}  // namespace engine
