#pragma once
#include <memory>

#include "game/grid/ObjectOnGridBase.h"

namespace oatvale {

// An animal farm (chickens, cows, pigs, sheep).
// Placeholder until the building kind's own behaviour is built: placing, moving and saving work.
class FarmController : public ObjectOnGridBase {
public:
    void OnChildUpdate() override {}
    void LoadProducible(std::shared_ptr<ProducibleState> /*producibleState*/) override {}
    void OnDestroyed() override {}
    void OnBattleEnd() override {}
    void OnBattleStart() override {}
};

}  // namespace oatvale
