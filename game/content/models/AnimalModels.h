#pragma once

namespace oatvale {

// The chicken and the cow, standing and lying down. A standing animal's head is the child
// kHeadChild, turning about the neck (pitch it down about x to eat).
class AnimalModels {
public:
    static constexpr const char* kHeadChild = "Head";

    static void Register();
};

}  // namespace oatvale
