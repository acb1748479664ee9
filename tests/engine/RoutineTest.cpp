/*
 * Checks how coroutines started on a component advance with the engine's frames and when they end.
 * StartRoutine hands a routine to the scene, RunFrame resumes it when its wait is over, and
 * RoutineCount shows whether it is gone. The routines write to their component's step list, which
 * the tests compare after each frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Its routines reach the step list through a plain this pointer, so none may be resumed once the
// component has been freed.
class Stepper : public Component {
public:
    std::vector<std::string> steps;
    Routine Frames() {
        steps.push_back("start");
        co_await NextFrame();
        steps.push_back("frame+1");
        co_await WaitFrames{2};
        steps.push_back("frame+3");
    }
    Routine Seconds(float s) {
        co_await WaitSeconds{s};
        steps.push_back("after " + std::to_string(static_cast<int>(s)));
    }
    Routine Failing() {
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is shared by the whole process; errors left by an earlier test would upset the
        // error count below.
        Log::Clear();
        Log::SetEcho(false);
        owner = engine.GetScene().CreateObject("Owner")->AddComponent<Stepper>();
    }
    Engine engine;
    Stepper* owner = nullptr;
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenOneStepPerWait) {
    engine.RunFrame(0.1f);
    owner->StartRoutine(owner->Frames());  // started during a frame's work
    EXPECT_EQ(owner->steps, (std::vector<std::string>{"start"}));
    engine.RunFrame(0.1f);
    EXPECT_EQ(owner->steps.back(), "frame+1");
    // The first of the two frames waited for, so nothing is added yet.
    engine.RunFrame(0.1f);
    EXPECT_EQ(owner->steps.size(), 2u);
    engine.RunFrame(0.1f);
    EXPECT_EQ(owner->steps.back(), "frame+3");
    EXPECT_EQ(engine.GetScene().RoutineCount(), 0u);
}

TEST_F(RoutineTest, WaitSecondsCountsGameTime) {
    owner->StartRoutine(owner->Seconds(1));
    for (int i = 0; i < 59; ++i) engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(owner->steps.empty());
    // Sixty rounded additions of 1/60 could end just below 1; the small extra pushes the total
    // past it.
    engine.RunFrame(1.0f / 60 + 1e-4f);
    EXPECT_EQ(owner->steps, (std::vector<std::string>{"after 1"}));
}

TEST_F(RoutineTest, EndsWithItsOwnerOrWhenTheObjectIsSwitchedOff) {
    owner->StartRoutine(owner->Seconds(1));
    engine.GetScene().Destroy(owner->GetObject());
    engine.RunFrame(2);
    EXPECT_EQ(engine.GetScene().RoutineCount(), 0u);

    Stepper* other = engine.GetScene().CreateObject("Other")->AddComponent<Stepper>();
    other->StartRoutine(other->Seconds(1));
    // No frame runs between off and on, so switching off must itself end the routine, and
    // switching on must not revive it.
    other->GetObject()->SetActive(false);
    other->GetObject()->SetActive(true);
    engine.RunFrame(2);
    EXPECT_TRUE(other->steps.empty());
}

TEST_F(RoutineTest, AnErrorInsideEndsOnlyThatRoutine) {
    owner->StartRoutine(owner->Failing());
    // Started after the failing routine, so it shows that the frame carries on past the exception.
    owner->StartRoutine(owner->Seconds(0));
    engine.RunFrame(0.1f);
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_EQ(Log::Errors().front(), "routine broke");
    EXPECT_EQ(owner->steps, (std::vector<std::string>{"after 0"}));
    EXPECT_EQ(engine.GetScene().RoutineCount(), 0u);
}

}  // namespace
