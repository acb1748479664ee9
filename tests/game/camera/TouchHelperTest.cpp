/*
 * Drives a TouchHelper through engine frames to check its tap decision, and queries its interface
 * hit checks directly. In the tap tests Run sets the touches, RunFrame updates the scene, and
 * TapProbe stores what IsTap answers, so the tests judge stored answers rather than calling IsTap
 * themselves. The interface tests run no frames: they install a provider in InterfaceHitTest and
 * compare the static queries with the hits it returns. Touches and the provider live outside the
 * fixture, so Run clears the touches and TearDown the provider.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/InterfaceHitTest.h"
#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/camera/TouchHelper.h"

using namespace engine;
using oatvale::TouchHelper;

namespace {

// Asks its helper about the first touch every frame, twice when asked to, like a controller does.
class TapProbe : public Component {
public:
    TouchHelper helper;
    std::vector<bool> answers;
    bool askTwice = false;

protected:
    void Update() override {
        // A frame without a touch records nothing, so the answers line up with the steps of a run.
        if (Input::TouchCount() == 0) return;
        answers.push_back(helper.IsTap(Input::GetTouch(0)));
        if (askTwice) answers.push_back(helper.IsTap(Input::GetTouch(0)));
    }
};

struct Step {
    TouchPhase phase;
    float dt;
    vec2 position{100, 100};
};

class TouchHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        probe = scene.CreateObject("Probe")->AddComponent<TapProbe>();
    }
    // The providers set by the tests capture local variables by reference. Those are gone once the
    // test body returns, so the provider must not stay installed.
    void TearDown() override { InterfaceHitTest::SetProvider(nullptr); }

    // Runs one frame per step and returns the answer of the last frame.
    bool Run(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            Input::SetFrameTouches({Touch{0, s.position, {0, 0}, s.phase}});
            engine.RunFrame(s.dt);
        }
        Input::SetFrameTouches({});
        // Needs at least one recorded answer, so the first run of a probe must have a step.
        // Answers pile up over runs unless a test clears them.
        return probe->answers.back();
    }

    Engine engine;
    // Must stay below engine: members are initialised in declaration order, and this reference is
    // taken from it.
    Scene& scene = engine.GetScene();
    TapProbe* probe = nullptr;
};

TEST_F(TouchHelperTest, TapIsDecidedByTheTimeBetweenFirstAndLastFrame) {
    using P = TouchPhase;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool tap;
    };
    // The times in the names count only the frames between the first and the last. Two Stationary
    // frames of 0.1 s make the 0.2 s that is no longer a tap, three of 0.05 s make 0.15 s, and
    // "down then up" has none in between, so its 0.5 s frames do not matter. Distance plays no
    // part either, as the swipe shows.
    const std::vector<Case> cases = {
        {"down then up", {{P::Began, 0.5f}, {P::Ended, 0.5f}}, true},
        {"held 0.15 s", {{P::Began, 0.05f}, {P::Stationary, 0.05f}, {P::Stationary, 0.05f}, {P::Stationary, 0.05f}, {P::Ended, 0.05f}}, true},
        {"held exactly 0.2 s", {{P::Began, 0.1f}, {P::Stationary, 0.1f}, {P::Stationary, 0.1f}, {P::Ended, 0.1f}}, false},
        {"held 0.3 s", {{P::Began, 0.1f}, {P::Moved, 0.1f}, {P::Moved, 0.1f}, {P::Moved, 0.1f}, {P::Ended, 0.1f}}, false},
        {"quick swipe across the screen",
         {{P::Began, 0.05f, {10, 10}}, {P::Moved, 0.05f, {600, 300}}, {P::Moved, 0.05f, {1200, 700}}, {P::Ended, 0.05f, {1270, 710}}},
         true},
        {"cancelled quickly", {{P::Began, 0.05f}, {P::Canceled, 0.05f}}, true},
        {"end without a begin", {{P::Ended, 0.05f}}, false},
    };
    for (const Case& c : cases) {
        // A helper keeps its touching state after a tap, so each case gets a new one. Otherwise
        // "end without a begin" would start from the touch left by the case before it.
        probe->helper = TouchHelper();
        EXPECT_EQ(Run(c.steps), c.tap) << c.name;
    }
}

TEST_F(TouchHelperTest, AskingAgainInTheSameFrameAnswersTrueAgainButALongTouchResets) {
    probe->askTwice = true;
    Run({{TouchPhase::Began, 0.05f}, {TouchPhase::Ended, 0.05f}});
    EXPECT_EQ(probe->answers, (std::vector<bool>{false, false, true, true}));
    EXPECT_TRUE(probe->helper.Touching());  // stays touching until the next touch begins

    probe->answers.clear();
    // The middle frame alone lasts 0.3 s, beyond the tap limit, so the end of this touch clears
    // the state that a tap leaves standing.
    Run({{TouchPhase::Began, 0.1f}, {TouchPhase::Moved, 0.3f}, {TouchPhase::Ended, 0.1f}});
    EXPECT_EQ(probe->answers.back(), false);
    EXPECT_FALSE(probe->helper.Touching());
    EXPECT_EQ(probe->helper.TimeSinceTouch(), 0);
}

TEST_F(TouchHelperTest, PointerOverTheInterfaceOnlyCountsWidgetsOnTheInterfaceLayer) {
    SceneObject* widget = scene.CreateObject("Button");
    widget->SetLayer(LayerMask::kInterface);
    SceneObject* worldSprite = scene.CreateObject("Sprite");
    std::vector<SceneObject*> hits;
    vec2 asked{-1, -1};
    // Both locals are captured by reference, so assigning hits later changes what the next query
    // sees.
    InterfaceHitTest::SetProvider([&](vec2 p) {
        asked = p;
        return hits;
    });
    Input::SetPointerPosition({40, 50});
    EXPECT_FALSE(TouchHelper::IsPointerOverUIObject());
    EXPECT_EQ(asked, vec2(40, 50));
    hits = {worldSprite};
    EXPECT_FALSE(TouchHelper::IsPointerOverUIObject());
    // The widget lies second here and still counts: this query searches the whole hit list, unlike
    // the touch query in the next test.
    hits = {worldSprite, widget};
    EXPECT_TRUE(TouchHelper::IsPointerOverUIObject());
}

TEST_F(TouchHelperTest, TouchOverAPanelLooksOnlyAtTheTopmostWidget) {
    SceneObject* panel = scene.CreateObject("Panel");
    SceneObject* row = panel->CreateChild("Row");
    SceneObject* icon = row->CreateChild("Icon");
    SceneObject* label = panel->CreateChild("Label");
    SceneObject* other = scene.CreateObject("OtherPanel");

    std::vector<SceneObject*> children;
    TouchHelper::GetAllChildrenOfObject(*panel, children);
    // Descendants come before their parent (icon before row), siblings keep their order, and the
    // panel itself is not listed.
    EXPECT_EQ(children, (std::vector<SceneObject*>{icon, row, label}));

    std::vector<SceneObject*> hits;
    vec2 asked{-1, -1};
    InterfaceHitTest::SetProvider([&](vec2 p) {
        asked = p;
        return hits;
    });
    const Touch touch{0, {70, 80}, {0, 0}, TouchPhase::Began};
    struct Case {
        std::vector<SceneObject*> hits;
        bool over;
    };
    // Only the first hit decides. The panel itself counts as well as its descendants, but with
    // another panel on top of it the answer is false.
    const Case cases[] = {
        {{}, false}, {{panel}, true}, {{icon, row, panel}, true}, {{label}, true}, {{other, panel}, false},
    };
    for (const Case& c : cases) {
        hits = c.hits;
        EXPECT_EQ(TouchHelper::IsTouchOverUIObjectOrItsChildren(*panel, touch), c.over) << c.hits.size();
    }
    EXPECT_EQ(asked, vec2(70, 80));
}

}  // namespace
