#pragma once
#include "engine/Ref.h"
#include "game/camera/TouchHelper.h"
#include "game/production/ProducibleBase.h"

namespace oatvale {

// A tree's fruit, over and over: when ripe a ready panel floats above the tree, and a tap on the
// tree or the panel collects it and starts the next fruit at once.
class TreeProducibleController : public ProducibleBase {
public:
    void OnStationDestroyed() override;

    engine::SceneObject* ProducibleReadyPanel() const { return producibleReadyPanel.Get(); }

protected:
    void ChildOnBeginStart() override;
    void OnTouchWhenReady(const engine::Touch& touch) override;
    void OnTouchWhenNotReady(const engine::Touch& touch) override;
    void ChildUpdate() override {}
    void OnReady(bool fromStart) override;

private:
    void CollectItem();
    void DestroyReadyPanel();
    // The object the tap ray hits first, or none.
    engine::SceneObject* TapHit(const engine::Touch& touch);

    engine::Ref<engine::SceneObject> producibleReadyPanel;
    TouchHelper touchHelper;
};

}  // namespace oatvale
