#pragma once

namespace oatvale {

class CombatModels {
public:
    static void Register();
};

}  // namespace oatvale
