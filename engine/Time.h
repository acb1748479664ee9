#pragma once
#include <cstdint>

namespace engine {

// Game time. Inside FixedUpdate, DeltaTime() answers the fixed step, as the physics tick expects.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    static float DeltaTime() { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    static float FixedDeltaTime() { return kFixedDeltaTime; }
    static double TimeSinceStart() { return time_; }
    static int64_t FrameCount() { return frameCount_; }
    static bool InFixedStep() { return inFixedStep_; }
    // Physics steps run so far; short frames can pass without one.
    static int64_t PhysicsStepCount() { return physicsStepCount_; }

private:
    friend class Engine;
    static void Reset() {
        deltaTime_ = 0;
        time_ = 0;
        frameCount_ = 0;
        inFixedStep_ = false;
        physicsStepCount_ = 0;
    }
    static inline float deltaTime_ = 0;
    static inline double time_ = 0;
    static inline int64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
    static inline int64_t physicsStepCount_ = 0;
};

}  // namespace engine
