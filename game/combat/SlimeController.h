#pragma once
#include "game/combat/Enemy.h"

namespace oatvale {

// The enemy of this game: a slime that hops to the nearest building and batters it.
class SlimeController : public Enemy {
protected:
    void ChildOnUpdate() override {}
    void ChildOnAttacked(float damage) override;
};

}  // namespace oatvale
