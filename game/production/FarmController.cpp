/*
 * Keeps a farm's animals: places new ones, opens the farm's panels on a tap, and carries level
 * changes and battles to the animals. Bought and loaded animals both go through AddAnimal, which
 * records them in animalsAtTheStation; that list keeps new spots apart and passes on a new level.
 * A destroyed farm switches its active animals off and holds them in removedAnimals until
 * OnBattleEnd switches them on again. defaultMaterial holds the farm's look for the same span, and
 * its being set marks the farm as already hit.
 */
#include "game/production/FarmController.h"

#include <fmt/format.h>

#include <limits>
#include <stdexcept>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/render/MeshRenderer.h"
#include "game/catalogue/Layers.h"
#include "game/core/BuildingPanels.h"
#include "game/core/LevelPanelBase.h"
#include "game/grid/DragAndDropComponent.h"
#include "game/grid/GridManager.h"
#include "game/production/AnimalController.h"
#include "game/production/AnimalProducibleController.h"
#include "game/production/OnAddAnimalButtonClickedEvent.h"
#include "game/production/OnItemLevelIncreasedEvent.h"
#include "game/production/ProducibleImprovement.h"
#include "game/production/ProducibleTouch.h"
#include "game/save/Draggable.h"

namespace oatvale {

FarmController::FarmController()
    : onAddAnimalButtonClickedEvent(std::make_shared<OnAddAnimalButtonClickedEvent>()),
      onItemLevelIncreasedEvent(std::make_shared<OnItemLevelIncreasedEvent>()) {}

FarmController::~FarmController() = default;

void FarmController::Awake() {
    onAddAnimalButtonClickedEvent->AddListener([this] { OnAddAnimalButtonClicked(); });
    onItemLevelIncreasedEvent->AddListener(
        [this](const std::shared_ptr<Draggable>& draggable) { OnItemLevelIncreased(draggable); });
}

float FarmController::TimeReduction() const {
    const Draggable& draggable = *GetDragAndDropComponent().GetDraggable();
    return ProducibleImprovement::TimeReduction(draggable, draggable.Level);
}

// Leaves out the animals that OnDestroyed has switched off, unlike animalsAtTheStation, which
// keeps them.
std::vector<AnimalController*> FarmController::ActiveAnimals() const {
    return GetObject()->GetScene().ActiveComponentsUnder<AnimalController>(*GetObject());
}

// ---- Animals -------------------------------------------------------------------------------------

engine::vec3 FarmController::DrawnCentre() const {
    // Joins the bounds of the children tagged as building parts, so that children without the tag
    // do not shift the centre.
    std::optional<engine::Bounds> drawn;
    for (const auto& child : GetObject()->Children()) {
        if (child->Tag() != GridManager::kBuildingPartTag) continue;
        for (const auto* renderer : child->GetComponentsInChildren<engine::MeshRenderer>())
            if (auto b = renderer->WorldBounds()) {
                if (drawn) drawn->Encapsulate(*b);
                else drawn = b;
            }
    }
    // Without a drawn part the whole object's bounds serve, and failing those its position.
    if (!drawn) drawn = GetObject()->WorldBounds();
    return drawn ? drawn->center : GetTransform().Position();
}

engine::vec3 FarmController::DrawAnimalSpot() const {
    const engine::vec3 centre = DrawnCentre();
    // Spots lie at the farm's own height, not at that of the drawn centre.
    const float height = GetTransform().Position().y;
    // The draw repeats until the spot keeps its distance from every animal there; should the scene
    // values leave no room, the spot farthest from its nearest neighbour is taken after the cap.
    engine::vec3 best = centre;
    // Lower than any real distance, so the first rejected draw becomes the best so far.
    float bestNearest = -1;
    for (int draw = 0; draw < kMaxSpotDraws; ++draw) {
        // The point lies on a sphere and is then flattened, so its horizontal distance from the
        // centre runs from 0 to the full radius. With a radius of 5, the direction (0.6, 0.8, 0)
        // gives the offset (3, 4, 0), which is a spot 3 from the centre once the height is
        // replaced.
        engine::vec3 spot = centre + engine::Random::OnUnitSphere() * animalSpawnRadius;
        spot.y = height;
        // With no animals there it stays at the maximum, so the first draw is accepted.
        float nearest = std::numeric_limits<float>::max();
        for (const auto& animal : animalsAtTheStation)
            if (const engine::SceneObject* a = animal.Get())
                nearest = std::min(nearest, glm::distance(a->GetTransform().Position(), spot));
        if (nearest >= distanceBetweenAnimals) return spot;
        if (nearest > bestNearest) {
            bestNearest = nearest;
            best = spot;
        }
    }
    engine::Log::Error(fmt::format(
        "{0}: no spot {1} away from every animal within {2} after {3} draws; the farm's values leave no room for "
        "{4} animals",
        GetObject()->Name(), distanceBetweenAnimals, animalSpawnRadius, kMaxSpotDraws, maxNumberOfAnimals));
    return best;
}

AnimalController* FarmController::AddAnimal() {
    // Tested before the count goes up, so a farm without a template keeps its count when this
    // throws. The limit is not tested here; OnAddAnimalButtonClicked does that before it calls.
    if (!animalTemplate) throw std::runtime_error(fmt::format("{0} has no animal template", GetObject()->Name()));
    ++currentNumberOfAnimals;
    // Drawn before the animal is made and listed, so the animal is not measured against itself.
    const engine::vec3 spot = DrawAnimalSpot();
    const int r = engine::Random::Range(0, 100);
    // Each step is 3.6 degrees, so 25 turns the animal to 90 degrees and 50 to 180.
    const engine::quat facing = engine::FromEuler({0, static_cast<float>(r) * 3.6f, 0});
    engine::SceneObject* animal = engine::Instantiate(*animalTemplate, spot, facing, GetObject());
    animalsAtTheStation.emplace_back(animal);
    return animal->GetComponent<AnimalController>();
}

void FarmController::ShowBuyAnimalsPanel() {
    // A fresh panel replaces the one whose add button was pressed, so only one shows the count.
    if (engine::SceneObject* old = buyAnimalsPanel.Get()) engine::Destroy(old);
    buyAnimalsPanel = GetBuildingPanels().ShowBuyAnimalsPanel(stationType, *GetObject(), currentNumberOfAnimals,
                                                              maxNumberOfAnimals, onAddAnimalButtonClickedEvent);
}

void FarmController::OnAddAnimalButtonClicked() {
    // With a limit of 6, a count of 5 passes and becomes 6, while a count of 6 is refused.
    if (currentNumberOfAnimals + 1 > maxNumberOfAnimals) return;
    AddAnimal();
    NotifyFarmChanged();
    // Comes after AddAnimal so that the new panel shows the raised count.
    ShowBuyAnimalsPanel();
}

// ---- Taps ----------------------------------------------------------------------------------------

void FarmController::OnChildUpdate() {
    // A frame with two or more touches is dropped before the tap helper sees it.
    if (engine::Input::TouchCount() != 1) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    if (!touchHelper.IsTap(touch) || ProducibleTouch::IsPointerOverUIObject()) return;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(touch.position);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity, engine::LayerMask::GetMask({Layers::Draggable})))
        return;
    // The animals are on a layer of their own, so this ray meets only buildings; a tap on an animal
    // meets the pen under it.
    if (hit.object != GetObject()) return;
    // A farm being moved opens nothing, like the other buildings.
    if (GetDragAndDropComponent().DraggingInProgress()) return;
    engine::RaycastHit animalHit;
    // A tap that also meets an animal is left to the animal, whose production, if one is running,
    // shows its remaining time; the buy panel then does not open. The level panel opens in both
    // cases.
    if (!engine::Physics::Raycast(ray, animalHit, engine::Physics::kInfinity, engine::LayerMask::GetMask({Layers::Animal})))
        ShowBuyAnimalsPanel();
    levelPanel = GetBuildingPanels().ShowLevelPanel(GetDragAndDropComponent().GetDraggable(), onItemLevelIncreasedEvent);
}

// ---- Saved state, level ----------------------------------------------------------------------------

std::optional<ProducibleItemType> FarmController::AnimalProductOf(StationType station) {
    switch (station) {
        case StationType::ChickenFarm: return ProducibleItemType::Egg;
        case StationType::CowFarm: return ProducibleItemType::Milk;
        default: return std::nullopt;
    }
}

// An empty optional equals no type, so a station that is neither of the two farms produces nothing
// here.
bool FarmController::CanProduce(ProducibleItemType type) const { return AnimalProductOf(stationType) == type; }

void FarmController::LoadProducible(std::shared_ptr<ProducibleState> producibleState) {
    // AddAnimal would throw without a template, so the record is put in heldStates instead, null
    // records included.
    if (!animalTemplate) {
        heldStates.push_back(std::move(producibleState));
        return;
    }
    AnimalController* animal = AddAnimal();
    // A null record has still added an animal, one with no production to restore.
    if (producibleState && animal) animal->LoadProducible(std::move(producibleState));
}

void FarmController::OnItemLevelIncreased(const std::shared_ptr<Draggable>& draggable) {
    const Draggable& own = *GetDragAndDropComponent().GetDraggable();
    ProducibleImprovement::CheckSameBuilding(draggable, own);
    const float reduction = ProducibleImprovement::TimeReduction(own, draggable->Level);
    // Goes through the full list and not ActiveAnimals, so animals that are switched off are
    // reached too. Those without a production are passed over.
    for (const auto& animal : animalsAtTheStation)
        if (const engine::SceneObject* a = animal.Get())
            if (auto* controller = a->GetComponent<AnimalController>())
                if (AnimalProducibleController* producible = controller->GetProducible())
                    producible->UpdateTimeToProduceReducedMultiplier(reduction);
}

// ---- Battles -------------------------------------------------------------------------------------

engine::MeshRenderer* FarmController::FarmRenderer() const {
    // A renderer on the farm itself comes first. Otherwise only children tagged as building parts
    // are searched, so the material of an untagged child is not swapped.
    if (auto* own = GetObject()->GetComponent<engine::MeshRenderer>()) return own;
    for (const auto& child : GetObject()->Children())
        if (child->Tag() == GridManager::kBuildingPartTag)
            if (auto* renderer = child->GetComponentInChildren<engine::MeshRenderer>()) return renderer;
    return nullptr;
}

void FarmController::OnDestroyed() {
    if (engine::MeshRenderer* renderer = FarmRenderer(); renderer && renderer->material) {
        // A second hit in the same battle must not take the destroyed look for the farm's own.
        if (!defaultMaterial) {
            // A copy, because the fading branch below changes the renderer's material in place; a
            // second pointer to it would show the faded colour as well.
            defaultMaterial = std::make_shared<engine::Material>(*renderer->material);
            if (destroyedMaterial) {
                renderer->material = destroyedMaterial;
            } else {
                engine::Color color = renderer->material->BaseColor();
                color.a = 0.2f;
                renderer->material->SetColor(engine::Material::kColor, color);
            }
        }
    }
    // The list is a separate vector, so switching animals off does not disturb the loop. On a
    // second hit they are no longer active, so none is added to removedAnimals twice.
    for (AnimalController* animal : ActiveAnimals()) {
        animal->OnFarmDestroyed();
        removedAnimals.emplace_back(animal->GetObject());
        animal->GetObject()->SetActive(false);
    }
}

void FarmController::OnBattleEnd() {
    if (defaultMaterial) {
        if (engine::MeshRenderer* renderer = FarmRenderer()) renderer->material = defaultMaterial;
        // Cleared so that the first hit of the next battle notes the look afresh.
        defaultMaterial.reset();
    }
    // The animals are switched on before the last loop, as ActiveAnimals would otherwise miss them
    // and they would not be told that the battle is over.
    for (const auto& removed : removedAnimals)
        if (engine::SceneObject* animal = removed.Get()) animal->SetActive(true);
    removedAnimals.clear();
    for (AnimalController* animal : ActiveAnimals()) animal->OnBattleEnd();
}

void FarmController::OnBattleStart() {
    for (AnimalController* animal : ActiveAnimals()) animal->OnBattleStart();
    if (engine::SceneObject* panel = buyAnimalsPanel.Get()) engine::Destroy(panel);
    if (engine::SceneObject* panel = levelPanel.Get()) LevelPanelBase::Close(*panel);
}

}  // namespace oatvale
