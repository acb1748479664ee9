#pragma once
#include "game/combat/Attackable.h"

namespace oatvale {

// A fence that slimes can batter; it only stays dead when its health runs out.
// Kept for fences round the farm; nothing in play places one yet.
class Fence : public Attackable {
protected:
    void ChildOnAttacked(float damage) override;
};

}  // namespace oatvale
