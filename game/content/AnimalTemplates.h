#pragma once
#include "game/core/StationType.h"

namespace engine {
class Template;
}

namespace oatvale {

class FarmController;

// The animals of the farms and the farms' scene values. An animal template ("Chicken", "Cow")
// is a root on the layer "Animal" with its collision volume, an AnimalController, the animation
// parameters with the eating pose, and the model as child "Model".
class AnimalTemplates {
public:
    static constexpr const char* kChicken = "Chicken";
    static constexpr const char* kCow = "Cow";

    static void Register();
    // The animal of a farm kind; none for the kinds without animals (pigs, sheep).
    static const engine::Template* AnimalOf(StationType stationType);
    // The scene values of a farm of that kind: kind, animal, capacity, spawn area, destroyed look.
    static void SetUpFarm(FarmController& farm, StationType stationType);
};

}  // namespace oatvale
