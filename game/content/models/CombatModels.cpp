/*
 * Registers the turret, its projectile, the slime and three particle effects as named templates,
 * and gives the sprite library a painter for the turret icon. The mesh functions fill a
 * MeshBuilder and are handed to ModelKit::Cached, so a mesh is built on first need and then shared
 * under its key. The turret is split into base and head so that the head can turn by itself.
 * Barrel, muzzle, projectile and flash agree on +z as forward, so a change of that axis has to be
 * made in them together.
 */
#include "game/content/models/CombatModels.h"

#include "engine/render/ParticleEffect.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SpriteLibrary.h"
#include "game/content/ModelNames.h"
#include "game/content/models/ModelKit.h"

namespace oatvale {
namespace {
using engine::Color;
using engine::Mesh;
using engine::MeshBuilder;
using engine::vec3;

// Height of the head's origin above the ground. It equals the stacked parts of TurretBase, 0.25 +
// 0.6 + 0.15 = 1.0, so a change to one of those heights must be repeated here or the head floats
// or sinks.
constexpr float kHeadHeight = 1.0f;

// Stacks three eight-sided parts, each starting where the one below ends: 0, 0.25 and 0.85. The
// yaw of 22.5 is half of a 45-degree segment, and the parts share it so that their edges line up.
void TurretBase(MeshBuilder& b) {
    b.Add(MeshBuilder::Cylinder(0.85f, 0.25f, 8), {0, 0, 0}, {0, 22.5f, 0}, {1, 1, 1}, palette::StoneDark);
    b.Add(MeshBuilder::Cone(0.7f, 0.6f, 8, {}, 0.5f), {0, 0.25f, 0}, {0, 22.5f, 0}, {1, 1, 1}, palette::Stone);
    b.Add(MeshBuilder::Cylinder(0.52f, 0.15f, 8), {0, 0.85f, 0}, {0, 22.5f, 0}, {1, 1, 1}, palette::MetalDark);
    // The blocks sit at 45, 135, 225 and 315 degrees. Sine goes to x and cosine to z, which
    // matches a yaw counted from +z, so the same angle also turns each block to face outwards; the
    // first lands at x = z = 0.44.
    for (int i = 0; i < 4; ++i)  // rivets of colour, so the tower reads as ours
        b.Add(MeshBuilder::Box({0.2f, 0.12f, 0.06f}), vec3(0.62f * std::sin(glm::radians(90.0f * float(i) + 45)), 0.55f,
                                                           0.62f * std::cos(glm::radians(90.0f * float(i) + 45))),
              {0, 90.0f * float(i) + 45, 0}, {1, 1, 1}, palette::RoofBlue);
}

// Modelled around its own origin and not at its height on the tower, so that turning the head
// object spins it in place.
void TurretHead(MeshBuilder& b) {
    b.Add(MeshBuilder::Sphere(0.42f, 5, 10), {0, 0.2f, 0}, {}, {1, 0.85f, 1}, palette::RoofBlue);
    b.Add(MeshBuilder::Box({0.5f, 0.14f, 0.5f}), {0, 0.05f, 0}, {}, {1, 1, 1}, palette::MetalDark);
    // The 90-degree pitch lays the upright cylinder along +z: the barrel runs from z 0.2 to 0.95,
    // and the ring after it from 0.84 to 0.96.
    b.Add(MeshBuilder::Cylinder(0.1f, 0.75f, 8), {0, 0.22f, 0.2f}, {90, 0, 0}, {1, 1, 1}, palette::MetalDark);
    b.Add(MeshBuilder::Cylinder(0.13f, 0.12f, 8), {0, 0.22f, 0.84f}, {90, 0, 0}, {1, 1, 1}, palette::Metal);
    b.Add(MeshBuilder::Sphere(0.07f, 3, 5), {0.16f, 0.36f, 0.28f}, {}, {1, 1, 1}, palette::Yellow);  // sight
}

// The body is a ball of radius 0.5 flattened to 0.6, so its half height is 0.3. That equals the
// height of its centre and puts the underside exactly on the ground.
void Slime(MeshBuilder& b) {
    // Many slimes come at once: few faces each.
    b.Add(MeshBuilder::Sphere(0.5f, 4, 8), {0, 0.3f, 0}, {}, {0.8f, 0.6f, 0.8f}, palette::Slime);
    b.Add(MeshBuilder::Sphere(0.5f, 3, 7), {0, 0.55f, -0.02f}, {}, {0.45f, 0.3f, 0.45f}, ModelKit::Shade(palette::Slime, 1.12f));
    b.Add(MeshBuilder::Sphere(0.5f, 2, 4), {-0.14f, 0.5f, 0.14f}, {}, {0.16f, 0.12f, 0.08f}, palette::White);  // shine
    for (float x : {-0.13f, 0.13f}) {
        b.Add(MeshBuilder::Sphere(0.085f, 3, 5), {x, 0.38f, 0.31f}, {}, {1, 1.15f, 0.6f}, palette::White);
        // The pupil is centred further forward than the white, so its front reaches z 0.382
        // against 0.361; at the same depth it would be buried inside the white.
        b.Add(MeshBuilder::Sphere(0.045f, 2, 4), {x, 0.37f, 0.355f}, {}, {1, 1.2f, 0.6f}, palette::Black);
    }
    b.Add(MeshBuilder::Box({0.16f, 0.03f, 0.03f}), {0, 0.24f, 0.36f}, {}, {1, 1, 1}, ModelKit::Shade(palette::Slime, 0.55f));
}

// The turret's picture for the builder's card, in the item icons' manner: stone tower, blue head,
// barrel to the right.
engine::SpriteRef TurretIcon() {
    using engine::PixelCanvas;
    using engine::vec2;
    using Style = PixelCanvas::Style;
    // Gives the parts one look: a gradient from a lighter shade into the colour itself, plus a
    // dark shade of it. Shade stops at 1, so RoofBlue's blue goes from 0.88 to 1.0 and not to 1.1.
    const auto body = [](Color c) {
        return Style(PixelCanvas::Paint::Vertical(ModelKit::Shade(c, 1.25f), c), ModelKit::Shade(c, 0.55f), 4);
    };
    // Shapes are painted back to front and y grows downwards, so the order of the calls decides
    // what covers what.
    PixelCanvas p(128, 128);
    Style shadow(Color{0, 0, 0, 0.22f});
    shadow.softness = 6;
    p.Ellipse({64, 114}, {44, 8}, shadow);
    p.Polygon({{30, 112}, {98, 112}, {88, 64}, {40, 64}}, body(palette::Stone));
    p.RoundedRect({26, 100}, {76, 14}, 5, body(palette::StoneDark));
    for (float x : {46.0f, 72.0f}) p.RoundedRect({x, 80}, {10, 14}, 3, body(palette::RoofBlue));
    p.RoundedRect({36, 56}, {56, 12}, 4, body(palette::MetalDark));
    p.RoundedRect({70, 34}, {44, 14}, 6, body(palette::MetalDark));
    p.RoundedRect({106, 31}, {12, 20}, 4, body(palette::Metal));
    // Painted after the barrel: the disc reaches x = 86 and hides the barrel's left end at 70,
    // which makes it seem to come out of the head.
    p.Circle({62, 40}, 24, body(palette::RoofBlue));
    p.Circle({70, 30}, 5, body(palette::Yellow));
    p.Ellipse({52, 30}, {6, 9}, Color{1, 1, 1, 0.45f}, -30);
    return p.ToSprite(CombatModels::kTurretIcon);
}

// Turns a tuning function into a template builder that adds one ParticleEffect and lets the
// function set its fields. The function is captured by value, so the builder has its own copy
// after this call returns. Fields left unset keep the component's defaults.
void Effect(const char* name, const std::function<void(engine::ParticleEffect&)>& tune) {
    ModelKit::Register(name, [tune](engine::SceneObject& root) { tune(*root.AddComponent<engine::ParticleEffect>()); });
}
}  // namespace

void CombatModels::Register() {
    // Painted when the builder first shows it: most runs never do.
    if (!engine::SpriteLibrary::Has(CombatModels::kTurretIcon)) engine::SpriteLibrary::AddPainter(CombatModels::kTurretIcon, TurretIcon);
    ModelKit::Register(models::Turret, [](engine::SceneObject& root) {
        ModelKit::Part(root, models::TurretBaseChild, ModelKit::Cached("Turret/Base", TurretBase));
        // The head mesh hangs on a child raised to kHeadHeight, apart from the base.
        engine::SceneObject* head = ModelKit::Part(root, models::TurretHeadChild, ModelKit::Cached("Turret/Head", TurretHead),
                                                   {0, kHeadHeight, 0});
        // A child of the head, so it follows the head's turns. It lies on the barrel's axis at y
        // 0.22 and just past the tip: 0.84 + 0.12 = 0.96, against 0.98 here.
        head->CreateChild("Muzzle")->GetTransform().SetLocalPosition({0, 0.22f, 0.98f});
        ModelKit::Shadow(root, {2.0f, 2.0f}, 0.45f);
    });
    ModelKit::Register(models::Projectile, [](engine::SceneObject& root) {
        // Drawn unlit, so the shot keeps its bright colours. The orange ball is stretched
        // backwards to z -0.28 as a tail, which makes +z the direction of flight.
        ModelKit::Draw(root, ModelKit::Cached(models::Projectile, [](MeshBuilder& b) {
            b.Add(MeshBuilder::Sphere(0.14f, 4, 6), {0, 0, 0}, {}, {1, 1, 1}, palette::Yellow);
            b.Add(MeshBuilder::Sphere(0.1f, 3, 5), {0, 0, -0.12f}, {}, {1, 1, 1.6f}, palette::Orange);
        }), false);
    });
    ModelKit::Register(models::Slime, [](engine::SceneObject& root) {
        ModelKit::Draw(root, ModelKit::Cached(models::Slime, Slime));
        ModelKit::Shadow(root, {0.9f, 0.9f}, 0.34f);
    });
    Effect(models::MuzzleFlash, [](engine::ParticleEffect& e) {
        e.count = 10;
        e.lifetime = 0.2f;
        e.speed = 3.5f;
        // The same local axis as the barrel, so an effect given the muzzle's rotation sprays away
        // from the turret.
        e.direction = {0, 0, 1};
        e.spread = 0.45f;
        e.startSize = 0.4f;
        e.endSize = 0.05f;
        e.startColor = {1, 0.96f, 0.6f, 1};
        e.endColor = {1, 0.6f, 0.15f, 0};
    });
    Effect(models::Explosion, [](engine::ParticleEffect& e) {
        e.count = 18;
        e.lifetime = 0.55f;
        e.speed = 3.2f;
        e.spread = 1;
        e.drag = 2.5f;
        e.gravity = {0, -2, 0};
        e.startSize = 0.45f;
        e.endSize = 0.1f;
        e.startColor = {1, 0.85f, 0.3f, 1};
        // An end alpha of 0 lets the particles fade out before they expire instead of vanishing at
        // once.
        e.endColor = {0.9f, 0.25f, 0.1f, 0};
        e.spawnRadius = 0.2f;
    });
    Effect(models::Smoke, [](engine::ParticleEffect& e) {
        e.count = 10;
        e.lifetime = 1.4f;
        e.speed = 0.8f;
        e.spread = 0.5f;
        e.drag = 0.6f;
        e.startSize = 0.3f;
        // Smoke grows as it fades, from 0.3 to 0.8, where the flash and the explosion shrink.
        e.endSize = 0.8f;
        e.startColor = {0.62f, 0.62f, 0.64f, 0.75f};
        e.endColor = {0.85f, 0.85f, 0.86f, 0};
        e.spawnRadius = 0.3f;
    });
}

}  // namespace oatvale
