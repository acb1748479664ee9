/*
 * Appends saved records to heldStates in load order, null entries included.
 */
#include "game/grid/RecordKeepingController.h"

namespace oatvale {

void RecordKeepingController::LoadProducible(std::shared_ptr<ProducibleState> producibleState) {
    heldStates.push_back(std::move(producibleState));
}

}  // namespace oatvale
