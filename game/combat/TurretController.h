#pragma once
#include "game/grid/RecordKeepingController.h"

namespace oatvale {

// A turret that shoots enemies in range.
// Placeholder until the building kind's own behaviour is built: placing, moving and saving work,
// and records a save gave it are kept.
class TurretController : public RecordKeepingController {};

}  // namespace oatvale
