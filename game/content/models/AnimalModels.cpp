/*
 * Builds the chicken and the cow from small coloured primitives, each with a body function and a
 * head function that append to a MeshBuilder. An AnimalShape pairs the two functions with the
 * head's positions, and Animal registers a template for one pose from it. A lying animal is a
 * single mesh with the head built in; a standing one has its body mesh on the root and its head
 * mesh on a child at the neck, so the head can turn. Heights are measured from the ground at y =
 * 0.
 */
#include "game/content/models/AnimalModels.h"

#include <string>

#include "game/content/ModelNames.h"
#include "game/content/models/ModelKit.h"

namespace oatvale {
namespace {
using engine::Color;
using engine::Mesh;
using engine::MeshBuilder;
using engine::vec3;

// Animals face +z. `sleeping` lowers the body to the ground, hides the legs and closes the eyes.
// The standing model carries its head as a child turning about the neck; the head parts are
// built around `head`, given relative to that pivot.
// A chicken is a dozen pixels tall at the game's zoom and a farm keeps dozens: few facets.
void ChickenHead(MeshBuilder& b, vec3 head, bool sleeping) {
    const Mesh ball = MeshBuilder::Sphere(0.5f, 4, 6);
    b.Add(ball, head, {}, vec3(0.2f), palette::White);
    b.Add(MeshBuilder::Box({0.04f, 0.08f, 0.1f}), head + vec3(0, 0.1f, -0.01f), {}, {1, 1, 1}, palette::Red);  // comb
    // Beak: an unturned cone points up, so 90 degrees about x swings its tip to +z, the way the
    // animal faces.
    b.Add(MeshBuilder::Cone(0.035f, 0.08f, 3, {}, 0, false), head + vec3(0, -0.01f, 0.09f), {90, 0, 0}, {1, 1, 1}, palette::Orange);
    b.Add(MeshBuilder::Sphere(0.025f, 2, 4), head + vec3(0, -0.06f, 0.07f), {}, {1, 1.3f, 1}, palette::Red);  // wattle
    for (float x : {-0.06f, 0.06f}) {
        if (sleeping) b.Add(MeshBuilder::Box({0.04f, 0.008f, 0.01f}), head + vec3(x, 0.02f, 0.095f), {}, {1, 1, 1}, palette::Black);
        else b.Add(MeshBuilder::Sphere(0.018f, 2, 4), head + vec3(x, 0.025f, 0.085f), {}, {1, 1, 1}, palette::Black);
    }
}

void ChickenBody(MeshBuilder& b, bool sleeping) {
    // The leg length. Parts above the legs add lift to their height, and a new one must too, or it
    // would stay near the ground when the animal stands. Lying down, the body's centre is at 0.16
    // and its half height is 0.15, so it just clears the ground.
    const float lift = sleeping ? 0.0f : 0.14f;
    const Mesh ball = MeshBuilder::Sphere(0.5f, 4, 7), small = MeshBuilder::Sphere(0.5f, 3, 5);
    b.Add(ball, {0, 0.16f + lift, 0}, {}, {0.34f, 0.3f, 0.42f}, palette::White);
    b.Add(small, {0, 0.24f + lift, -0.2f}, {-30, 0, 0}, {0.2f, 0.22f, 0.16f}, ModelKit::Shade(palette::White, 0.94f));  // tail
    for (float x : {-0.12f, 0.12f})
        b.Add(small, {x, 0.17f + lift, -0.01f}, {0, 0, 0}, {0.06f, 0.18f, 0.28f}, ModelKit::Shade(palette::White, 0.9f));  // wings
    if (!sleeping)
        for (float x : {-0.06f, 0.06f}) {
            b.Add(MeshBuilder::Cylinder(0.015f, 0.14f, 3, {}, false), {x, 0, 0}, {}, {1, 1, 1}, palette::Orange);
            b.Add(MeshBuilder::Box({0.06f, 0.015f, 0.08f}), {x, 0.008f, 0.02f}, {}, {1, 1, 1}, palette::Orange);
        }
}

void CowHead(MeshBuilder& b, vec3 head, bool sleeping) {
    b.Add(MeshBuilder::Box({0.36f, 0.34f, 0.34f}), head, {}, {1, 1, 1}, palette::White);
    b.Add(MeshBuilder::Box({0.3f, 0.16f, 0.1f}), head + vec3(0, -0.09f, 0.19f), {}, {1, 1, 1}, palette::Pink);  // snout
    for (float x : {-0.06f, 0.06f})
        b.Add(MeshBuilder::Box({0.03f, 0.03f, 0.02f}), head + vec3(x, -0.08f, 0.245f), {}, {1, 1, 1}, ModelKit::Shade(palette::Pink, 0.7f));
    for (float x : {-0.11f, 0.11f}) {
        if (sleeping) b.Add(MeshBuilder::Box({0.08f, 0.012f, 0.01f}), head + vec3(x, 0.05f, 0.175f), {}, {1, 1, 1}, palette::Black);
        else b.Add(MeshBuilder::Box({0.05f, 0.05f, 0.02f}), head + vec3(x, 0.05f, 0.175f), {}, {1, 1, 1}, palette::Black);
        // Horns lean outwards: +35 degrees about z tips the one at x < 0 towards -x, and -35 tips
        // the other towards +x.
        b.Add(MeshBuilder::Cone(0.035f, 0.14f, 5), head + vec3(x, 0.16f, -0.05f), {0, 0, x < 0 ? 35.0f : -35.0f}, {1, 1, 1}, palette::Straw);
        b.Add(MeshBuilder::Box({0.12f, 0.05f, 0.08f}), head + vec3(x * 2.0f, 0.1f, -0.08f), {}, {1, 1, 1}, palette::White);  // ears
    }
}

void CowBody(MeshBuilder& b, bool sleeping) {
    const float lift = sleeping ? 0.0f : 0.36f;
    b.Add(MeshBuilder::Box({0.56f, 0.46f, 0.95f}), {0, 0.26f + lift, 0}, {}, {1, 1, 1}, palette::White);
    // Patches.
    b.Add(MeshBuilder::Box({0.58f, 0.22f, 0.3f}), {0, 0.33f + lift, -0.15f}, {}, {1, 1, 1}, palette::Black);
    // The patches stand slightly proud of the body, or their faces would coincide and flicker:
    // this one's top is at 0.51 + lift against the body's 0.49 + lift.
    b.Add(MeshBuilder::Box({0.3f, 0.1f, 0.25f}), {0.14f, 0.46f + lift, 0.2f}, {}, {1, 1, 1}, palette::Black);
    if (!sleeping) {
        // Heights in this branch leave out lift, since it runs only for the standing cow; the legs
        // reach from the ground to 0.36.
        for (float x : {-0.18f, 0.18f})
            for (float z : {-0.33f, 0.33f}) {
                b.Add(MeshBuilder::Box({0.12f, 0.36f, 0.12f}), {x, 0.18f, z}, {}, {1, 1, 1}, palette::White);
                b.Add(MeshBuilder::Box({0.13f, 0.06f, 0.13f}), {x, 0.03f, z}, {}, {1, 1, 1}, palette::Black);
            }
        b.Add(MeshBuilder::Sphere(0.07f, 3, 5), {0, 0.3f, 0.1f}, {}, {1.4f, 1, 1.4f}, palette::Pink);  // udder
    }
    b.Add(MeshBuilder::Box({0.04f, 0.36f, 0.04f}), {0, 0.3f + lift, -0.5f}, {12, 0, 0}, {1, 1, 1}, palette::White);  // tail
    b.Add(MeshBuilder::Sphere(0.05f, 3, 4), {0, 0.13f + lift, -0.54f}, {}, {1, 1, 1}, palette::Black);
}

// For a standing animal the last two offsets add up: the cow's head centre is at y = 0.8 + 0.074 =
// 0.874 and z = 0.42 + 0.16 = 0.58. Changing neck alone therefore moves the head as well as the
// point it turns about.
struct AnimalShape {
    void (*body)(MeshBuilder&, bool);
    void (*head)(MeshBuilder&, vec3, bool);
    vec3 headSleeping;  // where the head sits on the lying-down model
    vec3 neck;          // the standing head's pivot
    vec3 headFromNeck;  // the standing head's centre, from the pivot
};

const AnimalShape kChicken{ChickenBody, ChickenHead, {0, 0.28f, 0.12f}, {0, 0.42f, 0.08f}, {0, 0.12f, 0.06f}};
const AnimalShape kCow{CowBody, CowHead, {0, 0.3f, 0.6f}, {0, 0.8f, 0.42f}, {0, 0.074f, 0.16f}};

void Animal(const char* name, const AnimalShape& shape, bool sleeping, engine::vec2 shadow) {
    // The lambda copies shape but keeps name as a pointer, so name must outlive the registration;
    // the constants from ModelNames do.
    ModelKit::Register(name, [name, shape, sleeping, shadow](engine::SceneObject& root) {
        const std::string key(name);
        if (sleeping) {
            ModelKit::Draw(root, ModelKit::Cached(key, [&](MeshBuilder& b) {
                shape.body(b, true);
                shape.head(b, shape.headSleeping, true);
            }));
        } else {
            ModelKit::Draw(root, ModelKit::Cached(key, [&](MeshBuilder& b) { shape.body(b, false); }));
            // The head mesh needs a key of its own, as the body uses the plain name. A lying
            // animal gets no such child, so code that turns the head must allow for that.
            ModelKit::Part(root, AnimalModels::kHeadChild,
                           ModelKit::Cached(key + "/Head", [&](MeshBuilder& b) { shape.head(b, shape.headFromNeck, false); }),
                           shape.neck);
        }
        ModelKit::Shadow(root, shadow, 0.3f);
    });
}
}  // namespace

void AnimalModels::Register() {
    Animal(models::Chicken, kChicken, false, {0.55f, 0.6f});
    Animal(models::ChickenSleeping, kChicken, true, {0.55f, 0.6f});
    Animal(models::Cow, kCow, false, {0.9f, 1.4f});
    Animal(models::CowSleeping, kCow, true, {0.9f, 1.4f});
}

}  // namespace oatvale
