#pragma once
#include <vector>

#include "engine/Ref.h"
#include "engine/Template.h"
#include "game/camera/TouchHelper.h"
#include "game/production/ProducibleBase.h"

namespace oatvale {

// A crop growing on a bed: shows its growth stages one by one, then the ripe crop, which a tap
// collects. The bed adds it to its own scene object while a crop is planted.
class BedProducibleController : public ProducibleBase {
public:
    // True for the bed's own scene object and for the crop model shown now.
    bool IsThisObjectOrCurrentModel(const engine::SceneObject* objectToCompare) const;

    void OnStationDestroyed() override;

    // Read access for the bed, the state dump and tests.
    engine::SceneObject* CurrentModel() const { return currentModel.Get(); }
    int CurrentModelCount() const { return currentModelCount; }
    float TimeBetweenModels() const { return timeBetweenModels; }

protected:
    void ChildOnBeginStart() override;
    void ChildOnEndStart() override;
    void OnTouchWhenReady(const engine::Touch& touch) override;
    void OnTouchWhenNotReady(const engine::Touch& touch) override;
    void ChildUpdate() override;
    void OnReady(bool fromStart) override;

private:
    // A template missing from the library still counts as a stage, so the spacing holds.
    void SpawnModel(const engine::Template* modelTemplate);
    void CollectReadyItemsAndReset();
    bool TapHitsBedOrCrop(const engine::Touch& touch);

    float timeBetweenModels = 0;
    engine::Ref<engine::SceneObject> currentModel;
    int currentModelCount = 0;
    std::vector<const engine::Template*> growingTemplates;
    const engine::Template* readyTemplate = nullptr;
    TouchHelper touchHelper;
};

}  // namespace oatvale
