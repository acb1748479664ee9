#pragma once
#include <memory>

#include "game/grid/ObjectOnGridBase.h"

namespace oatvale {

// A turret that shoots enemies in range.
// Placeholder until the building kind's own behaviour is built: placing, moving and saving work.
class TurretController : public ObjectOnGridBase {
public:
    void OnChildUpdate() override {}
    void LoadProducible(std::shared_ptr<ProducibleState> /*producibleState*/) override {}
    void OnDestroyed() override {}
    void OnBattleEnd() override {}
    void OnBattleStart() override {}
};

}  // namespace oatvale
