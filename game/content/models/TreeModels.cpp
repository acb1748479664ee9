/*
 * Builds the apple and pear trees, a fir and the two fruits shown alone, and registers them as
 * templates. One trunk and crown function serves both fruit trees, with the leaf colour passed in.
 * AppleShape and PearShape serve the trees as well as the single fruits, with size and facet
 * counts chosen by the caller. On a tree the fruit is a mesh of its own on a child object, so it
 * can be shown or hidden without touching the tree.
 */
#include "game/content/models/TreeModels.h"

#include <cmath>

#include "game/content/ModelNames.h"
#include "game/content/models/ModelKit.h"

namespace oatvale {
namespace {
using engine::Color;
using engine::Mesh;
using engine::MeshBuilder;
using engine::vec3;

constexpr Color kApple = palette::Red;
constexpr Color kPear{0.80f, 0.86f, 0.30f, 1};

// The main crown ball is centred at 1.55 with a half height of 0.625, so it starts at 0.925 and
// hides the top of the trunk at 1.2. The smaller balls vary the leaf colour so that they stand out
// from each other.
void Tree(MeshBuilder& b, Color leaves) {
    b.Add(MeshBuilder::Cone(0.2f, 1.2f, 7, {}, 0.13f), {0, 0, 0}, {}, {1, 1, 1}, palette::WoodDark);
    b.Add(MeshBuilder::Box({0.5f, 0.06f, 0.1f}), {0.18f, 0.9f, 0}, {0, 0, 35}, {1, 1, 1}, palette::WoodDark);
    const Mesh crown = MeshBuilder::Sphere(0.5f, 5, 8);
    b.Add(crown, {0, 1.55f, 0}, {0, 10, 0}, {1.5f, 1.25f, 1.5f}, leaves);
    b.Add(crown, {0.45f, 1.3f, -0.15f}, {0, 40, 0}, {0.95f, 0.85f, 0.95f}, ModelKit::Shade(leaves, 1.12f));
    b.Add(crown, {-0.4f, 1.35f, 0.2f}, {0, 70, 0}, {1.0f, 0.9f, 1.0f}, ModelKit::Shade(leaves, 0.9f));
    b.Add(crown, {0.05f, 2.0f, 0.1f}, {0, 25, 0}, {0.9f, 0.75f, 0.9f}, ModelKit::Shade(leaves, 1.06f));
}

// A fir: a dark blue-green stack of cones on a short trunk, pointed where the fruit trees are
// round and bright.
void Fir(MeshBuilder& b) {
    constexpr Color needles{0.10f, 0.36f, 0.26f, 1};
    b.Add(MeshBuilder::Cylinder(0.13f, 0.5f, 6), {0, 0, 0}, {}, {1, 1, 1}, palette::WoodDark);
    // Each tier starts below the tip of the one before: the first spans 0.35 to 1.55 and the
    // second starts at 0.95, so no gap shows. Shades lighten towards the top.
    const struct {
        float y, radius, height;
        float shade;
    } tiers[] = {{0.35f, 0.95f, 1.2f, 0.9f}, {0.95f, 0.75f, 1.05f, 1.0f}, {1.5f, 0.52f, 0.95f, 1.12f}};
    for (const auto& t : tiers)
        b.Add(MeshBuilder::Cone(t.radius, t.height, 8), {0, t.y, 0}, {0, t.y * 40, 0}, {1, 1, 1},
              ModelKit::Shade(needles, t.shade));
}

// Fruit hanging on the south and west faces of the crown, where the camera sees them.
const vec3 kFruitSpots[] = {{-0.35f, 1.25f, -0.55f}, {0.25f, 1.5f, -0.68f}, {0.62f, 1.12f, -0.4f},
                            {-0.7f, 1.45f, -0.05f}, {0.0f, 1.95f, -0.45f}, {-0.3f, 1.0f, 0.5f},
                            {0.75f, 1.5f, 0.15f}};

// Fruit on a tree is a few pixels across: fewer facets there than on the fruit shown alone.
struct Facets {
    int rings, segments, stem;
};
constexpr Facets kAlone{5, 8, 4};
constexpr Facets kOnTree{3, 6, 3};

// The position is the centre of the body, not its underside, and the other measures are multiples
// of r, so the apple keeps its proportions at any size. The stem starts at 0.8 * r, inside the
// body's top at 0.92 * r.
void AppleShape(MeshBuilder& b, vec3 at, float r, Facets f) {
    b.Add(MeshBuilder::Sphere(r, f.rings, f.segments), at, {}, {1, 0.92f, 1}, kApple);
    b.Add(MeshBuilder::Cylinder(r * 0.12f, r * 0.6f, f.stem, {}, false), at + vec3(0, r * 0.8f, 0), {}, {1, 1, 1}, palette::WoodDark);
    b.Add(MeshBuilder::Sphere(r * 0.35f, f.rings - 2, f.segments - 3), at + vec3(r * 0.3f, r * 1.15f, 0), {0, 0, -30}, {1.2f, 0.35f, 0.7f}, palette::Leaf);
}

// Two overlapping balls make the pear: the upper one, centred at 0.95 * r, reaches about 1.77 * r,
// and the stem starts inside it at 1.65 * r.
void PearShape(MeshBuilder& b, vec3 at, float r, Facets f) {
    b.Add(MeshBuilder::Sphere(r, f.rings, f.segments), at, {}, {1, 0.95f, 1}, kPear);
    b.Add(MeshBuilder::Sphere(r * 0.68f, f.rings, f.segments), at + vec3(0, r * 0.95f, 0), {}, {1, 1.2f, 1}, kPear);
    b.Add(MeshBuilder::Cylinder(r * 0.1f, r * 0.5f, f.stem, {}, false), at + vec3(0, r * 1.65f, 0), {0, 0, 12}, {1, 1, 1}, palette::WoodDark);
}

// The builder keeps the name as a bare pointer, so callers must pass a string that outlives the
// registration, such as a constant.
void FruitTree(const char* name, Color leaves, void (*fruit)(MeshBuilder&, vec3, float, Facets)) {
    ModelKit::Register(name, [name, leaves, fruit](engine::SceneObject& root) {
        ModelKit::Draw(root, ModelKit::Cached(name, [&](MeshBuilder& b) { Tree(b, leaves); }));
        engine::SceneObject* f = root.CreateChild(models::TreeFruitChild);
        // The seven fruits go into one mesh with one renderer. The /Fruit suffix is needed because
        // the plain name is already the tree's key, and Cached would return the tree.
        ModelKit::Draw(*f, ModelKit::Cached(std::string(name) + "/Fruit", [&](MeshBuilder& b) {
            for (const vec3& at : kFruitSpots) fruit(b, at, 0.13f, kOnTree);
        }));
        ModelKit::Shadow(root, {2.0f, 2.0f}, 0.45f);
    });
}
}  // namespace

void TreeModels::Register() {
    FruitTree(models::AppleTree, palette::Leaf, AppleShape);
    FruitTree(models::PearTree, ModelKit::Shade(palette::LeafLight, 0.92f), PearShape);
    ModelKit::Register(models::DecorationFir, [](engine::SceneObject& root) {
        ModelKit::Draw(root, ModelKit::Cached(models::DecorationFir, Fir));
        ModelKit::Shadow(root, {1.8f, 1.8f}, 0.45f);
    });
    ModelKit::Register(models::Apple, [](engine::SceneObject& root) {
        // Centre height equals radius, so the slightly flattened apple stands just above the
        // ground; the pear below follows the same rule with 0.26.
        ModelKit::Draw(root, ModelKit::Cached(models::Apple, [](MeshBuilder& b) { AppleShape(b, {0, 0.28f, 0}, 0.28f, kAlone); }));
        ModelKit::Shadow(root, {0.7f, 0.7f});
    });
    ModelKit::Register(models::Pear, [](engine::SceneObject& root) {
        ModelKit::Draw(root, ModelKit::Cached(models::Pear, [](MeshBuilder& b) { PearShape(b, {0, 0.26f, 0}, 0.26f, kAlone); }));
        ModelKit::Shadow(root, {0.7f, 0.7f});
    });
}

}  // namespace oatvale
