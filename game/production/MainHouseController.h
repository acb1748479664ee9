#pragma once
#include "game/grid/RecordKeepingController.h"

namespace oatvale {

// The main house every farm starts with.
// Placeholder until the building kind's own behaviour is built: placing, moving and saving work,
// and records a save gave it are kept.
class MainHouseController : public RecordKeepingController {};

}  // namespace oatvale
