#include "game/content/BuildingTemplates.h"

#include <cmath>
#include <stdexcept>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/LayerMask.h"
#include "engine/SceneObject.h"
#include "engine/StateDump.h"
#include "engine/Template.h"
#include "engine/TemplateLibrary.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/catalogue/Layers.h"
#include "game/combat/Attackable.h"
#include "game/combat/TurretController.h"
#include "game/content/AnimalTemplates.h"
#include "game/content/CombatTemplates.h"
#include "game/session/GameManager.h"
#include "game/economy/ItemsToDropManager.h"
#include "game/grid/DragAndDropComponent.h"
#include "game/grid/GridManager.h"
#include "game/production/AnimalController.h"
#include "game/production/BedController.h"
#include "game/production/CookingSignController.h"
#include "game/production/FarmController.h"
#include "game/production/GeneratorController.h"
#include "game/production/MainHouseController.h"
#include "game/production/TreeController.h"
#include "game/ui/ItemToDragController.h"

namespace oatvale {
namespace {

using engine::vec3;

// Box heights only matter for picking and decoration contacts. An animal farm's box is a low pen
// floor: a ray through an animal standing inside must meet the animal first.
float BoxHeight(DraggableItemType type) {
    if (GridManager::IsAnimalFarm(type)) return BuildingTemplates::kAnimalFarmBoxHeight;
    return BuildingTemplates::FootprintCells(type) == 2 ? 1.0f : 2.0f;
}

// ---- Generators ---------------------------------------------------------------------------------

// What each generator cooks, how long its queue is, the emblem over its door (the generator's
// sprite, which greys when it is destroyed) and where its smoke or steam rises while it cooks.
struct GeneratorLook {
    GeneratorTypes kind;
    int maxQueueLength;
    const char* emblem;
    vec3 emblemPosition;
    vec3 smokeOrigin;
    engine::Color smoke;
};

GeneratorLook LookOf(DraggableItemType type) {
    constexpr engine::Color kSmoke{0.58f, 0.58f, 0.62f, 0.95f};
    constexpr engine::Color kSteam{0.96f, 0.97f, 1, 0.95f};
    switch (type) {
        case DraggableItemType::FeedGenerator:
            return {GeneratorTypes::Feed, 3, "Icon_CowFeed", {-0.5f, 1.45f, -1.05f}, {1.2f, 2.75f, 0.8f}, kSmoke};
        case DraggableItemType::Kitchen:
            return {GeneratorTypes::Kitchen, 3, "Icon_Bread", {-0.6f, 1.5f, -1.2f}, {0.9f, 3.0f, 0.8f}, kSmoke};
        case DraggableItemType::DrinksFactory:
            return {GeneratorTypes::Drink, 2, "Icon_AppleJuice", {-0.6f, 1.45f, -1.05f}, {1.1f, 2.1f, 0.9f}, kSteam};
        default:
            return {GeneratorTypes::DairyFactory, 2, "Icon_Cheese", {-0.9f, 1.45f, -1.05f}, {1.25f, 1.35f, 0.4f}, kSteam};
    }
}

void AddGenerator(engine::SceneObject& root, DraggableItemType type) {
    const GeneratorLook look = LookOf(type);
    engine::SceneObject* emblem = root.CreateChild("Emblem");
    emblem->SetTag(GridManager::kBuildingPartTag);
    emblem->GetTransform().SetLocalPosition(look.emblemPosition);
    auto* sprite = emblem->AddComponent<engine::SpriteRenderer>();
    sprite->spriteName = look.emblem;  // painted when first drawn
    sprite->size = {0.9f, 0.9f};
    // First among the children: the generator's sprite is the first one found.
    emblem->SetAsFirstSibling();

    auto* generator = root.AddComponent<GeneratorController>();
    generator->generatorType = look.kind;
    generator->maxQueueLength = look.maxQueueLength;
    auto* sign = root.AddComponent<CookingSignController>();
    sign->origin = look.smokeOrigin;
    sign->colour = look.smoke;
}

// ---- Main house -----------------------------------------------------------------------------------

// The share of every item a destroyed house costs, in percent: enough to make defending it
// matter, not so much that one lost battle empties the storage.
constexpr int kMainHouseLossPercentage = 20;

void AddMainHouse(engine::SceneObject& root) {
    // A wheat sheaf over the door marks the storehouse; it is the house's sprite, which greys
    // while the house lies destroyed.
    engine::SceneObject* sign = root.CreateChild("StorageSign");
    sign->SetTag(GridManager::kBuildingPartTag);
    sign->GetTransform().SetLocalPosition({-0.5f, 1.42f, -1.5f});
    auto* sprite = sign->AddComponent<engine::SpriteRenderer>();
    sprite->spriteName = "Icon_Wheat";
    sprite->size = {0.72f, 0.72f};
    sign->SetAsFirstSibling();
    root.AddComponent<MainHouseController>()->percentageToRemoveOnDestroy = kMainHouseLossPercentage;
}

void AddController(engine::SceneObject& root, DraggableItemType type) {
    switch (type) {
        case DraggableItemType::MainHouse: AddMainHouse(root); return;
        case DraggableItemType::Bed: root.AddComponent<BedController>(); return;
        case DraggableItemType::AppleTree: root.AddComponent<TreeController>()->treeType = ProducibleItemType::Apple; return;
        case DraggableItemType::PearTree: root.AddComponent<TreeController>()->treeType = ProducibleItemType::Pear; return;
        case DraggableItemType::ChickenFarm:
            AnimalTemplates::SetUpFarm(*root.AddComponent<FarmController>(), StationType::ChickenFarm);
            return;
        case DraggableItemType::CowFarm:
            AnimalTemplates::SetUpFarm(*root.AddComponent<FarmController>(), StationType::CowFarm);
            return;
        case DraggableItemType::PigFarm:
            AnimalTemplates::SetUpFarm(*root.AddComponent<FarmController>(), StationType::PigFarm);
            return;
        case DraggableItemType::SheepFarm:
            AnimalTemplates::SetUpFarm(*root.AddComponent<FarmController>(), StationType::SheepFarm);
            return;
        case DraggableItemType::DairyFactory:
        case DraggableItemType::FeedGenerator:
        case DraggableItemType::Kitchen:
        case DraggableItemType::DrinksFactory: AddGenerator(root, type); return;
        case DraggableItemType::Mill: root.AddComponent<GeneratorController>(); return;
        case DraggableItemType::Turret: root.AddComponent<TurretController>(); return;
    }
    throw std::runtime_error("No controller for building kind " + ToString(type));
}

// The model set names the mill's model like the others; kinds without one stand bare.
void AddModel(engine::SceneObject& root, DraggableItemType type) {
    const engine::Template* model = engine::TemplateLibrary::Find("Model_" + ToString(type));
    if (!model) return;
    engine::SceneObject* child = root.CreateChild(BuildingTemplates::kModelChildName);
    child->SetTag(GridManager::kBuildingPartTag);
    model->Build(*child);
}

void BuildBuilding(engine::SceneObject& root, DraggableItemType type) {
    root.SetLayer(engine::LayerMask::NameToLayer(Layers::Draggable));
    const float cells = static_cast<float>(BuildingTemplates::FootprintCells(type));
    const float height = BoxHeight(type);
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->size = {cells, height, cells};
    box->center = {0, height / 2, 0};
    AddModel(root, type);
    root.AddComponent<DragAndDropComponent>();
    AddController(root, type);
    CombatTemplates::AddToBuilding(root, type);
}

// The dragger scales the marker's local x and y to the footprint, so local y must lie along world
// z: the root is turned a quarter about x and the flat model turned back inside it.
void BuildMarker(engine::SceneObject& root) {
    root.GetTransform().SetLocalEulerAngles({90, 0, 0});
    engine::SceneObject* flat = root.CreateChild("Marker");
    flat->GetTransform().SetLocalEulerAngles({-90, 0, 0});
    if (const engine::Template* model = engine::TemplateLibrary::Find(BuildingTemplates::kMarkerModel)) {
        model->Build(*flat);
        return;
    }
    auto mesh = engine::MeshBuilder().Add(engine::MeshBuilder::Plane(1, 1)).BuildShared();
    auto* renderer = flat->AddComponent<engine::MeshRenderer>(mesh, engine::Color{0, 1, 0, 1});
    renderer->GetMaterial().lit = false;
}

GridManager* FindGridManager() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::Engine::Current().GetScene().FindComponentOfType<GridManager>();
}

}  // namespace

int BuildingTemplates::FootprintCells(DraggableItemType type) {
    switch (type) {
        case DraggableItemType::Bed:
        case DraggableItemType::AppleTree:
        case DraggableItemType::PearTree:
        case DraggableItemType::Turret: return 2;
        default: return 4;
    }
}

const engine::Template& BuildingTemplates::Get(DraggableItemType type) {
    if (!IsDefined(type)) throw std::runtime_error("No template found for type " + ToString(type));
    return engine::TemplateLibrary::Get(TemplateName(type));
}

void BuildingTemplates::AssignTo(ItemsToDropManager& m) {
    m.mainHouseTemplate = &Get(DraggableItemType::MainHouse);
    m.bedTemplate = &Get(DraggableItemType::Bed);
    m.appleTreeTemplate = &Get(DraggableItemType::AppleTree);
    m.pearTreeTemplate = &Get(DraggableItemType::PearTree);
    m.chickenFarmTemplate = &Get(DraggableItemType::ChickenFarm);
    m.cowFarmTemplate = &Get(DraggableItemType::CowFarm);
    m.pigFarmTemplate = &Get(DraggableItemType::PigFarm);
    m.sheepFarmTemplate = &Get(DraggableItemType::SheepFarm);
    m.dairyFactoryTemplate = &Get(DraggableItemType::DairyFactory);
    m.feedsGeneratorTemplate = &Get(DraggableItemType::FeedGenerator);
    m.kitchenTemplate = &Get(DraggableItemType::Kitchen);
    m.millTemplate = &Get(DraggableItemType::Mill);
    m.drinksGeneratorTemplate = &Get(DraggableItemType::DrinksFactory);
    m.turretTemplate = &Get(DraggableItemType::Turret);
}

const engine::Template* BuildingTemplates::Marker() { return engine::TemplateLibrary::Find(kMarkerTemplate); }

void BuildingTemplates::Register() {
    engine::LayerMask::Define(kDecorationLayerNumber, DragAndDropComponent::kDecorationLayer);
    for (size_t i = 0; i < kDraggableItemTypeNames.size(); ++i) {
        const auto type = static_cast<DraggableItemType>(i);
        engine::TemplateLibrary::Add(engine::Template(TemplateName(type), [type](engine::SceneObject& root) {
            BuildBuilding(root, type);
        }));
    }
    engine::TemplateLibrary::Add(engine::Template(kMarkerTemplate, BuildMarker));
    CombatTemplates::Register();
    AnimalTemplates::Register();
    // Feed dragged from the planting strip goes to the animal under the finger.
    ItemToDragController::SetAnimalFeeder(&AnimalController::FeedHitAnimal);

    engine::StateDump::AddSection("grid", []() -> nlohmann::json {
        GridManager* gridManager = FindGridManager();
        return gridManager ? gridManager->DumpGrid() : nlohmann::json(nullptr);
    });
    engine::StateDump::AddSection("buildings", []() -> nlohmann::json {
        GridManager* gridManager = FindGridManager();
        return gridManager ? gridManager->DumpBuildings(&Attackable::AddToDump) : nlohmann::json(nullptr);
    });
    GameManager::RegisterStateDump();
}

engine::SceneObject* BuildingTemplates::CreateDecoration(engine::SceneObject& parent, const std::string& kind,
                                                         const vec3& position) {
    engine::SceneObject* decoration = parent.CreateChild(kind);
    decoration->SetLayer(engine::LayerMask::NameToLayer(DragAndDropComponent::kDecorationLayer));
    decoration->GetTransform().SetPosition(position);
    if (const engine::Template* model = engine::TemplateLibrary::Find("Decoration_" + kind)) {
        engine::SceneObject* child = decoration->CreateChild(kModelChildName);
        model->Build(*child);
    }
    // A trigger, so buildings hear about the contact without being pushed.
    auto* box = decoration->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {0.6f, 0.8f, 0.6f};
    box->center = {0, 0.4f, 0};
    return decoration;
}

void BuildingTemplates::ScatterDecorations(engine::SceneObject& parent, const vec3& gridOrigin, int width, int height,
                                           const vec3& clearCentre, float keepClear) {
    static const char* const kKinds[] = {"Rock", "Bush", "Flower"};
    // A fixed scatter, so every farm starts alike: roughly one cell in nine, picked by a hash.
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j) {
            const unsigned h = static_cast<unsigned>(i * 73856093) ^ static_cast<unsigned>(j * 19349663);
            if (h % 9 != 0) continue;
            const vec3 p{gridOrigin.x + static_cast<float>(i) + 0.5f, gridOrigin.y, gridOrigin.z + static_cast<float>(j) + 0.5f};
            if (std::fabs(p.x - clearCentre.x) < keepClear && std::fabs(p.z - clearCentre.z) < keepClear) continue;
            CreateDecoration(parent, kKinds[(h / 9) % 3], p);
        }
}

}  // namespace oatvale
