/*
 * Supplies the shared steps the model files are built from: caching meshes, attaching renderers
 * and shadows, registering templates, and varying colours and positions. A model file calls
 * Register with a builder, and that builder calls Cached, Draw, Part and Shadow to fill the object
 * it is given. The mesh cache and the sprite library outlive single objects, so their keys are
 * shared by all callers.
 */
#include "game/content/models/ModelKit.h"

#include <cmath>
#include <map>

#include "engine/Template.h"
#include "engine/TemplateLibrary.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SpriteLibrary.h"
#include "game/content/ModelNames.h"

namespace oatvale {

// The key alone identifies a mesh: a second call with the same key returns the first mesh and
// ignores its build function. Anything that changes the shape, such as a crop's stage, must
// therefore be part of the key.
engine::MeshRef ModelKit::Cached(const std::string& key, const MeshFactory& build) {
    static std::map<std::string, engine::MeshRef> meshes;
    if (auto it = meshes.find(key); it != meshes.end()) return it->second;
    engine::MeshBuilder b;
    build(b);
    return meshes[key] = b.BuildShared();
}

// Returns the renderer so that the caller can go on to adjust its material.
engine::MeshRenderer* ModelKit::Draw(engine::SceneObject& object, engine::MeshRef mesh, bool lit) {
    auto* r = object.AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->GetMaterial().lit = lit;
    return r;
}

engine::SceneObject* ModelKit::Part(engine::SceneObject& parent, const std::string& name, engine::MeshRef mesh,
                                    engine::vec3 position) {
    engine::SceneObject* child = parent.CreateChild(name);
    child->GetTransform().SetLocalPosition(position);
    Draw(*child, std::move(mesh));
    return child;
}

engine::SpriteRef ModelKit::SoftShadowSprite() {
    // The sprite is painted once; later calls find the copy added below.
    if (engine::SpriteRef s = engine::SpriteLibrary::Find(models::SoftShadowSprite)) return s;
    engine::PixelCanvas canvas(64, 64);
    // Dense in the middle, fading to nothing at the rim.
    canvas.Circle({32, 32}, 30,
                  engine::PixelCanvas::Paint::Radial({0, 0, 0, 1}, {0, 0, 0, 0}, {32, 32}, 31));
    engine::SpriteRef s = canvas.ToSprite(models::SoftShadowSprite);
    engine::SpriteLibrary::Add(models::SoftShadowSprite, s);
    return s;
}

engine::SpriteRenderer* ModelKit::Shadow(engine::SceneObject& parent, engine::vec2 size, float strength) {
    engine::SceneObject* child = parent.CreateChild("Shadow");
    // Lifted slightly off the ground at y 0, so the two surfaces do not flicker, yet kept below
    // the markers at 0.03 and above.
    child->GetTransform().SetLocalPosition({0, 0.02f, 0});
    auto* s = child->AddComponent<engine::SpriteRenderer>();
    s->sprite = SoftShadowSprite();
    s->facing = engine::SpriteRenderer::Facing::Flat;
    s->size = size;
    s->GetMaterial().lit = false;
    s->GetMaterial().sortOrder = -10;
    s->GetMaterial().SetColor(engine::Material::kColor, {0.10f, 0.16f, 0.06f, strength});
    return s;
}

void ModelKit::Register(const std::string& name, const std::function<void(engine::SceneObject& root)>& build) {
    engine::TemplateLibrary::Add(engine::Template(name, build));
}

// Scales the brightness and leaves alpha alone. Only the upper end is limited, so the factor
// should not be negative.
engine::Color ModelKit::Shade(engine::Color c, float f) {
    return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
}

engine::Mesh ModelKit::Pyramid(engine::vec3 size, engine::Color color) {
    // A four-sided cone turned so its edges run along x and z, then stretched to the size.
    const float r = std::sqrt(2.0f) * 0.5f;
    const engine::Mesh square = engine::MeshBuilder().Add(engine::MeshBuilder::Cone(r, 1, 4, color), {0, 0, 0}, {0, 45, 0}).Build();
    // The stretch waits until the turn is baked into the mesh, so it acts along the edges and not
    // along the diagonals.
    return engine::MeshBuilder().Add(square, {0, 0, 0}, {0, 0, 0}, size).Build();
}

// An integer hash: the unsigned arithmetic wraps by definition, so a seed gives the same value
// everywhere. The low 16 bits, 0 to 65535, divided by 32767.5 give 0 to 2, and taking 1 away gives
// -1 to 1 with both ends included.
float ModelKit::Jitter(int seed) {
    uint32_t x = uint32_t(seed) * 2654435761u + 0x9e3779b9u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    return float(x & 0xFFFF) / 32767.5f - 1.0f;
}

}  // namespace oatvale
