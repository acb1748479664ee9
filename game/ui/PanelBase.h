#pragma once
#include "game/core/FarmBehaviour.h"

namespace oatvale {

// A panel that closes itself when the single finger is on some other widget.
// Kept for panels that close on a touch elsewhere; no panel derives from it yet.
class PanelBase : public FarmBehaviour {
public:
    // False skips the dismissal check for this frame.
    virtual bool ChildBeginUpdate() { return true; }
    // The single touch is not over any widget.
    virtual void ChildEndUpdate() {}
    virtual void HideAndReset() = 0;

protected:
    void Update() override;
};

}  // namespace oatvale
