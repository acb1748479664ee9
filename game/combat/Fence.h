#pragma once
#include "game/combat/Attackable.h"

namespace oatvale {

// A fence that slimes can batter; it only stays dead when its health runs out.
class Fence : public Attackable {
protected:
    void ChildOnAttacked(float damage) override;
};

}  // namespace oatvale
