/*
 * Carries one production from start to collection. StartProduction has the kind fill in its
 * catalogue item, checks the time and makes a record unless a loaded one is there. Update adds
 * frame time to that record until it reaches TimeToProduce and passes single touches to the kind's
 * handlers. OnProducibleCollected credits a ready item and hands over to ResetState, which drops
 * the record and then restarts or removes the production. ProducibleType must be set before Start
 * runs.
 */
#include "game/production/ProducibleBase.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Uuid.h"
#include "engine/audio/Audio.h"
#include "game/core/BattleClock.h"
#include "game/core/BuildingPanels.h"
#include "game/core/GameSession.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/PlayerManager.h"
#include "game/production/OnProducibleCollectedEvent.h"
#include "game/production/ProducibleTouch.h"
#include "game/services/notifications/NotificationManager.h"

namespace oatvale {

// Hands out the live record, not a copy, or null when there is none.
std::shared_ptr<ProducibleState> ProducibleBase::SaveState(bool fromApplicationPause) {
    if (fromApplicationPause) NotificationManager::RequestNotificationForProducibleReady(*this);
    return producibleState;
}

// A null record leaves ProducibleType as the owner set it, and StartProduction then makes a new
// record.
void ProducibleBase::LoadProducible(std::shared_ptr<oatvale::ProducibleState> state) {
    producibleState = std::move(state);
    if (producibleState) ProducibleType = producibleState->Type;
}

// Time already grown is not scaled: at 80 of 100 seconds, a multiplier of 0.25 moves the threshold
// to 75, so the next tick finds the item ready.
void ProducibleBase::UpdateTimeToProduceReducedMultiplier(float multiplier) {
    timeToProduceReducedMultiplier = multiplier;
}

void ProducibleBase::OnBattleStart() { DestroyTimeLeftPanel(); }

float ProducibleBase::TimeToProduce() const { return timeToProduce - timeToProduce * timeToProduceReducedMultiplier; }

void ProducibleBase::DestroyTimeLeftPanel() {
    if (engine::SceneObject* panel = producibleTimeLeftPanel.Get()) engine::Destroy(panel);
    producibleTimeLeftPanel.Reset();
}

bool ProducibleBase::BattleIsInProgress() { return GetBattleClock().BattleInProgress(); }

void ProducibleBase::Start() { StartProduction(); }

void ProducibleBase::StartProduction() {
    // Cleared first so that a throw further down leaves Update idle instead of advancing a record
    // without a valid time.
    productionStarted = false;
    // Without a kind there is nothing to look up; the check below reports it.
    if (ProducibleType) {
        ChildOnBeginStart();
        SetTimeToProduce(static_cast<float>(producibleItem.TimeToProduce));
        IncreaseOnCollect = producibleItem.IncreaseOnCollection;
    }
    // A negative time (an improvement above 100 %) would be ready at once, as wrong as zero.
    if (TimeToProduce() <= 0 || !ProducibleType)
        throw std::runtime_error(fmt::format("Either TimeToProduce is null --> {0}, or ProducibleType is null -> {1}",
                                             TimeToProduce(), ProducibleType ? ToString(*ProducibleType) : ""));
    if (!producibleState) {
        producibleState = std::make_shared<oatvale::ProducibleState>(engine::Uuid::NewV4());
        producibleState->Type = *ProducibleType;
        // A crop planted, a cooking queued, an animal fed, a tree bearing again: a new record.
        NotifyFarmChanged();
    }
    productionStarted = true;
    ChildOnEndStart();
    // Update reports only the change to ready, so a record loaded as ready has to be announced
    // here.
    if (producibleState->IsReady) OnReady(true);
}

void ProducibleBase::Update() {
    // No record: the record was dropped and this component is going away. A record whose start
    // failed (a kind this building cannot make) stays as it was loaded, so it is saved unchanged.
    if (!producibleState || !productionStarted) return;
    if (producibleState->IsWaiting) return;
    producibleState->TotalTime += engine::Time::DeltaTime();
    if (producibleState->TotalTime >= TimeToProduce() && !producibleState->IsReady) {
        // OnReady still sees IsReady as false; setting the flag afterwards keeps later ticks from
        // calling it again.
        OnReady(false);
        DestroyTimeLeftPanel();
        producibleState->IsReady = true;
    }
    // Growth goes on during a battle; only the touches and ChildUpdate below are held back.
    if (BattleIsInProgress()) return;

    const bool oneTouch = engine::Input::TouchCount() == 1;
    // Edit mode blocks collecting but not the not-ready touch below. An item that became ready in
    // this very tick can already take the touch.
    if (producibleState->IsReady && oneTouch && !GetGameManager().IsInEditMode() &&
        !ProducibleTouch::IsPointerOverUIObject()) {
        OnTouchWhenReady(engine::Input::GetTouch(0));
        return;
    }
    if (oneTouch && !producibleState->IsReady && !ProducibleTouch::IsPointerOverUIObject())
        OnTouchWhenNotReady(engine::Input::GetTouch(0));
    // The touch handler may have dropped the record.
    if (producibleState) ChildUpdate();
}

void ProducibleBase::OnProducibleCollected(bool startAgain, bool destroyObject) {
    // Checked before anything is credited, so a refused collection changes neither inventory nor
    // player.
    if (!producibleState || !producibleState->IsReady)
        throw std::runtime_error(fmt::format(
            "Producible state is not ready yet, {0} - {1}",
            producibleState ? ToString(producibleState->Type) : (ProducibleType ? ToString(*ProducibleType) : ""),
            producibleState ? producibleState->TotalTime : 0.0f));
    GetInventoryManager().IncreaseNumberOfItems(ToString(producibleState->Type), IncreaseOnCollect);
    GetPlayerManager().OnProducibleCollected(producibleItem);
    engine::Audio::Play("harvest");
    if (BuildingPanels* panels = FindBuildingPanels())
        panels->ShowCollectedItem(GetTransform().Position(), producibleItem.ItemSprite, IncreaseOnCollect,
                                  producibleItem.XPForCollection);
    ResetState(startAgain, destroyObject);
}

// The flags are cleared as well as the pointer because another holder of the shared record would
// still see them. The pointer must be empty before StartProduction, which would otherwise carry on
// with the old record and its elapsed time.
void ProducibleBase::ResetState(bool startAgain, bool destroyObject) {
    DestroyTimeLeftPanel();
    if (producibleState) {
        producibleState->IsReady = false;
        producibleState->IsWaiting = false;
        producibleState.reset();
    }
    if (startAgain) {
        StartProduction();
        return;
    }
    if (destroyObject) engine::Destroy(GetObject());
    else engine::Destroy(this);
}

nlohmann::json ProducibleBase::DumpProduction() const { return DumpRecord(producibleState.get(), TimeToProduce()); }

}  // namespace oatvale
