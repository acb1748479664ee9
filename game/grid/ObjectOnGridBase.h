#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "game/core/FarmBehaviour.h"
#include "game/core/ProducibleItemType.h"

namespace oatvale {

class DragAndDropComponent;
class SavableProduction;
struct ProducibleState;

// Base of every building controller. Its frame tick gates the building's own per-frame work:
// nothing runs during a battle, nor in edit mode when the template sets ignoreIsInEditMode.
class ObjectOnGridBase : public FarmBehaviour {
public:
    // What each building kind fills in. The building's own per-frame work, gated by Update.
    virtual void OnChildUpdate() = 0;
    // One saved production record (absent entries are passed as null) handed over at load.
    virtual void LoadProducible(std::shared_ptr<ProducibleState> producibleState) = 0;
    virtual void OnDestroyed() = 0;
    virtual void OnBattleEnd() = 0;
    virtual void OnBattleStart() = 0;
    // Whether a saved record of this kind can run here; the time away is credited only then, so a
    // record the building cannot make is kept exactly as it was saved.
    virtual bool CanProduce(ProducibleItemType /*type*/) const { return true; }
    // Records the building keeps without running them (kinds that make nothing hold what a save
    // gave them and write it back); null when its productions are its own components.
    virtual const std::vector<std::shared_ptr<ProducibleState>>* HeldProducibleStates() const { return nullptr; }
    // Productions saved in an order of their own (a generator's queue); none when they are simply
    // the building's production components.
    virtual std::optional<std::vector<SavableProduction*>> OrderedProductions() const { return std::nullopt; }
    // The building was just bought: put down for the first time and paid for.
    virtual void OnBought() {}

    // The drag-and-drop component on the same building (holds its Draggable record).
    DragAndDropComponent& GetDragAndDropComponent() const;

    bool IgnoreIsInEditMode() const { return ignoreIsInEditMode; }
    // Template setting.
    void SetIgnoreIsInEditMode(bool value) { ignoreIsInEditMode = value; }

protected:
    void Update() final;
    // CombatManager's BattleInProgress.
    bool BattleIsInProgress();

    bool ignoreIsInEditMode = false;
};

}  // namespace oatvale
