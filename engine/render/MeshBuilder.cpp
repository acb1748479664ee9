/*
 * Builds faceted meshes from flat quads and triangles, which append vertices of their own, so
 * neighbouring faces share none and keep a hard edge. A primitive starts from an empty mesh, adds
 * its faces, in some cases turns them the right way round, and leaves through Done, which fits the
 * bounds. Add copies a part into mesh_ under a transform, and Build hands out a copy, so the
 * builder can go on growing afterwards. Front faces wind counter-clockwise, and Add keeps that
 * true for mirrored parts.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;

vec4 V4(Color c) { return {c.r, c.g, c.b, c.a}; }

// A flat quad a-b-c-d (counter-clockwise seen from the front).
void Quad(Mesh& m, vec3 a, vec3 b, vec3 c, vec3 d, Color color, vec2 uv0 = {0, 0}, vec2 uv1 = {1, 1}) {
    // Corners a, b and d alone decide the normal, so c must lie in their plane, and the three must
    // not fall on one line, where the cross product has no direction.
    const vec3 n = glm::normalize(glm::cross(b - a, d - a));
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, {uv0.x, uv0.y}, V4(color)});
    m.vertices.push_back({b, n, {uv1.x, uv0.y}, V4(color)});
    m.vertices.push_back({c, n, {uv1.x, uv1.y}, V4(color)});
    m.vertices.push_back({d, n, {uv0.x, uv1.y}, V4(color)});
    // Both halves use corners a and c, so changing either vertex reaches both triangles. In a mesh
    // that already holds 24 vertices the indices are 24, 25, 26 and 24, 26, 27.
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Triangle(Mesh& m, vec3 a, vec3 b, vec3 c, Color color) {
    vec3 n = glm::cross(b - a, c - a);
    // A triangle without area has no direction of its own; up takes the place of the NaN that
    // normalize would give.
    n = glm::length(n) > 1e-12f ? glm::normalize(n) : vec3(0, 1, 0);
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, {0, 0}, V4(color)});
    m.vertices.push_back({b, n, {1, 0}, V4(color)});
    m.vertices.push_back({c, n, {0.5f, 1}, V4(color)});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

vec3 OnCircle(float radius, float angle, float y) { return {radius * std::cos(angle), y, radius * std::sin(angle)}; }

Mesh Done(Mesh m) {
    // The faces were pushed straight into the vertex list, which leaves the bounds untouched until
    // here.
    m.RecalculateBounds();
    return m;
}
}  // namespace

Mesh MeshBuilder::Box(vec3 size, Color color) {
    Mesh m;
    const vec3 h = size * 0.5f;
    // The first four corners go round the -z side and the last four round the +z side in the same
    // order, so p[i] and p[i + 4] are joined by an edge.
    const vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                       {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    Quad(m, p[4], p[5], p[6], p[7], color);  // +z
    Quad(m, p[1], p[0], p[3], p[2], color);  // -z
    Quad(m, p[5], p[1], p[2], p[6], color);  // +x
    Quad(m, p[0], p[4], p[7], p[3], color);  // -x
    Quad(m, p[7], p[6], p[2], p[3], color);  // +y
    Quad(m, p[0], p[1], p[5], p[4], color);  // -y
    return Done(std::move(m));
}

Mesh MeshBuilder::Cone(float radius, float height, int segments, Color color, float topRadius, bool bottomCap) {
    Mesh m;
    segments = std::max(segments, 3);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * kPi * float(i) / float(segments), a1 = 2 * kPi * float(i + 1) / float(segments);
        const vec3 b0 = OnCircle(radius, a0, 0), b1 = OnCircle(radius, a1, 0);
        // A frustum needs four-cornered sides and a cap on top. At a top radius of 0 the upper
        // edge shrinks to a point, and half of each quad would have no area.
        if (topRadius > 0) {
            // The angle grows from +x towards +z, so going from b1 back to b0 is what makes the
            // side face outwards.
            Quad(m, b1, b0, OnCircle(topRadius, a0, height), OnCircle(topRadius, a1, height), color);
            Triangle(m, {0, height, 0}, OnCircle(topRadius, a1, height), OnCircle(topRadius, a0, height), color);
        } else {
            Triangle(m, b1, b0, {0, height, 0}, color);
        }
        if (bottomCap) Triangle(m, {0, 0, 0}, b0, b1, color);
    }
    return Done(std::move(m));
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments, Color color, bool bottomCap) {
    return Cone(radius, height, segments, color, radius, bottomCap);
}

Mesh MeshBuilder::Sphere(float radius, int rings, int segments, Color color) {
    Mesh m;
    // With two rings or more, each pole gets its own band of triangles. 4 rings and 6 segments
    // give 12 pole triangles and 12 quads, 36 triangles in all.
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    auto point = [&](int ring, int seg) {
        const float theta = kPi * float(ring) / float(rings);
        const float phi = 2 * kPi * float(seg) / float(segments);
        return vec3(radius * std::sin(theta) * std::cos(phi), radius * std::cos(theta),
                    radius * std::sin(theta) * std::sin(phi));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            if (r == 0) Triangle(m, a, c, d, color);  // a and b are the north pole
            else if (r == rings - 1) Triangle(m, a, b, c, color);  // c and d are the south pole
            else Quad(m, a, b, c, d, color);
        }
    // Outward faces: flip any triangle whose normal points inward.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vertex& v0 = m.vertices[m.indices[i]];
        const Vertex& v1 = m.vertices[m.indices[i + 1]];
        const Vertex& v2 = m.vertices[m.indices[i + 2]];
        // The sphere is centred on the origin, so the middle of a face also points outwards, and
        // the sign of the dot product tells which way the face looks.
        const vec3 centre = (v0.position + v1.position + v2.position) / 3.0f;
        vec3 n = glm::cross(v1.position - v0.position, v2.position - v0.position);
        if (glm::dot(n, centre) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]), n = -n;
        // The halves of a quad share two vertices, which are written twice; both halves lie in one
        // plane, so the second write changes nothing.
        if (glm::length(n) > 1e-12f) {
            n = glm::normalize(n);
            for (int k = 0; k < 3; ++k) m.vertices[m.indices[i + k]].normal = n;
        }
    }
    return Done(std::move(m));
}

Mesh MeshBuilder::Plane(float width, float depth, Color color) {
    Mesh m;
    const float x = width * 0.5f, z = depth * 0.5f;
    // Starting from the +z edge makes the normal point up and puts v = 0 at +z and v = 1 at -z.
    Quad(m, {-x, 0, z}, {x, 0, z}, {x, 0, -z}, {-x, 0, -z}, color);
    return Done(std::move(m));
}

Mesh MeshBuilder::Prism(vec3 size, Color color) {
    Mesh m;
    const vec3 h = size * 0.5f;
    const vec3 l0{-h.x, -h.y, -h.z}, l1{-h.x, -h.y, h.z}, lt{-h.x, h.y, 0};
    const vec3 r0{h.x, -h.y, -h.z}, r1{h.x, -h.y, h.z}, rt{h.x, h.y, 0};
    Quad(m, l0, r0, rt, lt, color);  // south slope
    Quad(m, r1, l1, lt, rt, color);  // north slope
    Quad(m, l0, l1, r1, r0, color);  // bottom
    Triangle(m, l1, l0, lt, color);
    Triangle(m, r0, r1, rt, color);
    // Outward faces whatever the corner order above.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vertex& a = m.vertices[m.indices[i]];
        const vec3 b = m.vertices[m.indices[i + 1]].position, c = m.vertices[m.indices[i + 2]].position;
        // The origin lies inside the prism, so the middle of a face serves as its outward
        // direction. For the first slope the product is negative, and its corners 0, 1, 2 become
        // 0, 2, 1.
        const vec3 centre = (a.position + b + c) / 3.0f;
        if (glm::dot(glm::cross(b - a.position, c - a.position), centre) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
    // This has to wait until the flips are done: the normals stored so far came from the old
    // corner order.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                   c = m.vertices[m.indices[i + 2]].position;
        const vec3 n = glm::normalize(glm::cross(b - a, c - a));
        for (int k = 0; k < 3; ++k) m.vertices[m.indices[i + size_t(k)]].normal = n;
    }
    return Done(std::move(m));
}

Mesh MeshBuilder::Disc(float radius, int segments, Color color) { return Ring(0, radius, segments, color); }

Mesh MeshBuilder::Ring(float innerRadius, float outerRadius, int segments, Color color) {
    Mesh m;
    segments = std::max(segments, 3);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * kPi * float(i) / float(segments), a1 = 2 * kPi * float(i + 1) / float(segments);
        const vec3 o0 = OnCircle(outerRadius, a0, 0), o1 = OnCircle(outerRadius, a1, 0);
        // Without a hole the inner edge collapses onto the centre, so a single triangle fills the
        // segment.
        if (innerRadius <= 0) {
            Triangle(m, {0, 0, 0}, o1, o0, color);
        } else {
            Quad(m, OnCircle(innerRadius, a0, 0), OnCircle(innerRadius, a1, 0), o1, o0, color);
        }
    }
    // Up-facing, with uv mapping the outer circle onto 0..1.
    for (Vertex& v : m.vertices) {
        v.normal = {0, 1, 0};
        // The outer radius is a divisor and must not be 0. At radius 2, x = -2, 0 and 2 map to 0,
        // 0.5 and 1.
        v.uv = {v.position.x / (2 * outerRadius) + 0.5f, v.position.z / (2 * outerRadius) + 0.5f};
    }
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                   c = m.vertices[m.indices[i + 2]].position;
        // All corners have y = 0, so the cross product points straight up or down and the sign of
        // y settles the winding.
        if (glm::cross(b - a, c - a).y < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
    return Done(std::move(m));
}

glm::mat4 MeshBuilder::Pose(vec3 position, vec3 eulerDegrees, vec3 scale) {
    // Points are scaled first, then turned, then moved: with scale 2, no rotation and position (5,
    // 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
    glm::mat4 t = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(FromEuler(eulerDegrees));
    return glm::scale(t, scale);
}

MeshBuilder& MeshBuilder::Add(const Mesh& part, const glm::mat4& transform, Color tint) {
    // The inverse transpose keeps normals at right angles to the surface under uneven scaling,
    // where the transform itself would tilt them.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A negative determinant, as from scale (-1, 1, 1), turns triangles inside out; exchanging
    // their last two corners below turns them back.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    // Read before the loop appends, so that the part's index 0 lands on the first vertex added
    // here.
    const auto base = static_cast<uint32_t>(mesh_.vertices.size());
    for (Vertex v : part.vertices) {
        v.position = vec3(transform * vec4(v.position, 1));
        const vec3 n = normalMatrix * v.normal;
        v.normal = glm::length(n) > 1e-12f ? glm::normalize(n) : vec3(0, 1, 0);
        v.color *= V4(tint);
        mesh_.vertices.push_back(v);
    }
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        mesh_.indices.push_back(base + part.indices[i]);
        mesh_.indices.push_back(base + part.indices[i + (mirrored ? 2 : 1)]);
        mesh_.indices.push_back(base + part.indices[i + (mirrored ? 1 : 2)]);
    }
    return *this;
}

MeshBuilder& MeshBuilder::Add(const Mesh& part, vec3 position, vec3 eulerDegrees, vec3 scale, Color tint) {
    return Add(part, Pose(position, eulerDegrees, scale), tint);
}

// Add never refreshes the bounds of mesh_; only the copy made here gets them.
Mesh MeshBuilder::Build() const { return Done(mesh_); }

MeshRef MeshBuilder::BuildShared() const { return std::make_shared<Mesh>(Build()); }

}  // namespace engine
