/*
 * Drives a navigation agent through whole engine frames and reads the result back from its
 * object's transform, then checks an animator's parameters by direct calls with no frame run. The
 * agent test is one continuous journey, so each part starts where the last one left the agent.
 */
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/NavAgent.h"
#include "engine/Scene.h"

using namespace engine;

TEST(NavAgentTest, WalksStraightOverTheGroundAtItsSpeedAndFacesTheWay) {
    Engine engine;
    SceneObject* slime = engine.GetScene().CreateObject("Slime");
    slime->GetTransform().SetPosition({0, 0.5f, 0});
    auto* agent = slime->AddComponent<NavAgent>();
    agent->speed = 2;
    agent->SetDestination({10, 0, 0});
    for (int i = 0; i < 50; ++i) engine.RunFrame(0.02);  // one second
    const vec3 p = slime->GetTransform().Position();
    EXPECT_NEAR(p.x, 2, 1e-3);
    EXPECT_FLOAT_EQ(p.y, 0.5f);  // stays at its own height
    EXPECT_NEAR(agent->RemainingDistance(), 8, 1e-3);
    EXPECT_NEAR(slime->GetTransform().Forward().x, 1, 1e-4);

    agent->stoppingDistance = 1;
    // Ten seconds at speed 2 is far more than the 7 units left, so the agent has settled at 10 - 1
    // = 9.
    for (int i = 0; i < 500; ++i) engine.RunFrame(0.02);
    EXPECT_NEAR(slime->GetTransform().Position().x, 9, 1e-3);  // stops short by its stopping distance

    agent->isStopped = true;
    agent->SetDestination({0, 0, 0});
    // A moving agent would cover 2 * 0.5 = 1 unit here and stand at 8.
    engine.RunFrame(0.5);
    EXPECT_NEAR(slime->GetTransform().Position().x, 9, 1e-3);
}

TEST(AnimatorTest, ParametersByNameOrIdentifier) {
    Engine engine;
    auto* animator = engine.GetScene().CreateObject("Cow")->AddComponent<Animator>();
    const int sleeping = Animator::StringToHash("IsSleeping");
    EXPECT_EQ(sleeping, Animator::StringToHash("IsSleeping"));
    EXPECT_NE(sleeping, Animator::StringToHash("Eat"));
    animator->SetBool("IsSleeping", true);
    // Set by name and read by hash: both forms must reach the same parameter.
    EXPECT_TRUE(animator->GetBool(sleeping));
    EXPECT_FALSE(animator->GetBool("Unknown"));
    animator->SetTrigger("Eat");
    EXPECT_TRUE(animator->ConsumeTrigger(Animator::StringToHash("Eat")));
    EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("Eat")));
}
