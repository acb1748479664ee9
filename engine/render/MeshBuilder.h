#pragma once
#include <glm/mat4x4.hpp>

#include "engine/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

// Procedural low-poly meshes. Primitives are faceted (one normal per face), which is the look of
// the game. Boxes, spheres and planes are centred on the origin; cylinders, cones and rings stand
// on it (base at y = 0). A builder merges many coloured parts into one mesh, one draw call.
class MeshBuilder {
public:
    static Mesh Box(vec3 size, Color color = {});
    // Without the bottom cap for parts standing on something, where it is never seen.
    static Mesh Cylinder(float radius, float height, int segments = 12, Color color = {}, bool bottomCap = true);
    // A cone with topRadius > 0 is a frustum; four segments make a square pyramid.
    static Mesh Cone(float radius, float height, int segments = 12, Color color = {}, float topRadius = 0,
                     bool bottomCap = true);
    static Mesh Sphere(float radius, int rings = 6, int segments = 10, Color color = {});
    // Lying in the x-z plane, facing up; uv 0..1 over the plane.
    static Mesh Plane(float width, float depth, Color color = {});
    static Mesh Disc(float radius, int segments = 24, Color color = {});
    // A triangular prism along x with its ridge on top: gable roofs, wedges of cheese.
    static Mesh Prism(vec3 size, Color color = {});
    static Mesh Ring(float innerRadius, float outerRadius, int segments = 48, Color color = {});

    // Appends a part transformed by `transform`, its vertex colours multiplied by tint.
    MeshBuilder& Add(const Mesh& part, const glm::mat4& transform = glm::mat4(1.0f), Color tint = {});
    MeshBuilder& Add(const Mesh& part, vec3 position, vec3 eulerDegrees = {0, 0, 0}, vec3 scale = {1, 1, 1},
                     Color tint = {});
    bool Empty() const { return mesh_.vertices.empty(); }
    Mesh Build() const;
    MeshRef BuildShared() const;

    static glm::mat4 Pose(vec3 position, vec3 eulerDegrees = {0, 0, 0}, vec3 scale = {1, 1, 1});

private:
    Mesh mesh_;
};

}  // namespace engine
