#pragma once
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Input.h"
#include "engine/Ref.h"
#include "game/catalogue/ProducibleItem.h"
#include "game/core/ProducibleItemType.h"
#include "game/grid/SavableProduction.h"
#include "game/save/ProducibleState.h"

namespace engine {
class SceneObject;
}

namespace oatvale {

class OnProducibleCollectedEvent;

// One running production (a crop, a fruit, an egg, one queued cooking) with its record. Advances
// the record every frame, decides the ready moment, routes the first touch to the ready or
// not-ready handler of the kind, and credits the inventory and the player on collection.
class ProducibleBase : public SavableProduction {
public:
    std::shared_ptr<oatvale::ProducibleState> SaveState(bool fromApplicationPause) override;
    nlohmann::json DumpProduction() const override;
    // Makes the given record the current one; call before the first tick so start keeps it.
    void LoadProducible(std::shared_ptr<oatvale::ProducibleState> producibleState);
    // Improvement fraction (0 unimproved); the ready threshold moves at the next tick.
    void UpdateTimeToProduceReducedMultiplier(float multiplier);
    // Closes the time-left panel if one is shown.
    void OnBattleStart();
    // The catalogue time shortened by the improvement fraction.
    float TimeToProduce() const;
    float TimeToProduceReducedMultiplier() const { return timeToProduceReducedMultiplier; }

    const std::shared_ptr<oatvale::ProducibleState>& GetProducibleState() const { return producibleState; }

    // Must be set by the owner (or by LoadProducible) before the first tick.
    std::optional<ProducibleItemType> ProducibleType;

    // Raised on collection by a bed's production; unset for the other kinds.
    const std::shared_ptr<oatvale::OnProducibleCollectedEvent>& GetOnProducibleCollectedEvent() const {
        return onProducibleCollectedEvent;
    }
    void SetOnProducibleCollectedEvent(std::shared_ptr<oatvale::OnProducibleCollectedEvent> event) {
        onProducibleCollectedEvent = std::move(event);
    }

    engine::SceneObject* ProducibleTimeLeftPanel() const { return producibleTimeLeftPanel.Get(); }

    // The building of this producible was destroyed in a battle.
    virtual void OnStationDestroyed() = 0;

protected:
    // What each production kind fills in; StartProduction and the frame tick call them.
    // Sets producibleItem from the catalogue for ProducibleType.
    virtual void ChildOnBeginStart() = 0;
    // The record exists.
    virtual void ChildOnEndStart() {}
    virtual void OnTouchWhenReady(const engine::Touch& touch) = 0;
    virtual void OnTouchWhenNotReady(const engine::Touch& touch) = 0;
    // Per-frame work while no ready-touch is handled and no battle runs.
    virtual void ChildUpdate() = 0;
    // fromStart: a loaded record was ready already; false: it became ready in a frame tick.
    virtual void OnReady(bool fromStart) = 0;

    void Start() override;
    void Update() override;

    // Credits the ready item, then ResetState.
    void OnProducibleCollected(bool startAgain, bool destroyObject);
    // Drops the record; restarts at once, or removes the whole object or only this component.
    void ResetState(bool startAgain, bool destroyObject);
    void DestroyTimeLeftPanel();

    int IncreaseOnCollect = 0;
    ProducibleItem producibleItem;
    engine::Ref<engine::SceneObject> producibleTimeLeftPanel;
    float timeToProduceReducedMultiplier = 0;

private:
    void StartProduction();
    void SetTimeToProduce(float value) { timeToProduce = value; }
    bool BattleIsInProgress();

    float timeToProduce = 0;
    bool productionStarted = false;
    std::shared_ptr<oatvale::ProducibleState> producibleState;
    std::shared_ptr<oatvale::OnProducibleCollectedEvent> onProducibleCollectedEvent;
};

}  // namespace oatvale
