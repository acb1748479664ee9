#pragma once
#include <memory>
#include <vector>

#include "game/grid/ObjectOnGridBase.h"

namespace oatvale {

// A building that runs no productions of its own. Whatever records a save hands it are kept as
// they are and written back at the next save, so a farm never loses data through it.
class RecordKeepingController : public ObjectOnGridBase {
public:
    void OnChildUpdate() override {}
    void LoadProducible(std::shared_ptr<ProducibleState> producibleState) override;
    void OnDestroyed() override {}
    void OnBattleEnd() override {}
    void OnBattleStart() override {}
    // Nothing runs here, so the time away is not credited either.
    bool CanProduce(ProducibleItemType /*type*/) const override { return false; }
    const std::vector<std::shared_ptr<ProducibleState>>* HeldProducibleStates() const override { return &heldStates; }

private:
    std::vector<std::shared_ptr<ProducibleState>> heldStates;
};

}  // namespace oatvale
