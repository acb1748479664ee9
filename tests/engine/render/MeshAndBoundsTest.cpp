/*
 * Checks mesh geometry first on its own and then as placed in a scene. The builder's primitives
 * and a merged mesh are walked triangle by triangle, comparing index winding with stored normals
 * and extents with a table. The same kind of box is then given to renderers on moved, turned,
 * scaled and parented objects, whose world bounds must match hand-computed corners. A flat sprite
 * is checked in the same way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Compares with a small tolerance, since rotations leave rounding errors that exact equality would
// trip over.
void ExpectVec(vec3 actual, vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

struct Primitive {
    std::string name;
    Mesh mesh;
    vec3 min, max;
    bool closed;  // a solid whose faces must all point outwards
};

// Expected corners show where each shape has its origin: box, sphere and prism are centred on it,
// while cylinder and cones stand on y 0.
std::vector<Primitive> Primitives() {
    return {
        {"box", MeshBuilder::Box({2, 1, 4}), {-1, -0.5f, -2}, {1, 0.5f, 2}, true},
        {"cylinder", MeshBuilder::Cylinder(0.5f, 2, 16), {-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f}, true},
        {"pyramid", MeshBuilder::Cone(1, 3, 4), {-1, 0, -1}, {1, 3, 1}, true},
        {"frustum", MeshBuilder::Cone(1, 1, 8, {}, 0.5f), {-1, 0, -1}, {1, 1, 1}, true},
        {"sphere", MeshBuilder::Sphere(1, 6, 10), {-1, -1, -1}, {1, 1, 1}, true},
        {"prism", MeshBuilder::Prism({2, 1, 1}), {-1, -0.5f, -0.5f}, {1, 0.5f, 0.5f}, true},
        {"plane", MeshBuilder::Plane(2, 3), {-1, 0, -1.5f}, {1, 0, 1.5f}, false},
        {"ring", MeshBuilder::Ring(0.5f, 1, 32), {-1, 0, -1}, {1, 0, 1}, false},
        {"disc", MeshBuilder::Disc(1, 32), {-1, 0, -1}, {1, 0, 1}, false},
    };
}

TEST(MeshBuilder, PrimitivesHaveTheirSizeAndFacesTurnedOutwards) {
    for (const Primitive& p : Primitives()) {
        SCOPED_TRACE(p.name);
        ASSERT_FALSE(p.mesh.indices.empty());
        ASSERT_EQ(p.mesh.indices.size() % 3, 0u);
        const Bounds& b = p.mesh.LocalBounds();
        // Round primitives reach their radius at a vertex only for some segment counts.
        EXPECT_NEAR(b.Min().y, p.min.y, 1e-4f);
        EXPECT_NEAR(b.Max().y, p.max.y, 1e-4f);
        EXPECT_LE(b.Max().x, p.max.x + 1e-4f);
        // The 5% slack is tight for few segments: ten of them with a vertex on the x axis reach
        // sin 72° = 0.951 of the radius in z.
        EXPECT_GE(b.Max().x, p.max.x * 0.95f);
        EXPECT_LE(b.Max().z, p.max.z + 1e-4f);
        EXPECT_GE(b.Max().z, p.max.z * 0.95f);
        for (size_t i = 0; i < p.mesh.indices.size(); i += 3) {
            const Vertex& a = p.mesh.vertices[p.mesh.indices[i]];
            const Vertex& v1 = p.mesh.vertices[p.mesh.indices[i + 1]];
            const Vertex& v2 = p.mesh.vertices[p.mesh.indices[i + 2]];
            // The cross product follows the index order, and its length is twice the triangle's
            // area.
            const vec3 winding = glm::cross(v1.position - a.position, v2.position - a.position);
            // A triangle without area has no direction, so the comparison with the normal would
            // fail on it for no good reason.
            if (glm::length(winding) < 1e-9f) continue;
            // The winding and the stored normal agree, so culling and lighting agree.
            ASSERT_GT(glm::dot(winding, a.normal), 0) << "triangle " << i / 3;
            ASSERT_NEAR(glm::length(a.normal), 1, 1e-4f);
            if (p.closed) {
                // Works because the closed shapes in the table are convex: from the centre of the
                // bounds, each face lies on the side its outward normal points to. A concave solid
                // would need another test.
                const vec3 centroid = (a.position + v1.position + v2.position) / 3.0f;
                ASSERT_GT(glm::dot(a.normal, centroid - b.center), 0) << "triangle " << i / 3 << " faces inwards";
            } else {
                ASSERT_GT(a.normal.y, 0.99f) << "flat shapes face up";
            }
        }
    }
}

TEST(MeshBuilder, MergedPartsKeepTheirPlaceColourAndOutwardFaces) {
    MeshBuilder b;
    b.Add(MeshBuilder::Box({1, 1, 1}, {1, 0, 0, 1}), {2, 0.5f, 0});
    // A scale of -1 in x reverses the winding against the normals, so this part passes the loop
    // below only if Add makes up for it. The box is symmetric, so mirroring leaves its extent
    // alone: x runs from -2.5 to -1.5.
    b.Add(MeshBuilder::Box({1, 1, 1}), {-2, 0.5f, 0}, {0, 0, 0}, {-1, 1, 1}, {0, 0, 1, 0.5f});  // mirrored
    const Mesh m = b.Build();
    ExpectVec(m.LocalBounds().Min(), {-2.5f, 0, -0.5f}, "min");
    ExpectVec(m.LocalBounds().Max(), {2.5f, 1, 0.5f}, "max");
    // Relies on parts being appended in the order they were added: the first vertex belongs to the
    // red box, the last to the tinted one.
    EXPECT_EQ(m.vertices.front().color, vec4(1, 0, 0, 1));
    EXPECT_EQ(m.vertices.back().color, vec4(0, 0, 1, 0.5f));
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vertex& a = m.vertices[m.indices[i]];
        const vec3 winding = glm::cross(m.vertices[m.indices[i + 1]].position - a.position,
                                        m.vertices[m.indices[i + 2]].position - a.position);
        ASSERT_GT(glm::dot(winding, a.normal), 0) << "triangle " << i / 3;
    }
    // Copies are new meshes to the GPU caches.
    const Mesh copy = m;
    EXPECT_NE(copy.Id(), m.Id());
}

TEST(RendererBounds, MeshAndSpriteBoundsFollowTheObjectsWorldPose) {
    Engine engine;
    Scene& scene = engine.GetScene();
    auto mesh = std::make_shared<Mesh>(MeshBuilder::Box({2, 1, 4}));
    struct Case {
        std::string name;
        vec3 parentPosition, position, euler, scale;
        vec3 min, max;
    };
    // The box's half extents are 1, 0.5 and 2. A quarter turn about y swaps x and z, giving 2,
    // 0.5, 1; the scale gives 1*2, 0.5*3 and 2*0.5. Under the parent the centre is 5+1 = 6 in x,
    // so x runs from 5 to 7.
    const Case cases[] = {
        {"placed", {0, 0, 0}, {10, 0.5f, 5}, {0, 0, 0}, {1, 1, 1}, {9, 0, 3}, {11, 1, 7}},
        {"turned a quarter", {0, 0, 0}, {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {-2, -0.5f, -1}, {2, 0.5f, 1}},
        {"scaled", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {2, 3, 0.5f}, {-2, -1.5f, -1}, {2, 1.5f, 1}},
        {"under a moved parent", {5, 1, 5}, {1, 0, 0}, {0, 0, 0}, {1, 1, 1}, {5, 0.5f, 3}, {7, 1.5f, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* parent = scene.CreateObject("Parent");
        parent->GetTransform().SetPosition(c.parentPosition);
        SceneObject* o = parent->CreateChild("Model");
        o->GetTransform().SetLocalPosition(c.position);
        o->GetTransform().SetLocalEulerAngles(c.euler);
        o->GetTransform().SetLocalScale(c.scale);
        auto* r = o->AddComponent<MeshRenderer>(mesh, Color{});
        const auto bounds = r->WorldBounds();
        ASSERT_TRUE(bounds);
        ExpectVec(bounds->Min(), c.min, "min");
        ExpectVec(bounds->Max(), c.max, "max");
        // The object's own bounds (the harness's screen point) are the renderer's.
        ExpectVec(o->WorldBounds()->center, bounds->center, "object bounds");
    }
    SceneObject* empty = scene.CreateObject("NoMesh");
    // Without a mesh the result is an empty optional, not a box of zero size.
    EXPECT_FALSE(empty->AddComponent<MeshRenderer>()->WorldBounds());

    SceneObject* flat = scene.CreateObject("Shadow");
    flat->GetTransform().SetPosition({3, 0.02f, 3});
    flat->GetTransform().SetLocalEulerAngles({0, 90, 0});
    auto* s = flat->AddComponent<SpriteRenderer>();
    s->facing = SpriteRenderer::Facing::Flat;
    // Lying flat, the 4 runs along x and the 2 along z until the quarter turn swaps them: x is 3±1
    // and z is 3±2, with no thickness in y.
    s->size = {4, 2};
    ExpectVec(s->WorldBounds()->Min(), {2, 0.02f, 1}, "flat sprite min");
    ExpectVec(s->WorldBounds()->Max(), {4, 0.02f, 5}, "flat sprite max");
}

}  // namespace
