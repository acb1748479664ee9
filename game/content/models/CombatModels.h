#pragma once

namespace oatvale {

class CombatModels {
public:
    // The turret's picture for the builder's card, in the sprite library.
    static constexpr const char* kTurretIcon = "Icon_Turret";

    static void Register();
};

}  // namespace oatvale
