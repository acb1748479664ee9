/*
 * Logs a debug line when a fence is hit, ignoring the amount.
 */
#include "game/combat/Fence.h"

#include "engine/Log.h"

namespace oatvale {

void Fence::ChildOnAttacked(float /*damage*/) { engine::Log::Debug("Fence attacked"); }

}  // namespace oatvale
