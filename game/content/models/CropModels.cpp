/*
 * Builds four growth stages each for corn, potato, wheat and carrot and registers every stage as
 * its own template. Crop makes the names and ties a plant function to a stage number from 1 to 4,
 * where 4 is ripe. When a builder runs, the plant function lays nine plants into one mesh through
 * OnRows, and ModelKit::Cached keeps that mesh for later objects. Variation comes from the plant's
 * seed alone, so a crop looks the same each time it is built.
 */
#include "game/content/models/CropModels.h"

#include <string>

#include "game/content/ModelNames.h"
#include "game/content/models/ModelKit.h"

namespace oatvale {
namespace {
using engine::Color;
using engine::Mesh;
using engine::MeshBuilder;
using engine::vec3;

// Height at which the plants start; OnRows puts it into the position it hands out, so the plant
// functions measure upwards from the soil.
constexpr float kSoilTop = 0.2f;

// Nine plants on the bed's three rows, each nudged a little so the rows look planted by hand.
template <class Plant>
void OnRows(MeshBuilder& b, Plant plant) {
    // Runs from 1 to 9 in a fixed order and identifies a plant across stages, so a plant keeps its
    // place when the crop moves on to the next stage.
    int seed = 0;
    for (float x : {-0.55f, 0.0f, 0.55f})
        for (float z : {-0.55f, 0.0f, 0.55f}) {
            ++seed;
            // The offset of 40 draws the z nudge from seeds 41 to 49, apart from the x nudge; with
            // one seed for both, the plants would shift along a diagonal.
            plant(b, vec3(x + 0.04f * ModelKit::Jitter(seed), kSoilTop, z + 0.05f * ModelKit::Jitter(seed + 40)), seed);
        }
}

// The plants are a few pixels across at the game's zoom: leaves are flat diamonds and stems
// three-sided, which reads the same as rounder shapes at a fraction of the triangles.
Mesh Leaf() { return MeshBuilder::Sphere(0.5f, 2, 4); }

// The first stage of corn and potato: two leaves tilted up to either side of a short stem. Size
// scales the leaves, their offsets and the stem's height, but not its thickness. At 0.8 the stem
// is 0.08 * 0.8 * 2 = 0.128 high and the leaves sit at 0.096.
void Sprout(MeshBuilder& b, vec3 at, float size, Color c) {
    const Mesh leaf = Leaf();
    b.Add(leaf, at + vec3(0.05f, 0.06f, 0) * size * 2.0f, {0, 0, -35}, vec3(0.16f, 0.05f, 0.08f) * size * 2.0f, c);
    b.Add(leaf, at + vec3(-0.05f, 0.06f, 0) * size * 2.0f, {0, 0, 35}, vec3(0.16f, 0.05f, 0.08f) * size * 2.0f, c);
    b.Add(MeshBuilder::Cylinder(0.015f, 0.08f * size * 2, 3, {}, false), at, {}, {1, 1, 1}, c);
}

void Corn(MeshBuilder& b, int stage) {
    OnRows(b, [stage](MeshBuilder& m, vec3 at, int seed) {
        if (stage == 1) return Sprout(m, at, 0.8f, palette::LeafLight);
        // Stages 3 and 4 take the same height from the same seed, between 0.77 and 0.93, so a
        // plant does not jump in size when it ripens.
        const float h = stage == 2 ? 0.4f : 0.85f + 0.08f * ModelKit::Jitter(seed);
        m.Add(MeshBuilder::Cylinder(0.03f, h, 4, {}, false), at, {}, {1, 1, 1}, palette::Leaf);
        const Mesh blade = Leaf();
        for (int k = 0; k < (stage == 2 ? 2 : 3); ++k) {
            // Blades are placed as fractions of the height: 0.3, 0.55 and 0.8. A stalk of 0.4
            // carries two of them, at 0.12 and 0.22.
            const float y = h * (0.3f + 0.25f * float(k));
            m.Add(blade, at + vec3(k % 2 ? 0.12f : -0.12f, y, 0), {0, float(seed * 40 + k * 70), k % 2 ? 25.0f : -25.0f},
                  {0.3f, 0.03f, 0.12f}, k % 2 ? palette::Leaf : palette::LeafLight);
        }
        if (stage >= 3) m.Add(MeshBuilder::Cone(0.05f, 0.16f, 4, {}, 0, false), at + vec3(0, h, 0), {}, {1, 1, 1}, palette::Gold);
        if (stage == 4) {
            // The cob and its husk hang at a fraction of the height too, so they stay on the stalk
            // whatever the jitter gives.
            m.Add(MeshBuilder::Sphere(0.06f, 3, 5), at + vec3(0.07f, h * 0.6f, 0.02f), {0, 0, -20}, {1, 2.6f, 1}, palette::Yellow);
            m.Add(Leaf(), at + vec3(0.1f, h * 0.55f, 0.03f), {0, 0, -30}, {0.1f, 0.2f, 0.04f}, palette::LeafLight);
        }
    });
}

void Potato(MeshBuilder& b, int stage) {
    OnRows(b, [stage](MeshBuilder& m, vec3 at, int seed) {
        if (stage == 1) return Sprout(m, at, 0.9f, palette::Leaf);
        const Mesh leaf = MeshBuilder::Sphere(0.5f, 3, 5);
        // The width of the bush, which the other foliage measures follow. The leaf ball has a
        // diameter of 1, so its scale is its size.
        const float s = stage == 2 ? 0.22f : 0.32f;
        m.Add(leaf, at + vec3(0, s * 0.45f, 0), {0, float(seed * 30), 0}, vec3(s, s * 0.7f, s), palette::LeafDark);
        m.Add(leaf, at + vec3(0.06f, s * 0.7f, 0.04f), {0, float(seed * 50), 0}, vec3(s * 0.7f), palette::Leaf);
        // Sits at the top of the upper leaf ball: centre 0.7 * s plus half height 0.35 * s gives
        // 1.05 * s, or 0.336 for a grown plant.
        if (stage >= 3) m.Add(MeshBuilder::Sphere(0.04f, 2, 4), at + vec3(-0.03f, s * 1.05f, 0), {}, {1, 1, 1}, palette::White);
        if (stage == 4) {
            m.Add(MeshBuilder::Sphere(0.08f, 2, 5), at + vec3(0.12f, 0.03f, -0.12f), {0, 30, 0}, {1.3f, 0.8f, 1}, palette::Gold);
            m.Add(MeshBuilder::Sphere(0.07f, 2, 5), at + vec3(-0.13f, 0.03f, -0.08f), {0, 80, 0}, {1.2f, 0.8f, 1}, ModelKit::Shade(palette::Gold, 0.9f));
        }
    });
}

void Wheat(MeshBuilder& b, int stage) {
    OnRows(b, [stage](MeshBuilder& m, vec3 at, int seed) {
        const Color stalk = stage <= 2 ? palette::LeafLight : (stage == 3 ? Color{0.78f, 0.80f, 0.32f, 1} : palette::Gold);
        // Stages 3 and 4 share one height and differ by colour.
        const float h = stage == 1 ? 0.16f : stage == 2 ? 0.36f : 0.6f;
        // A tuft of stalks leaning out from the middle, with ears from the third stage on.
        for (int k = 0; k < 6; ++k) {
            // Stalk 0 stands in the middle and stalks 1 to 5 form an even ring, 360 / 5 = 72
            // degrees apart. The seed turns each tuft by another 13 degrees so that neighbours do
            // not look copied.
            const float a = float(k) * 72.0f + float(seed) * 13.0f;
            const float r = k == 0 ? 0.0f : 0.08f;
            const vec3 off = vec3(r * std::cos(glm::radians(a)), 0, r * std::sin(glm::radians(a)));
            // The lean is perpendicular to the offset because it is a rotation, not a direction.
            // At angle 0 the stalk stands towards +x and gets -16 about z, which tips it to +x,
            // away from the middle.
            const vec3 lean = k == 0 ? vec3(0) : vec3(16 * std::sin(glm::radians(a)), 0, -16 * std::cos(glm::radians(a)));
            m.Add(MeshBuilder::Cone(0.03f, h, 3, {}, 0, false), at + off, lean, {1, 1, 1}, k % 2 ? stalk : ModelKit::Shade(stalk, 0.88f));
            // The ear is moved outwards by h * 0.25 = 0.15 to follow the leaning tip, which lies
            // about 0.6 * sin(16) = 0.165 out. The tiny 0.001 keeps normalize from dividing by
            // zero for the middle stalk, whose offset is zero.
            if (stage >= 3)
                m.Add(MeshBuilder::Sphere(0.04f, 2, 3), at + off + vec3(0, h, 0) + glm::normalize(vec3(off.x, 0, off.z) + vec3(0, 0.001f, 0)) * h * 0.25f,
                      lean, {1, 2.6f, 1}, stage == 4 ? Color{0.98f, 0.80f, 0.36f, 1} : stalk);
        }
    });
}

void Carrot(MeshBuilder& b, int stage) {
    OnRows(b, [stage](MeshBuilder& m, vec3 at, int seed) {
        const float h = stage == 1 ? 0.12f : stage == 2 ? 0.22f : 0.34f;
        // One frond mesh serves all four: each copy leans by 22 degrees, and yaws 90 degrees apart
        // spread them into a crown.
        const Mesh frond = MeshBuilder::Cone(0.05f, h, 3, {}, 0, false);
        for (int k = 0; k < 4; ++k)
            m.Add(frond, at, {0, float(k * 90 + seed * 20), 22}, {1, 1, 1}, k % 2 ? palette::Leaf : palette::LeafLight);
        if (stage == 4) {
            // The cone is turned upside down to taper into the ground, from 0.06 above the soil to
            // 0.06 below it. The short cylinder starts at 0.05, so the two overlap and leave no
            // gap.
            m.Add(MeshBuilder::Cone(0.08f, 0.12f, 5, {}, 0, false), at + vec3(0, 0.06f, 0), {180, 0, 0}, {1, 1, 1}, palette::Orange);
            m.Add(MeshBuilder::Cylinder(0.08f, 0.04f, 5, {}, false), at + vec3(0, 0.05f, 0), {}, {1, 1, 1}, palette::Orange);
        } else if (stage == 3) {
            m.Add(MeshBuilder::Cylinder(0.05f, 0.03f, 5, {}, false), at, {}, {1, 1, 1}, palette::Orange);
        }
    });
}

// The name made here, such as Corn_Stage1 or Corn_Ripe, is both the template name and the mesh
// key, so code asking for a crop model must spell it the same way.
void Crop(const std::string& crop, void (*build)(MeshBuilder&, int)) {
    const char* stages[] = {"_Stage1", "_Stage2", "_Stage3", "_Ripe"};
    for (int stage = 1; stage <= 4; ++stage) {
        const std::string name = crop + stages[stage - 1];
        // Name and stage belong to the loop, so the builder copies them. The inner function can
        // take them by reference because Cached calls it before returning, or not at all when the
        // mesh exists.
        ModelKit::Register(name, [name, build, stage](engine::SceneObject& root) {
            ModelKit::Draw(root, ModelKit::Cached(name, [&](MeshBuilder& b) { build(b, stage); }));
        });
    }
}
}  // namespace

void CropModels::Register() {
    Crop("Corn", Corn);
    Crop("Potato", Potato);
    Crop("Wheat", Wheat);
    Crop("Carrot", Carrot);
}

}  // namespace oatvale
