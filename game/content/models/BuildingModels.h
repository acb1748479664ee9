/*
 * Declares a single static call, Register, and holds no state.
 */
#pragma once

namespace oatvale {

class BuildingModels {
public:
    static void Register();
};

}  // namespace oatvale
