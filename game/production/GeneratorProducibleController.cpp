/*
 * Runs one cooking as a child object of its generator. Start looks up the catalogue item, settles
 * whether the cooking waits and reports it to the generator; the base class then counts the time
 * and calls OnReady, which goes on to the same generator. Until the first tick there may be no
 * record, and OnStartWaiting stands in for it.
 */
#include "game/production/GeneratorProducibleController.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/production/GeneratorController.h"

namespace oatvale {

bool GeneratorProducibleController::IsProducing() const {
    if (const auto& state = GetProducibleState()) return !state->IsWaiting && !state->IsReady;
    // No record yet: a new cooking set to false counts as producing; true or unset does not.
    return OnStartWaiting.has_value() && !*OnStartWaiting;
}

bool GeneratorProducibleController::IsWaiting() const {
    const auto& state = GetProducibleState();
    return state && state->IsWaiting && !state->IsReady;
}

bool GeneratorProducibleController::IsReady() const {
    const auto& state = GetProducibleState();
    return state && state->IsReady;
}

void GeneratorProducibleController::StopWaiting() {
    // The first tick copies OnStartWaiting into the record; it must not put the wait back.
    if (OnStartWaiting) OnStartWaiting = false;
    if (const auto& state = GetProducibleState()) state->IsWaiting = false;
}

// No restart, and the whole scene object goes; throws if the cooking is not ready.
void GeneratorProducibleController::Collect() { OnProducibleCollected(false, true); }

GeneratorController* GeneratorProducibleController::Generator() const {
    const engine::SceneObject* parent = GetObject()->Parent();
    return parent ? parent->GetComponent<GeneratorController>() : nullptr;
}

void GeneratorProducibleController::ChildOnBeginStart() {
    producibleItem = GetProducibleItemsManager().GetProducibleItem(*ProducibleType);
}

void GeneratorProducibleController::ChildOnEndStart() {
    // A restored cooking has no OnStartWaiting, so its saved flag stands. Settled before
    // SendState, so the generator is told the final state.
    if (OnStartWaiting) GetProducibleState()->IsWaiting = *OnStartWaiting;
    if (GeneratorController* generator = Generator()) generator->SendState(this);
}

void GeneratorProducibleController::OnReady(bool fromStart) {
    if (GeneratorController* generator = Generator()) generator->OnProducibleReady(*GetProducibleState(), fromStart);
}

void GeneratorProducibleController::OnStationDestroyed() { engine::Destroy(GetObject()); }

}  // namespace oatvale
