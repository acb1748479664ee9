#include "game/content/AnimalTemplates.h"

#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/LayerMask.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/TemplateLibrary.h"
#include "game/catalogue/Layers.h"
#include "game/content/BuildingTemplates.h"
#include "game/content/AnimalAnimation.h"
#include "game/content/ModelNames.h"
#include "game/production/AnimalController.h"
#include "game/production/FarmController.h"

namespace oatvale {
namespace {

struct AnimalValues {
    const char* templateName;
    const char* model;
    ProducibleItemType product;
    float modelScale;
    // Half the drawn width: lying on its side the animal rests on the ground at this height.
    float sleepOffsetY;
    engine::vec3 volumeSize, volumeCentre;
    float headDownDegrees, pecksPerSecond;
};

// The volumes reach well above the farm's own low box, so a ray through an animal meets the
// animal before the farm, standing or lying. A chicken's is larger than the bird, a finger wide on
// screen at the default zoom, and still inside its farm's fence from any spot it is given.
const AnimalValues kChickenValues{AnimalTemplates::kChicken, models::Chicken, ProducibleItemType::Egg, 1.0f, 0.17f,
                            {0.85f, 1.05f, 0.95f}, {0, 0.52f, 0.02f}, 60, 3};
const AnimalValues kCowValues{AnimalTemplates::kCow, models::Cow, ProducibleItemType::Milk, 0.85f, 0.25f,
                        {0.6f, 1.0f, 1.25f}, {0, 0.5f, 0.1f}, 50, 1.2f};

void BuildAnimal(engine::SceneObject& root, const AnimalValues& values) {
    root.SetLayer(engine::LayerMask::NameToLayer(Layers::Animal));
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->size = values.volumeSize;
    box->center = values.volumeCentre;
    if (const engine::Template* model = engine::TemplateLibrary::Find(values.model)) {
        engine::SceneObject* child = root.CreateChild(BuildingTemplates::kModelChildName);
        child->GetTransform().SetLocalScale(engine::vec3(values.modelScale));
        model->Build(*child);
    }
    root.AddComponent<engine::Animator>();
    auto* eat = root.AddComponent<AnimalAnimation>();
    eat->headDownDegrees = values.headDownDegrees;
    eat->pecksPerSecond = values.pecksPerSecond;
    auto* animal = root.AddComponent<AnimalController>();
    animal->producibleItemType = values.product;
    animal->sleepOffsetY = values.sleepOffsetY;
}

}  // namespace

void AnimalTemplates::Register() {
    for (const AnimalValues* values : {&kChickenValues, &kCowValues})
        engine::TemplateLibrary::Add(engine::Template(values->templateName, [values](engine::SceneObject& root) {
            BuildAnimal(root, *values);
        }));
}

const engine::Template* AnimalTemplates::AnimalOf(StationType stationType) {
    switch (stationType) {
        case StationType::ChickenFarm: return engine::TemplateLibrary::Find(kChicken);
        case StationType::CowFarm: return engine::TemplateLibrary::Find(kCow);
        default: return nullptr;
    }
}

void AnimalTemplates::SetUpFarm(FarmController& farm, StationType stationType) {
    farm.stationType = stationType;
    farm.animalTemplate = AnimalOf(stationType);
    // Room to spare: filling a farm takes a few dozen draws at worst, far under the cap; cows stand
    // nearly a body length apart.
    if (!farm.animalTemplate) {
        // Pigs and sheep do not exist: nothing to add.
        farm.maxNumberOfAnimals = 0;
    } else if (stationType == StationType::CowFarm) {
        farm.maxNumberOfAnimals = 3;
        farm.animalSpawnRadius = 1.05f;
        farm.distanceBetweenAnimals = 1.0f;
    } else {
        farm.maxNumberOfAnimals = 5;
        farm.animalSpawnRadius = 1.0f;
        farm.distanceBetweenAnimals = 0.55f;
    }
    // Burnt: the farm's colours darkened to soot.
    static const engine::MaterialRef burnt = std::make_shared<engine::Material>(engine::Color{0.32f, 0.29f, 0.27f, 1});
    farm.destroyedMaterial = burnt;
}

}  // namespace oatvale
