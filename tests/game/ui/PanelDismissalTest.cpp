#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/InterfaceHitTest.h"
#include "engine/LayerMask.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/ui/PanelDismissal.h"

namespace oatvale {
namespace {

using engine::SceneObject;
using engine::TouchPhase;
using Check = PanelDismissal::Check;

TEST(PanelDismissalTest, ATouchBeganOutsideThePanelOrOffTheInterface) {
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    SceneObject* panel = scene.CreateObject("Panel");
    SceneObject* button = panel->CreateChild("Row")->CreateChild("Button");
    SceneObject* other = scene.CreateObject("OtherPanel");
    // Built outside the widget factory: hit, but not on the interface layer.
    SceneObject* plain = panel->CreateChild("Plain");
    for (SceneObject* o : {panel, button, other}) o->SetLayer(engine::LayerMask::kInterface);

    std::vector<SceneObject*> hits;
    // Captures hits by reference, so assigning the list in the loop is enough to change the next
    // answer.
    engine::InterfaceHitTest::SetProvider([&](engine::vec2) { return hits; });
    struct Case {
        const char* name;
        TouchPhase phase;
        std::vector<SceneObject*> hits;
        bool outside;           // Check::PointerOverInterface
        bool outsidePanelOnly;  // Check::PanelOnly
    };
    // The first hit decides: {other, panel} is outside although the panel is in the list. The
    // checks differ only for Plain, a child of the panel, so inside for PanelOnly, but off the
    // interface layer, so outside by default. Moved and Ended give false whatever is hit.
    const Case cases[] = {
        {"on the panel", TouchPhase::Began, {panel}, false, false},
        {"on a descendant", TouchPhase::Began, {button, panel}, false, false},
        {"on another panel above it", TouchPhase::Began, {other, panel}, true, true},
        {"on nothing", TouchPhase::Began, {}, true, true},
        {"on a piece off the interface layer", TouchPhase::Began, {plain}, true, false},
        {"moved off the panel", TouchPhase::Moved, {other}, false, false},
        {"ended off the panel", TouchPhase::Ended, {}, false, false},
    };
    for (const Case& c : cases) {
        hits = c.hits;
        const engine::Touch touch{0, {10, 20}, {0, 0}, c.phase};
        engine::Input::SetFrameTouches({touch});
        EXPECT_EQ(PanelDismissal::TouchBeganOutside(*panel, touch), c.outside) << c.name;
        EXPECT_EQ(PanelDismissal::TouchBeganOutside(*panel, touch, Check::PanelOnly), c.outsidePanelOnly) << c.name;
    }
    engine::Input::SetFrameTouches({});
    // The provider refers to the local hits and must not outlive it.
    engine::InterfaceHitTest::SetProvider(nullptr);
}

}  // namespace
}  // namespace oatvale
