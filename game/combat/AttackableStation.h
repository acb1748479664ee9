#pragma once
#include "game/combat/Attackable.h"

namespace oatvale {

// The attackable part of a placed building. Hits need no reaction of their own: the building hears
// of its death through its ObjectOnGridBase.
class AttackableStation : public Attackable {
protected:
    void ChildOnAttacked(float /*damage*/) override {}
};

}  // namespace oatvale
