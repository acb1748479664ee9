#pragma once

namespace oatvale {

class AnimalModels {
public:
    static void Register();
};

}  // namespace oatvale
