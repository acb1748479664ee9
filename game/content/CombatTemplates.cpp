#include "game/content/CombatTemplates.h"

#include "engine/Animator.h"
#include "engine/LayerMask.h"
#include "engine/NavAgent.h"
#include "engine/NavObstacle.h"
#include "engine/SceneObject.h"
#include "engine/SphereCollider.h"
#include "engine/Template.h"
#include "engine/TemplateLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/catalogue/BuildingKinds.h"
#include "game/combat/AttackableStation.h"
#include "game/combat/BuildingRuins.h"
#include "game/combat/HealthBar.h"
#include "game/combat/ScorchedLook.h"
#include "game/combat/SlimeHitReaction.h"
#include "game/combat/ProjectileController.h"
#include "game/combat/SlimeAnimation.h"
#include "game/combat/SlimeController.h"
#include "game/combat/SmokePlume.h"
#include "game/combat/TurretAttackable.h"
#include "game/combat/TurretController.h"
#include "game/combat/TurretRecoil.h"
#include "game/combat/WaveWarningMarker.h"
#include "game/content/BuildingTemplates.h"
#include "game/content/CombatTuning.h"
#include "game/content/ModelNames.h"
#include "game/content/models/ModelKit.h"
#include "game/grid/GridManager.h"
#include "game/production/BedController.h"

namespace oatvale {
namespace {

using engine::vec2;
using engine::vec3;

const engine::Template* Find(const char* name) { return engine::TemplateLibrary::Find(name); }

void BuildSlime(engine::SceneObject& root) {
    const EnemyTuning& t = CombatTuning::Slime();
    root.SetTag(Enemy::kTag);
    root.SetLayer(engine::LayerMask::NameToLayer(CombatTemplates::kEnemyLayer));
    root.GetTransform().SetPosition({0, CombatTemplates::kSlimeHeight, 0});
    if (const engine::Template* model = Find(models::Slime)) model->Build(*root.CreateChild("Model"));
    auto* body = root.AddComponent<engine::SphereCollider>();
    body->radius = 0.4f;
    body->center = {0, 0.35f, 0};
    root.AddComponent<engine::Animator>();
    auto* agent = root.AddComponent<engine::NavAgent>();
    agent->speed = t.speed;
    agent->radius = t.radius;
    auto* slime = root.AddComponent<SlimeController>();
    slime->health = t.health;
    slime->damage = t.damage;
    slime->timeBetweenHits = t.timeBetweenHits;
    slime->maxDistanceToAttack = t.maxDistanceToAttack;
    root.AddComponent<SlimeAnimation>();
    // After the animation, whose pose it adds to.
    auto* reaction = root.AddComponent<SlimeHitReaction>();
    const TapTuning& tap = CombatTuning::Tap();
    reaction->knockBack = tap.knockBack;
    reaction->knockBackSeconds = tap.knockBackSeconds;
    reaction->flashSeconds = tap.flashSeconds;
    root.AddComponent<HealthBar>()->lift = 0.15f;
}

void BuildProjectile(engine::SceneObject& root) {
    if (const engine::Template* model = Find(models::Projectile)) {
        engine::SceneObject* child = root.CreateChild("Model");
        model->Build(*child);
        // Larger than life, so a shot reads from the farm camera's height.
        child->GetTransform().SetLocalScale(vec3(1.8f));
    }
    auto* trigger = root.AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 0.25f;
    auto* projectile = root.AddComponent<ProjectileController>();
    projectile->speed = CombatTuning::Turret().projectileSpeed;
    projectile->explosion = Find(models::Explosion);
}

// The turret scales the ring's local x and y to its range, so local y must lie along world z: the
// root is turned a quarter about x and the flat ring (radius 1) turned back and halved inside it.
void BuildAttackRadiusQuad(engine::SceneObject& root) {
    root.GetTransform().SetLocalEulerAngles({90, 0, 0});
    engine::SceneObject* flat = root.CreateChild("Ring");
    flat->GetTransform().SetLocalEulerAngles({-90, 0, 0});
    flat->GetTransform().SetLocalScale(vec3(0.5f));
    if (const engine::Template* ring = Find(models::RangeRing)) ring->Build(*flat);
}

void BuildWaveWarning(engine::SceneObject& root) {
    if (const engine::Template* glow = Find(models::WaveGlow)) glow->Build(*root.CreateChild(WaveWarningMarker::kGlowChild));
    if (const engine::Template* arrow = Find(models::WaveArrow))
        arrow->Build(*root.CreateChild(WaveWarningMarker::kArrowChild));
    root.AddComponent<WaveWarningMarker>();
}

// A column of smoke over the building, shown while it lies destroyed.
engine::SceneObject* AddSmoke(engine::SceneObject& root, float height) {
    engine::SceneObject* smoke = root.CreateChild(TurretController::kSmokeChildName);
    // Part of the building, not something it holds (a farm saves one entry per other child).
    smoke->SetTag(GridManager::kBuildingPartTag);
    smoke->GetTransform().SetLocalPosition({0, height, 0});
    smoke->AddComponent<SmokePlume>()->puff = Find(models::Smoke);
    smoke->SetActive(false);
    return smoke;
}

void AddTurretParts(engine::SceneObject& root, const BuildingKind& kind) {
    const TurretTuning& t = CombatTuning::Turret();
    auto* turret = root.AddComponent<TurretAttackable>();
    turret->health = t.health;
    turret->attackRadius = t.attackRadius;
    turret->coolDownTime = t.coolDownTime;
    turret->rotationSpeed = t.rotationSpeed;
    turret->damage = t.damage;
    turret->enemyLayerMask = engine::LayerMask::GetMask({CombatTemplates::kEnemyLayer});
    turret->turretHead = root.Find(std::string(BuildingTemplates::kModelChildName) + "/" + models::TurretHeadChild);
    turret->muzzleMain = root.Find(std::string(BuildingTemplates::kModelChildName) + "/" + models::TurretMuzzleChild);
    turret->muzzleFireEffect = Find(models::MuzzleFlash);
    turret->bullet = Find(CombatTemplates::kProjectile);
    if (auto* controller = root.GetComponent<TurretController>()) controller->attackRadiusQuad = Find(CombatTemplates::kAttackRadiusQuad);
    // The head kicks back at each shot; the animation sits on the first child, the model.
    if (engine::SceneObject* model = root.Find(BuildingTemplates::kModelChildName)) {
        model->AddComponent<engine::Animator>();
        model->AddComponent<TurretRecoil>()->head = turret->turretHead;
    }
    AddSmoke(root, kind.ruinSmokeHeight);
}

// ---- Destroyed looks --------------------------------------------------------------------------

// A bed in ruins: the soil scorched grey.
engine::MaterialRef DestroyedBedMaterial() {
    static const engine::MaterialRef material = std::make_shared<engine::Material>(engine::Color{0.42f, 0.40f, 0.39f, 1});
    return material;
}

// A painted tree: the tree's picture, drawn over the model only while it lies destroyed, when the
// tree greys it (the tree's first sprite is its destroyed look).
std::string TreePictureName(DraggableItemType type) { return "Picture_" + ToString(type); }

engine::SpriteRef PaintTree(DraggableItemType type) {
    const bool apple = type == DraggableItemType::AppleTree;
    using engine::PixelCanvas;
    using Style = PixelCanvas::Style;
    PixelCanvas p(128, 128);
    const engine::Color leaves = apple ? palette::Leaf : ModelKit::Shade(palette::LeafLight, 0.92f);
    const engine::Color fruit = apple ? palette::Red : engine::Color{0.80f, 0.86f, 0.30f, 1};
    const auto body = [](engine::Color c) { return Style(PixelCanvas::Paint::Solid(c), ModelKit::Shade(c, 0.6f), 4); };
    p.Polygon({{56, 124}, {72, 124}, {69, 70}, {59, 70}}, body(palette::WoodDark));
    p.Circle({64, 50}, 34, body(leaves));
    p.Circle({34, 64}, 22, body(ModelKit::Shade(leaves, 0.9f)));
    p.Circle({94, 62}, 22, body(ModelKit::Shade(leaves, 1.1f)));
    for (vec2 at : {vec2{46, 40}, vec2{80, 36}, vec2{62, 66}, vec2{32, 70}, vec2{96, 68}})
        p.Circle(at, 7, body(fruit));
    return p.ToSprite(TreePictureName(type));
}

// The tree's picture, painted when first drawn.
std::string AddTreePicture(DraggableItemType type) {
    std::string picture = TreePictureName(type);
    if (!engine::SpriteLibrary::Has(picture)) engine::SpriteLibrary::AddPainter(picture, [type] { return PaintTree(type); });
    return picture;
}

void AddTreeLook(engine::SceneObject& root, DraggableItemType type) {
    engine::SceneObject* look = root.CreateChild("DestroyedLook");
    look->SetTag(GridManager::kBuildingPartTag);
    look->GetTransform().SetLocalPosition({0, 1.25f, 0});
    auto* sprite = look->AddComponent<engine::SpriteRenderer>();
    sprite->spriteName = AddTreePicture(type);
    sprite->size = {2.2f, 2.6f};
    sprite->GetMaterial().lit = false;
    // Over the crown that would hide it.
    sprite->GetMaterial().onTop = true;
    sprite->GetMaterial().sortOrder = 20;
    // Unseen while the tree stands.
    sprite->GetMaterial().SetColor(engine::Material::kColor, {1, 1, 1, 0});
    look->SetAsFirstSibling();
}

}  // namespace

void CombatTemplates::Register() {
    engine::LayerMask::Define(kEnemyLayerNumber, kEnemyLayer);
    // Waiting with the other pictures, so that a window paints them on its worker, not in the
    // first frame that draws a tree.
    for (const BuildingKind& kind : BuildingKinds::All())
        if (kind.role == BuildingRole::Tree) AddTreePicture(kind.type);
    engine::TemplateLibrary::Add(engine::Template(kSlime, BuildSlime));
    engine::TemplateLibrary::Add(engine::Template(kProjectile, BuildProjectile));
    engine::TemplateLibrary::Add(engine::Template(kAttackRadiusQuad, BuildAttackRadiusQuad));
    engine::TemplateLibrary::Add(engine::Template(kWaveWarning, BuildWaveWarning));
}

const engine::Template& CombatTemplates::Slime() { return engine::TemplateLibrary::Get(kSlime); }
const engine::Template& CombatTemplates::WaveWarning() { return engine::TemplateLibrary::Get(kWaveWarning); }

void CombatTemplates::AddToBuilding(engine::SceneObject& root, DraggableItemType type) {
    const BuildingKind& kind = BuildingKinds::Of(type);
    root.AddComponent<engine::NavObstacle>();
    root.AddComponent<HealthBar>();
    // Beds and trees have looks of their own; every other kind burns grey.
    const bool bed = kind.role == BuildingRole::Bed;
    const bool tree = kind.role == BuildingRole::Tree;
    if (!bed && !tree) root.AddComponent<ScorchedLook>()->modelPath = BuildingTemplates::kModelChildName;
    if (kind.role == BuildingRole::Turret) {
        AddTurretParts(root, kind);
        // Its controller shows the smoke; the ruins only let slimes over it.
        root.AddComponent<BuildingRuins>();
        return;
    }
    root.AddComponent<AttackableStation>()->health = CombatTuning::BuildingHealth(type);
    root.AddComponent<BuildingRuins>()->smoke = AddSmoke(root, kind.ruinSmokeHeight);
    if (bed) {
        if (auto* bedController = root.GetComponent<BedController>()) bedController->destroyedMaterial = DestroyedBedMaterial();
    }
    if (tree) AddTreeLook(root, type);
}

}  // namespace oatvale
