#pragma once
#include "engine/Ref.h"
#include "game/camera/TouchHelper.h"
#include "game/production/ProducibleBase.h"

namespace oatvale {

class AnimalController;

// An egg or a bottle of milk from a fed animal, on the animal's own scene object. When ready a
// bubble floats above the animal; only a tap on the bubble collects it, and the animal goes back
// to sleep.
class AnimalProducibleController : public ProducibleBase {
public:
    // The ready bubble's height above the animal.
    static constexpr float kReadyPanelOffset = 5;

    void OnStationDestroyed() override;

    engine::SceneObject* ProducibleReadyPanel() const { return producibleReadyPanel.Get(); }

protected:
    void ChildOnBeginStart() override;
    void OnTouchWhenReady(const engine::Touch& touch) override;
    void OnTouchWhenNotReady(const engine::Touch& touch) override;
    void ChildUpdate() override {}
    void OnReady(bool fromStart) override;

private:
    void DestroyReadyPanel();
    AnimalController* Animal() const;

    engine::Ref<engine::SceneObject> producibleReadyPanel;
    TouchHelper touchHelper;
};

}  // namespace oatvale
