/*
 * Builds the ground of the farm and three decorations, rock, bush and flowers, and registers them
 * as templates. The ground is one mesh made of nested squares around the origin: a grid of 30 by
 * 30 cells, a path, a band of light grass and the meadow, with earth walls below the outer rim.
 * The squares meet edge to edge, so a change to one width must be carried into its neighbours.
 * Colour differences are baked into the mesh, which lets the whole ground draw with one renderer.
 */
#include "game/content/models/TerrainModels.h"

#include "game/content/ModelNames.h"
#include "game/content/models/ModelKit.h"

namespace oatvale {
namespace {
using engine::Color;
using engine::MeshBuilder;
using engine::vec3;

// Half the side of the square ground. The tile loop relies on 40 being a multiple of the tile size
// 4, so that tile edges fall exactly on 16.
constexpr float kHalfTerrain = 40;
// Half the side of the grid: cells of size 1 run from -15 to 15, which is where the 30 in the cell
// loops comes from.
constexpr float kHalfGrid = 15;

// The outward direction of the terrain side turned by yaw degrees (0: south, -z).
vec3 FromEulerYaw(float yaw) { return engine::FromEuler({0, yaw, 0}) * vec3(0, 0, -1); }

// Amount is the largest relative change: 0.035 gives factors from 0.965 to 1.035.
Color Vary(Color c, float amount, int seed) { return ModelKit::Shade(c, 1 + amount * ModelKit::Jitter(seed)); }

void BuildTerrain(MeshBuilder& b) {
    // Meadow tiles around the farm, each a touch lighter or darker so the ground is not flat paint.
    const engine::Mesh tile = MeshBuilder::Plane(4, 4);
    // Advances for skipped tiles too, because continue still runs the loop's step. A tile's shade
    // thus depends on its place alone and not on the size of the hole.
    int seed = 1;
    for (float x = -kHalfTerrain; x < kHalfTerrain; x += 4)
        for (float z = -kHalfTerrain; z < kHalfTerrain; z += 4, ++seed) {
            // Leaves out the 8 by 8 tiles that lie wholly within 16 of the centre, where the band,
            // path and grid go.
            if (x >= -16 && x + 4 <= 16 && z >= -16 && z + 4 <= 16) continue;
            // Plane is centred on its position, hence the + 2 from corner to middle.
            b.Add(tile, {x + 2, -0.01f, z + 2}, {0, 0, 0}, {1, 1, 1}, Vary(palette::Grass, 0.035f, seed));
        }
    // Light grass between the meadow tiles (|x|, |z| >= 16) and the path (up to 15.5).
    const float inner = kHalfGrid + 0.5f, outer = 16, band = outer - inner, mid = (inner + outer) * 0.5f;
    // The long strips are 32 by 0.5 and take the corners; the short ones are only 31 long and fit
    // between them. If both had the full length, the corners would hold two surfaces at the same
    // height and flicker.
    const engine::Mesh longBand = MeshBuilder::Plane(2 * outer, band), shortBand = MeshBuilder::Plane(band, 2 * inner);
    b.Add(longBand, {0, 0, -mid}, {}, {1, 1, 1}, palette::GrassLight);
    b.Add(longBand, {0, 0, mid}, {}, {1, 1, 1}, palette::GrassLight);
    b.Add(shortBand, {-mid, 0, 0}, {}, {1, 1, 1}, palette::GrassLight);
    b.Add(shortBand, {mid, 0, 0}, {}, {1, 1, 1}, palette::GrassLight);
    // The grid: a soft checker of cells, so a player can count them.
    const engine::Mesh cell = MeshBuilder::Plane(1, 1);
    // Cell centres run from -14.5 to 14.5. An odd or even sum of the indices picks the colour, so
    // cells that share an edge differ.
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 30; ++j)
            b.Add(cell, {-kHalfGrid + float(i) + 0.5f, 0, -kHalfGrid + float(j) + 0.5f}, {0, 0, 0}, {1, 1, 1},
                  (i + j) % 2 ? palette::CellA : palette::CellB);
    // A sandy path around the grid.
    const float w = 0.5f, edge = kHalfGrid + w * 0.5f;
    // Laid out like the grass band: the strips along x are 31 long and include the corners, those
    // along z are 30. Centred at 15.25, they cover 15 to 15.5, from the edge of the grid to the
    // start of the band.
    const engine::Mesh along = MeshBuilder::Plane(2 * kHalfGrid + 2 * w, w), across = MeshBuilder::Plane(w, 2 * kHalfGrid);
    b.Add(along, {0, 0, -edge}, {}, {1, 1, 1}, palette::Path);
    b.Add(along, {0, 0, edge}, {}, {1, 1, 1}, palette::Path);
    b.Add(across, {-edge, 0, 0}, {}, {1, 1, 1}, palette::Path);
    b.Add(across, {edge, 0, 0}, {}, {1, 1, 1}, palette::Path);
    // Earth under the rim, seen where the meadow ends: only its sides, the top is all grass.
    const engine::Mesh side = MeshBuilder::Plane(2 * kHalfTerrain, 3);
    for (int k = 0; k < 4; ++k) {
        const float yaw = 90.0f * float(k);
        const vec3 out = FromEulerYaw(yaw) * kHalfTerrain;
        // The pitch of -90 stands the flat plane upright facing -z, and the yaw then turns it to
        // the side that out points to. For k = 0 the wall stands at z = -40.
        b.Add(side, out + vec3(0, -1.51f, 0), {-90, yaw, 0}, {1, 1, 1}, palette::Earth);
    }
}

// The ball has a diameter of 1, so a scale is a size in units. Each stone's centre is at half its
// y scale, 0.75 / 2 = 0.375 for the largest, which rests it on the ground; change the two
// together.
void BuildRock(MeshBuilder& b) {
    const engine::Mesh stone = MeshBuilder::Sphere(0.5f, 4, 6);
    b.Add(stone, {0, 0.375f, 0}, {0, 20, 0}, {1.1f, 0.75f, 0.9f}, palette::Stone);
    b.Add(stone, {0.42f, 0.225f, 0.22f}, {0, 60, 0}, {0.55f, 0.45f, 0.5f}, palette::StoneDark);
    b.Add(stone, {-0.35f, 0.15f, 0.3f}, {0, 10, 0}, {0.4f, 0.3f, 0.4f}, ModelKit::Shade(palette::Stone, 1.08f));
}

// The three leaf balls keep the rock's rule of centre height equal to half the y scale.
void BuildBush(MeshBuilder& b) {
    const engine::Mesh ball = MeshBuilder::Sphere(0.5f, 5, 8);
    b.Add(ball, {0, 0.4f, 0}, {}, {0.9f, 0.8f, 0.9f}, palette::Leaf);
    b.Add(ball, {0.36f, 0.28f, 0.12f}, {0, 30, 0}, {0.62f, 0.56f, 0.62f}, palette::LeafDark);
    b.Add(ball, {-0.32f, 0.26f, 0.18f}, {0, 70, 0}, {0.6f, 0.52f, 0.6f}, palette::LeafLight);
    const engine::Mesh berry = MeshBuilder::Sphere(0.06f, 2, 4);
    // The berries are placed by hand on the leaf surface, so resizing the balls can bury them or
    // leave them hanging.
    b.Add(berry, {0.1f, 0.7f, 0.3f}, {}, {1, 1, 1}, palette::Red);
    b.Add(berry, {-0.3f, 0.5f, 0.4f}, {}, {1, 1, 1}, palette::Red);
    b.Add(berry, {0.45f, 0.45f, 0.3f}, {}, {1, 1, 1}, palette::Red);
}

void BuildFlowers(MeshBuilder& b) {
    // Petals are a pixel or two across: diamonds, not balls.
    const engine::Mesh stem = MeshBuilder::Cylinder(0.025f, 0.35f, 3, {}, false);
    const engine::Mesh petal = MeshBuilder::Sphere(0.07f, 2, 4);
    const engine::Mesh leaf = MeshBuilder::Sphere(0.1f, 2, 4);
    const Color colors[] = {palette::Pink, palette::Yellow, palette::White, palette::Purple, palette::Red};
    // Runs parallel to colors: entry i of both describes one flower, and the loop's 5 must match
    // their length.
    const vec3 spots[] = {{0, 0, 0}, {0.28f, 0, 0.12f}, {-0.22f, 0, 0.22f}, {0.1f, 0, -0.28f}, {-0.26f, 0, -0.16f}};
    for (int i = 0; i < 5; ++i) {
        const float h = 0.28f + 0.08f * ModelKit::Jitter(i);
        // The shared stem is 0.35 high, so scaling by h / 0.35 makes it exactly h, between 0.20
        // and 0.36, and the petals meet its top.
        b.Add(stem, spots[i], {}, {1, h / 0.35f, 1}, palette::LeafDark);
        b.Add(leaf, spots[i] + vec3(0.05f, 0.08f, 0), {0, 30.0f * float(i), 0}, {1, 0.35f, 0.6f}, palette::Leaf);
        for (int k = 0; k < 5; ++k) {
            // A fifth of a full turn in radians, which spaces the five petals evenly.
            const float a = float(k) * 1.2566f;
            b.Add(petal, spots[i] + vec3(0.07f * std::cos(a), h, 0.07f * std::sin(a)), {}, {1, 0.5f, 1}, colors[i]);
        }
        // Raised by 0.02 so that the flower's centre shows above the petals.
        b.Add(petal, spots[i] + vec3(0, h + 0.02f, 0), {}, {0.7f, 0.5f, 0.7f}, palette::Yellow);
    }
}
}  // namespace

void TerrainModels::Register() {
    // The ground takes no shadow blot, unlike the three decorations.
    ModelKit::Register(models::Terrain, [](engine::SceneObject& root) {
        ModelKit::Draw(root, ModelKit::Cached(models::Terrain, BuildTerrain));
    });
    ModelKit::Register(models::DecorationRock, [](engine::SceneObject& root) {
        ModelKit::Draw(root, ModelKit::Cached(models::DecorationRock, BuildRock));
        ModelKit::Shadow(root, {1.6f, 1.4f});
    });
    ModelKit::Register(models::DecorationBush, [](engine::SceneObject& root) {
        ModelKit::Draw(root, ModelKit::Cached(models::DecorationBush, BuildBush));
        ModelKit::Shadow(root, {1.7f, 1.5f});
    });
    ModelKit::Register(models::DecorationFlower, [](engine::SceneObject& root) {
        ModelKit::Draw(root, ModelKit::Cached(models::DecorationFlower, BuildFlowers));
        // Half the default strength, as thin flowers cast less shade than a rock or bush.
        ModelKit::Shadow(root, {0.9f, 0.9f}, 0.2f);
    });
}

}  // namespace oatvale
