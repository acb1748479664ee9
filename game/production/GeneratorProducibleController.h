#pragma once
#include <optional>

#include "game/production/ProducibleBase.h"

namespace oatvale {

class GeneratorController;

// One cooking queued in a generator, on a scene object of its own under the generator. It has no
// touch handling: it is collected through the generator panel's queue slot.
class GeneratorProducibleController : public ProducibleBase {
public:
    // Set by the generator's Cook before the first tick: whether the new cooking waits behind
    // one that is producing. Unset for cookings restored from a save.
    std::optional<bool> OnStartWaiting;

    // Producing: neither waiting nor ready. A cooking whose first tick is still to come counts
    // as it will start.
    bool IsProducing() const;
    bool IsWaiting() const;
    bool IsReady() const;
    // The waiting cooking's time starts to run.
    void StopWaiting();
    // Credits the result and removes the cooking's scene object.
    void Collect();

    void OnStationDestroyed() override;

protected:
    void ChildOnBeginStart() override;
    void ChildOnEndStart() override;
    void OnTouchWhenReady(const engine::Touch&) override {}
    void OnTouchWhenNotReady(const engine::Touch&) override {}
    void ChildUpdate() override {}
    void OnReady(bool fromStart) override;

private:
    GeneratorController* Generator() const;
};

}  // namespace oatvale
