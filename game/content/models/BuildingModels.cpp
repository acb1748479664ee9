/*
 * Models the house, the bed, the farms and the production buildings from boxes, cylinders and
 * other simple solids. One function per building adds its parts to a MeshBuilder in model space,
 * with the ground at y = 0 and the front towards -z, helped by shared functions for windows and
 * fences. Building ties such a function to a template name, and the template draws the mesh and
 * adds a shadow of the given size. Parts meet by matching numbers and nothing checks them, so
 * moving one usually means moving what rests on it.
 */
#include "game/content/models/BuildingModels.h"

#include <cmath>

#include "game/content/ModelNames.h"
#include "game/content/models/ModelKit.h"

namespace oatvale {
namespace {
using engine::Color;
using engine::Mesh;
using engine::MeshBuilder;
using engine::vec3;

void Box(MeshBuilder& b, vec3 size, vec3 centre, Color c, vec3 euler = {0, 0, 0}) {
    b.Add(MeshBuilder::Box(size), centre, euler, {1, 1, 1}, c);
}
// A cylinder is placed by the centre of its bottom end, not by its middle as a box is, and euler
// turns it about that point. Tilted 90 degrees about x it runs along +z from base; 90 about z,
// along -x.
void Cyl(MeshBuilder& b, float r, float h, vec3 base, Color c, int seg = 12, vec3 euler = {0, 0, 0}) {
    b.Add(MeshBuilder::Cylinder(r, h, seg), base, euler, {1, 1, 1}, c);
}

// Windows with a white frame, on the south (-z) face at z, or on the west (-x) face at x.
void WindowSouth(MeshBuilder& b, vec3 centre) {
    // The three layers share a centre and grow deeper, 0.04, 0.06 and 0.07, so each shows in front
    // of the one before. The glass is 0.1 smaller than the frame, which leaves a white border of
    // 0.05 all round.
    Box(b, {0.46f, 0.46f, 0.04f}, centre, palette::White);
    Box(b, {0.36f, 0.36f, 0.06f}, centre, palette::Glass);
    Box(b, {0.04f, 0.36f, 0.07f}, centre, palette::White);
}
void WindowWest(MeshBuilder& b, vec3 centre) {
    Box(b, {0.04f, 0.46f, 0.46f}, centre, palette::White);
    Box(b, {0.06f, 0.36f, 0.36f}, centre, palette::Glass);
    Box(b, {0.07f, 0.36f, 0.04f}, centre, palette::White);
}

// A fence around a square pen of half size h, with a gap for the gate on the south side.
void Fence(MeshBuilder& b, float h, Color wood) {
    const Mesh post = MeshBuilder::Box({0.12f, 0.55f, 0.12f});
    const int posts = 6;
    for (int i = 0; i <= posts; ++i) {
        const float t = -h + 2 * h * float(i) / float(posts);
        b.Add(post, {t, 0.275f, h}, {}, {1, 1, 1}, wood);
        b.Add(post, {-h, 0.275f, t}, {}, {1, 1, 1}, wood);
        b.Add(post, {h, 0.275f, t}, {}, {1, 1, 1}, wood);
        // For h = 1.85 the posts fall at t = 0, ±0.617, ±1.233 and ±1.85, so this leaves out just
        // the middle one and the pair at ±0.617 flanks the gate.
        if (std::abs(t) > 0.5f) b.Add(post, {t, 0.275f, -h}, {}, {1, 1, 1}, wood);
    }
    const Color rail = ModelKit::Shade(wood, 1.1f);
    for (float y : {0.22f, 0.42f}) {
        Box(b, {2 * h, 0.07f, 0.06f}, {0, y, h}, rail);
        Box(b, {0.06f, 0.07f, 2 * h}, {-h, y, 0}, rail);
        Box(b, {0.06f, 0.07f, 2 * h}, {h, y, 0}, rail);
        // The south rails start 0.6 from the middle: for h = 1.85 each is 1.25 long and centred at
        // 1.225, which leaves a gap 1.2 wide. h must be more than 0.6, or the length turns
        // negative.
        const float side = h - 0.6f;
        Box(b, {side, 0.07f, 0.06f}, {-(0.6f + side * 0.5f), y, -h}, rail);
        Box(b, {side, 0.07f, 0.06f}, {0.6f + side * 0.5f, y, -h}, rail);
    }
}

void MainHouse(MeshBuilder& b) {
    Box(b, {3.4f, 0.2f, 3.0f}, {0, 0.1f, 0.1f}, palette::StoneDark);                 // plinth
    Box(b, {3.0f, 1.6f, 2.6f}, {0, 1.0f, 0.1f}, palette::Wall);                       // walls
    Box(b, {3.08f, 0.14f, 2.68f}, {0, 1.8f, 0.1f}, palette::Wood);                    // eaves
    // The pyramid is placed by its base, here just under the top of the eaves (1.87), whereas the
    // Prism roofs further down are placed by their middle.
    b.Add(ModelKit::Pyramid({3.6f, 1.5f, 3.2f}), {0, 1.86f, 0.1f}, {}, {1, 1, 1}, palette::RoofRed);
    Box(b, {0.4f, 0.9f, 0.4f}, {0.8f, 2.6f, 0.6f}, palette::Stone);                   // chimney
    Box(b, {0.5f, 0.12f, 0.5f}, {0.8f, 3.08f, 0.6f}, palette::StoneDark);
    Box(b, {0.6f, 1.0f, 0.08f}, {-0.5f, 0.7f, -1.22f}, palette::WoodDark);            // door
    b.Add(MeshBuilder::Sphere(0.05f, 3, 5), {-0.32f, 0.7f, -1.28f}, {}, {1, 1, 1}, palette::Yellow);
    Box(b, {1.0f, 0.1f, 0.5f}, {-0.5f, 0.05f, -1.5f}, palette::Stone);               // step
    WindowSouth(b, {0.65f, 1.05f, -1.21f});
    WindowWest(b, {-1.51f, 1.05f, -0.35f});
    WindowWest(b, {-1.51f, 1.05f, 0.65f});
    // Flower boxes under the windows.
    Box(b, {0.6f, 0.14f, 0.16f}, {0.65f, 0.72f, -1.28f}, palette::Wood);
    for (int i = 0; i < 4; ++i)
        b.Add(MeshBuilder::Sphere(0.07f, 3, 5), {0.45f + 0.13f * float(i), 0.82f, -1.3f}, {}, {1, 1, 1},
              i % 2 ? palette::Pink : palette::Yellow);
}

void Bed(MeshBuilder& b) {
    Box(b, {1.86f, 0.14f, 1.86f}, {0, 0.07f, 0}, palette::WoodDark);  // frame
    // The soil's top is 0.1 + 0.1 = 0.2, the height at which the crop models stand, so changing it
    // means moving the crops too.
    Box(b, {1.7f, 0.2f, 1.7f}, {0, 0.1f, 0}, palette::Soil);
    for (float x : {-0.55f, 0.0f, 0.55f}) Box(b, {0.34f, 0.08f, 1.56f}, {x, 0.22f, 0}, palette::SoilDark);
}

// The farms keep the middle of the pen clear (a circle of about 1.3 around the centre): their
// animals are put there.
void ChickenFarm(MeshBuilder& b) {
    Box(b, {3.7f, 0.04f, 3.7f}, {0, 0.02f, 0}, palette::Straw);
    Fence(b, 1.85f, palette::Wood);
    // Coop in the back corner, on little legs.
    for (float x : {1.0f, 1.6f})
        for (float z : {1.05f, 1.6f}) Box(b, {0.1f, 0.3f, 0.1f}, {x, 0.15f, z}, palette::WoodDark);
    Box(b, {0.85f, 0.7f, 0.8f}, {1.3f, 0.65f, 1.32f}, palette::RoofRed);
    b.Add(MeshBuilder::Prism({0.98f, 0.4f, 0.95f}), {1.3f, 1.2f, 1.32f}, {}, {1, 1, 1}, palette::Wood);
    Box(b, {0.3f, 0.36f, 0.05f}, {1.3f, 0.52f, 0.91f}, palette::Black);
    // Tilted so that the end at the coop is up: it climbs from about y = 0.09 to 0.31, meeting the
    // coop's floor (0.3) at its front wall (z = 0.92).
    Box(b, {0.26f, 0.05f, 0.5f}, {1.3f, 0.2f, 0.7f}, palette::Wood, {-25, 0, 0});  // ramp
    // Feeder and water in the side corners.
    Cyl(b, 0.26f, 0.18f, {-1.45f, 0, 1.45f}, palette::Metal, 10);
    // The water is 0.01 taller than the bowl, so its surface shows above it; level tops would
    // flicker. The feed below and the cows' trough are raised in the same way.
    Cyl(b, 0.2f, 0.19f, {-1.45f, 0, 1.45f}, palette::Water, 10);
    Box(b, {0.8f, 0.16f, 0.28f}, {1.3f, 0.08f, -1.55f}, palette::Wood);
    Box(b, {0.7f, 0.04f, 0.18f}, {1.3f, 0.17f, -1.55f}, palette::Gold);
}

void CowFarm(MeshBuilder& b) {
    Box(b, {3.7f, 0.03f, 3.7f}, {0, 0.015f, 0}, palette::GrassDark);
    Fence(b, 1.85f, palette::White);
    // A small red barn in the back corner.
    Box(b, {0.75f, 0.9f, 0.75f}, {1.4f, 0.45f, 1.4f}, palette::RoofRed);
    b.Add(MeshBuilder::Prism({0.9f, 0.45f, 0.9f}), {1.4f, 1.12f, 1.4f}, {}, {1, 1, 1}, palette::StoneDark);
    Box(b, {0.44f, 0.62f, 0.05f}, {1.4f, 0.31f, 1.02f}, palette::White);
    // Frame, door and brace each reach a little further south, with front faces at z = 0.995, 0.98
    // and 0.965, so the later ones stay visible.
    Box(b, {0.36f, 0.55f, 0.06f}, {1.4f, 0.28f, 1.01f}, palette::WoodDark);
    Box(b, {0.04f, 0.64f, 0.07f}, {1.4f, 0.31f, 1.0f}, palette::White, {0, 0, 38});
    // Trough of water and a hay bale along the sides.
    Box(b, {1.0f, 0.25f, 0.34f}, {0.6f, 0.125f, -1.55f}, palette::WoodDark);
    Box(b, {0.9f, 0.05f, 0.24f}, {0.6f, 0.24f, -1.55f}, palette::Water);
    Cyl(b, 0.28f, 0.5f, {-1.25f, 0.28f, 1.2f}, palette::Straw, 10, {0, 0, 90});
}

void FeedGenerator(MeshBuilder& b) {
    Box(b, {3.6f, 0.12f, 3.4f}, {0, 0.06f, 0}, palette::Stone);
    Box(b, {2.2f, 1.3f, 2.0f}, {-0.5f, 0.77f, 0.3f}, palette::Wood);
    // The quarter turn swaps the roof's sides: 2.4 ends up along z and 2.2 along x. Its middle is
    // at 1.42 + 0.35 = 1.77, the top of the walls plus half the roof's height.
    b.Add(MeshBuilder::Prism({2.4f, 0.7f, 2.2f}), {-0.5f, 1.77f, 0.3f}, {0, 90, 0}, {1, 1, 1}, palette::RoofGreen);
    Box(b, {0.7f, 0.9f, 0.06f}, {-0.5f, 0.57f, -0.72f}, palette::WoodDark);
    // The silo.
    Cyl(b, 0.6f, 2.2f, {1.2f, 0.12f, 0.8f}, palette::Metal, 14);
    for (float y : {0.6f, 1.2f, 1.8f}) Cyl(b, 0.62f, 0.06f, {1.2f, y, 0.8f}, palette::MetalDark, 14);
    b.Add(MeshBuilder::Cone(0.66f, 0.5f, 14), {1.2f, 2.32f, 0.8f}, {}, {1, 1, 1}, palette::RoofGreen);
    // At 60 degrees its ends are near (1.13, 0.88) in x and z, inside the silo, and (0.17, 0.33),
    // over the wooden building, so it joins the two.
    Box(b, {0.16f, 0.16f, 1.1f}, {0.65f, 1.9f, 0.6f}, palette::MetalDark, {0, 60, 0});  // chute
    // Sacks of feed out front.
    const Mesh sack = MeshBuilder::Sphere(0.28f, 4, 7);
    b.Add(sack, {1.1f, 0.32f, -0.9f}, {}, {1, 0.8f, 0.9f}, palette::Straw);
    b.Add(sack, {1.55f, 0.3f, -1.05f}, {0, 40, 0}, {0.9f, 0.75f, 0.85f}, ModelKit::Shade(palette::Straw, 0.9f));
    b.Add(sack, {1.3f, 0.62f, -0.95f}, {0, 20, 0}, {0.8f, 0.7f, 0.8f}, palette::LeafLight);
}

void Kitchen(MeshBuilder& b) {
    Box(b, {3.6f, 0.12f, 3.4f}, {0, 0.06f, 0}, palette::Stone);
    Box(b, {2.8f, 1.4f, 2.4f}, {0, 0.82f, 0.3f}, palette::Wall);
    Box(b, {2.9f, 0.12f, 2.5f}, {0, 1.55f, 0.3f}, palette::Wood);
    b.Add(MeshBuilder::Prism({3.1f, 0.9f, 2.8f}), {0, 2.06f, 0.3f}, {}, {1, 1, 1}, palette::RoofOrange);
    Box(b, {0.5f, 1.3f, 0.5f}, {0.9f, 2.2f, 0.8f}, palette::Stone);
    Box(b, {0.6f, 0.12f, 0.6f}, {0.9f, 2.9f, 0.8f}, palette::StoneDark);
    Box(b, {0.7f, 1.0f, 0.06f}, {-0.6f, 0.62f, -0.92f}, palette::WoodDark);
    WindowSouth(b, {0.6f, 0.95f, -0.91f});
    WindowWest(b, {-1.41f, 0.95f, 0.3f});
    // An awning and a cooking pot on a little stove out front.
    Box(b, {1.2f, 0.06f, 0.5f}, {0.6f, 1.4f, -1.1f}, palette::Red, {-18, 0, 0});
    Box(b, {0.6f, 0.45f, 0.6f}, {1.1f, 0.34f, -1.35f}, palette::StoneDark);
    Cyl(b, 0.26f, 0.3f, {1.1f, 0.56f, -1.35f}, palette::MetalDark, 12);
    Cyl(b, 0.21f, 0.31f, {1.1f, 0.57f, -1.35f}, palette::Orange, 12);
}

void DrinksFactory(MeshBuilder& b) {
    Box(b, {3.6f, 0.12f, 3.4f}, {0, 0.06f, 0}, palette::Stone);
    Box(b, {2.2f, 1.5f, 2.2f}, {-0.6f, 0.87f, 0.4f}, palette::Glass);
    Box(b, {2.3f, 0.2f, 2.3f}, {-0.6f, 1.7f, 0.4f}, palette::RoofBlue);
    for (float x : {-1.4f, -0.6f, 0.2f}) Box(b, {0.08f, 1.5f, 0.08f}, {x, 0.87f, -0.72f}, palette::White);
    Box(b, {0.6f, 0.9f, 0.06f}, {-0.6f, 0.57f, -0.73f}, palette::RoofBlue);
    // Two juice tanks: apple red and pear green, with a pipe between them.
    Cyl(b, 0.5f, 1.6f, {1.1f, 0.12f, 0.9f}, palette::Red, 14);
    // A sphere squashed to half height and centred on the tank's top (0.12 + 1.6 = 1.72) makes a
    // domed lid; its lower half is hidden inside the tank.
    b.Add(MeshBuilder::Sphere(0.5f, 5, 14), {1.1f, 1.72f, 0.9f}, {}, {1, 0.5f, 1}, ModelKit::Shade(palette::Red, 1.1f));
    Cyl(b, 0.45f, 1.3f, {1.1f, 0.12f, -0.5f}, palette::LeafLight, 14);
    b.Add(MeshBuilder::Sphere(0.45f, 5, 14), {1.1f, 1.42f, -0.5f}, {}, {1, 0.5f, 1}, ModelKit::Shade(palette::LeafLight, 1.1f));
    Cyl(b, 0.07f, 1.4f, {1.1f, 1.1f, 0.2f}, palette::Metal, 8, {90, 0, 0});
    Cyl(b, 0.07f, 0.8f, {0.5f, 1.0f, 0.1f}, palette::Metal, 8, {0, 0, 90});
    // Crates of bottles.
    Box(b, {0.5f, 0.3f, 0.4f}, {-1.2f, 0.27f, -1.2f}, palette::Wood);
    for (int i = 0; i < 3; ++i) Cyl(b, 0.06f, 0.22f, {-1.35f + 0.15f * float(i), 0.42f, -1.2f}, palette::Orange, 6);
}

void DairyFactory(MeshBuilder& b) {
    Box(b, {3.6f, 0.12f, 3.4f}, {0, 0.06f, 0}, palette::Stone);
    Box(b, {2.4f, 1.4f, 2.2f}, {-0.5f, 0.82f, 0.4f}, palette::White);
    b.Add(MeshBuilder::Prism({2.6f, 0.8f, 2.4f}), {-0.5f, 1.92f, 0.4f}, {}, {1, 1, 1}, palette::RoofBlue);
    Box(b, {0.7f, 1.0f, 0.06f}, {-0.9f, 0.62f, -0.72f}, palette::RoofBlue);
    WindowSouth(b, {0.2f, 0.95f, -0.71f});
    // Black patches on the walls, like the cows.
    Box(b, {0.5f, 0.35f, 0.04f}, {0.2f, 1.35f, -0.71f}, palette::Black);
    Box(b, {0.04f, 0.4f, 0.6f}, {-1.71f, 0.6f, 0.9f}, palette::Black);
    // The milk tank lying on its side, on two cradles.
    Cyl(b, 0.5f, 2.0f, {1.25f, 0.75f, -0.6f}, palette::Metal, 14, {90, 0, 0});
    for (float z : {-0.3f, 1.1f}) Box(b, {0.8f, 0.3f, 0.2f}, {1.25f, 0.27f, z}, palette::MetalDark);
    Box(b, {0.5f, 0.08f, 0.5f}, {1.25f, 1.26f, 0.4f}, palette::MetalDark);
    // Milk churns.
    for (float x : {-1.3f, -1.0f}) {
        Cyl(b, 0.13f, 0.36f, {x, 0.12f, -1.25f}, palette::Metal, 8);
        Cyl(b, 0.08f, 0.1f, {x, 0.48f, -1.25f}, palette::MetalDark, 8);
    }
}

// The lambda copies build, since the parameter refers to a temporary made from the plain function
// and gone once Building returns. name serves as both template name and mesh key, so it must be
// unique and must outlive the registration.
void Building(const char* name, const ModelKit::MeshFactory& build, engine::vec2 shadow) {
    ModelKit::Register(name, [name, build, shadow](engine::SceneObject& root) {
        ModelKit::Draw(root, ModelKit::Cached(name, build));
        ModelKit::Shadow(root, shadow);
    });
}
}  // namespace

void BuildingModels::Register() {
    Building(models::MainHouse, MainHouse, {4.0f, 3.8f});
    Building(models::Bed, Bed, {2.0f, 2.0f});
    Building(models::ChickenFarm, ChickenFarm, {4.0f, 4.0f});
    Building(models::CowFarm, CowFarm, {4.0f, 4.0f});
    Building(models::FeedGenerator, FeedGenerator, {4.0f, 3.8f});
    Building(models::Kitchen, Kitchen, {4.0f, 3.8f});
    Building(models::DrinksFactory, DrinksFactory, {4.0f, 3.8f});
    Building(models::DairyFactory, DairyFactory, {4.0f, 3.8f});
}

}  // namespace oatvale
