/*
 * Closes two panels through LevelPanelBase::Close and runs one frame. The object without a
 * controller is destroyed, while the one with a WaitingPanel is handed to its override, which only
 * deactivates it.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/core/LevelPanelBase.h"

using namespace oatvale;

namespace {

// A panel that holds its close back, as the real one does while its advertisement is up.
class WaitingPanel : public LevelPanelBase {
public:
    int asked = 0;

protected:
    void CloseOrWaitForAd() override {
        ++asked;
        GetObject()->SetActive(false);
    }
};

TEST(LevelPanelBaseTest, ClosingLeavesItToThePanelAndDestroysOneWithoutAController) {
    engine::Engine engine;
    // A Ref reads as null once its object is destroyed, where a raw pointer would dangle.
    engine::Ref<engine::SceneObject> plain = engine.GetScene().CreateObject("Plain");
    engine::SceneObject* waiting = engine.GetScene().CreateObject("Waiting");
    auto* controller = waiting->AddComponent<WaitingPanel>();

    LevelPanelBase::Close(*plain);
    LevelPanelBase::Close(*waiting);
    engine.RunFrame(0.01f);

    EXPECT_FALSE(plain);
    EXPECT_EQ(controller->asked, 1);
    EXPECT_FALSE(waiting->ActiveSelf());
}

}  // namespace
