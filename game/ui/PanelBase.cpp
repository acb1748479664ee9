/*
 * Checks each frame whether the one finger on screen is over a widget other than this panel, and
 * if so closes the panel.
 */
#include "game/ui/PanelBase.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/InterfaceHitTest.h"
#include "game/camera/TouchHelper.h"

namespace oatvale {

void PanelBase::Update() {
    // ChildBeginUpdate is asked only when there is exactly one touch, so an override can't count
    // on running every frame.
    if (engine::Input::TouchCount() != 1 || !ChildBeginUpdate()) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    if (!TouchHelper::IsPointerOverUIObject()) {
        ChildEndUpdate();
        return;
    }
    // Only the panel's own object counts: its children are elsewhere.
    const auto hits = engine::InterfaceHitTest::HitAll(touch.position);
    if (std::find(hits.begin(), hits.end(), GetObject()) != hits.end()) return;
    HideAndReset();
}

}  // namespace oatvale
