#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/Material.h"
#include "game/core/FarmBehaviour.h"

namespace engine {
class SceneObject;
}

namespace oatvale {

class GeneratorController;

// Puffs of smoke or steam rising from a generator while one of its cookings is producing, so the
// farm shows at a glance which generators are at work.
class CookingSignController : public FarmBehaviour {
public:
    static constexpr const char* kSignName = "CookingSign";

    // Template values: where the puffs start (local to the generator), their colour, how many.
    engine::vec3 origin{0, 2, 0};
    engine::Color colour{0.92f, 0.92f, 0.92f, 0.85f};
    int puffs = 5;
    float period = 2.4f;  // seconds a puff takes to rise and fade
    float rise = 2.2f;    // world units

    bool Shown() const;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Puff {
        engine::Ref<engine::SceneObject> object;
        engine::MaterialRef material;
    };
    void Animate();

    engine::Ref<GeneratorController> generator;
    engine::Ref<engine::SceneObject> sign;
    std::vector<Puff> puffObjects;
    float elapsed = 0;
};

}  // namespace oatvale
