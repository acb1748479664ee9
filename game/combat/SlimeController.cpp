/*
 * Logs a debug line when a slime is hit, ignoring the amount.
 */
#include "game/combat/SlimeController.h"

#include "engine/Log.h"

namespace oatvale {

void SlimeController::ChildOnAttacked(float /*damage*/) { engine::Log::Debug("Enemy attacked"); }

}  // namespace oatvale
