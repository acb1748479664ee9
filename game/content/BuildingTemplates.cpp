#include "game/content/BuildingTemplates.h"

#include <cmath>
#include <stdexcept>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/LayerMask.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/TemplateLibrary.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/catalogue/BuildingKinds.h"
#include "game/catalogue/Layers.h"
#include "game/combat/Attackable.h"
#include "game/combat/TurretController.h"
#include "game/content/AnimalTemplates.h"
#include "game/content/CombatTemplates.h"
#include "game/economy/ItemsToDropManager.h"
#include "game/grid/DragAndDropComponent.h"
#include "game/grid/GridManager.h"
#include "game/production/BedController.h"
#include "game/production/CookingSignController.h"
#include "game/production/FarmController.h"
#include "game/production/GeneratorController.h"
#include "game/production/MainHouseController.h"
#include "game/production/TreeController.h"

namespace oatvale {
namespace {

using engine::vec3;

// Box heights only matter for picking and decoration contacts. An animal farm's box is a low pen
// floor: a ray through an animal standing inside must meet the animal first.
float BoxHeight(const BuildingKind& kind) {
    if (kind.role == BuildingRole::AnimalFarm) return BuildingTemplates::kAnimalFarmBoxHeight;
    return kind.footprintCells == 2 ? 1.0f : 2.0f;
}

// ---- Generators ---------------------------------------------------------------------------------

void AddGenerator(engine::SceneObject& root, const GeneratorLook& look) {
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

// Runs after AddModel, so the sign has to be moved ahead of the model to be the first sprite a
// search through the children meets.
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

void AddController(engine::SceneObject& root, const BuildingKind& kind) {
    switch (kind.role) {
        case BuildingRole::MainHouse: AddMainHouse(root); return;
        case BuildingRole::Bed: root.AddComponent<BedController>(); return;
        case BuildingRole::Tree: root.AddComponent<TreeController>()->treeType = kind.fruit.value(); return;
        case BuildingRole::AnimalFarm:
            AnimalTemplates::SetUpFarm(*root.AddComponent<FarmController>(), kind.animals.value());
            return;
        case BuildingRole::Generator:
            // A generator without a look of its own (the mill) stands bare.
            if (kind.generator) AddGenerator(root, *kind.generator);
            else root.AddComponent<GeneratorController>();
            return;
        case BuildingRole::Turret: root.AddComponent<TurretController>(); return;
    }
    throw std::runtime_error("No controller for building kind " + ToString(kind.type));
}

// The model set names the mill's model like the others; kinds without one stand bare.
void AddModel(engine::SceneObject& root, DraggableItemType type) {
    const engine::Template* model = engine::TemplateLibrary::Find("Model_" + ToString(type));
    if (!model) return;
    engine::SceneObject* child = root.CreateChild(BuildingTemplates::kModelChildName);
    // Marks the model as part of the building, as the emblem and the smoke are, so that it is not
    // taken for something the building holds.
    child->SetTag(GridManager::kBuildingPartTag);
    model->Build(*child);
}

void BuildBuilding(engine::SceneObject& root, DraggableItemType type) {
    const BuildingKind& kind = BuildingKinds::Of(type);
    root.SetLayer(engine::LayerMask::NameToLayer(Layers::Draggable));
    const float cells = static_cast<float>(kind.footprintCells);
    const float height = BoxHeight(kind);
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->size = {cells, height, cells};
    box->center = {0, height / 2, 0};
    AddModel(root, type);
    root.AddComponent<DragAndDropComponent>();
    AddController(root, kind);
    CombatTemplates::AddToBuilding(root, type);
}

// The dragger scales the marker's local x and y to the footprint, so local y must lie along world
// z: the root is turned a quarter about x and the flat model turned back inside it.
void BuildMarker(engine::SceneObject& root) {
    root.GetTransform().SetLocalEulerAngles({90, 0, 0});
    engine::SceneObject* flat = root.CreateChild("Marker");
    // The two turns cancel, so the shape lies level, while its own z runs along the root's y. A
    // root scale of {4, 4, 1} thus stretches a unit square over 4 by 4 cells.
    flat->GetTransform().SetLocalEulerAngles({-90, 0, 0});
    if (const engine::Template* model = engine::TemplateLibrary::Find(BuildingTemplates::kMarkerModel)) {
        model->Build(*flat);
        return;
    }
    auto mesh = engine::MeshBuilder().Add(engine::MeshBuilder::Plane(1, 1)).BuildShared();
    auto* renderer = flat->AddComponent<engine::MeshRenderer>(mesh, engine::Color{0, 1, 0, 1});
    // Unlit, so the green looks the same whatever the light.
    renderer->GetMaterial().lit = false;
}

}  // namespace

int BuildingTemplates::FootprintCells(DraggableItemType type) {
    const BuildingKind* kind = BuildingKinds::Find(type);
    return kind ? kind->footprintCells : 4;
}

const engine::Template& BuildingTemplates::Get(DraggableItemType type) {
    // Catches a number cast to the enum that names no kind, before it is turned into a template
    // name.
    if (!IsDefined(type)) throw std::runtime_error("No template found for type " + ToString(type));
    return engine::TemplateLibrary::Get(TemplateName(type));
}

void BuildingTemplates::AssignTo(ItemsToDropManager& m) {
    for (const BuildingKind& kind : BuildingKinds::All()) m.SetItemToDropTemplate(kind.type, &Get(kind.type));
}

// Unlike Get, this can answer null, when the marker has not been registered.
const engine::Template* BuildingTemplates::Marker() { return engine::TemplateLibrary::Find(kMarkerTemplate); }

void BuildingTemplates::Register() {
    engine::LayerMask::Define(kDecorationLayerNumber, DragAndDropComponent::kDecorationLayer);
    for (const BuildingKind& kind : BuildingKinds::All()) {
        const DraggableItemType type = kind.type;
        engine::TemplateLibrary::Add(engine::Template(TemplateName(type), [type](engine::SceneObject& root) {
            BuildBuilding(root, type);
        }));
    }
    engine::TemplateLibrary::Add(engine::Template(kMarkerTemplate, BuildMarker));
    CombatTemplates::Register();
    AnimalTemplates::Register();
}

engine::SceneObject* BuildingTemplates::CreateDecoration(engine::SceneObject& parent, const std::string& kind,
                                                         const vec3& position) {
    engine::SceneObject* decoration = parent.CreateChild(kind);
    decoration->SetLayer(engine::LayerMask::NameToLayer(DragAndDropComponent::kDecorationLayer));
    // A world position, unlike the local ones used for building parts, so the parent's own place
    // does not shift it.
    decoration->GetTransform().SetPosition(position);
    if (const engine::Template* model = engine::TemplateLibrary::Find("Decoration_" + kind)) {
        engine::SceneObject* child = decoration->CreateChild(kModelChildName);
        model->Build(*child);
    }
    // A trigger, so buildings hear about the contact without being pushed.
    auto* box = decoration->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // Smaller than a cell: placed at a cell's middle it covers 0.2 to 0.8 of the cell in x and z
    // and stays clear of the neighbouring cells.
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
            // The middle of the cell, cells being 1 unit wide: with the origin at x -10, column 3
            // gives -6.5.
            const vec3 p{gridOrigin.x + static_cast<float>(i) + 0.5f, gridOrigin.y, gridOrigin.z + static_cast<float>(j) + 0.5f};
            // Both distances have to be short, so the clearing is a square, not a circle. With
            // keepClear 3 around 0, a decoration at (2.5, 2.5) is left out, while one at (2.5,
            // 3.5) stays.
            if (std::fabs(p.x - clearCentre.x) < keepClear && std::fabs(p.z - clearCentre.z) < keepClear) continue;
            // The hash is divided by 9 first because each picked one is a multiple of 9, and so of
            // 3: h % 3 would give nothing but rocks. Cell (9, 0) has h / 9 = 73856093, which
            // leaves 2, a flower.
            CreateDecoration(parent, kKinds[(h / 9) % 3], p);
        }
}

}  // namespace oatvale
