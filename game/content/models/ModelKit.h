#pragma once
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace oatvale {

// The one palette of the farm: bright, warm, readable at phone size.
namespace palette {
inline constexpr engine::Color Grass{0.49f, 0.76f, 0.30f, 1};
inline constexpr engine::Color GrassLight{0.58f, 0.83f, 0.36f, 1};
inline constexpr engine::Color GrassDark{0.40f, 0.66f, 0.26f, 1};
inline constexpr engine::Color CellA{0.62f, 0.85f, 0.38f, 1};
inline constexpr engine::Color CellB{0.57f, 0.81f, 0.34f, 1};
inline constexpr engine::Color Path{0.89f, 0.78f, 0.55f, 1};
inline constexpr engine::Color Earth{0.52f, 0.36f, 0.24f, 1};
inline constexpr engine::Color Soil{0.56f, 0.37f, 0.22f, 1};
inline constexpr engine::Color SoilDark{0.43f, 0.27f, 0.16f, 1};
inline constexpr engine::Color Wood{0.72f, 0.50f, 0.30f, 1};
inline constexpr engine::Color WoodDark{0.52f, 0.34f, 0.20f, 1};
inline constexpr engine::Color Wall{0.99f, 0.93f, 0.80f, 1};
inline constexpr engine::Color RoofRed{0.88f, 0.32f, 0.26f, 1};
inline constexpr engine::Color RoofBlue{0.30f, 0.56f, 0.88f, 1};
inline constexpr engine::Color RoofGreen{0.30f, 0.62f, 0.38f, 1};
inline constexpr engine::Color RoofOrange{0.96f, 0.55f, 0.20f, 1};
inline constexpr engine::Color Stone{0.72f, 0.74f, 0.76f, 1};
inline constexpr engine::Color StoneDark{0.52f, 0.55f, 0.60f, 1};
inline constexpr engine::Color Leaf{0.32f, 0.70f, 0.26f, 1};
inline constexpr engine::Color LeafDark{0.22f, 0.55f, 0.22f, 1};
inline constexpr engine::Color LeafLight{0.50f, 0.82f, 0.30f, 1};
inline constexpr engine::Color Yellow{1.00f, 0.84f, 0.24f, 1};
inline constexpr engine::Color Gold{0.95f, 0.74f, 0.25f, 1};
inline constexpr engine::Color Orange{1.00f, 0.56f, 0.16f, 1};
inline constexpr engine::Color Red{0.90f, 0.20f, 0.20f, 1};
inline constexpr engine::Color Pink{1.00f, 0.64f, 0.72f, 1};
inline constexpr engine::Color Purple{0.62f, 0.45f, 0.85f, 1};
inline constexpr engine::Color White{0.97f, 0.97f, 0.95f, 1};
inline constexpr engine::Color Black{0.16f, 0.16f, 0.19f, 1};
inline constexpr engine::Color Glass{0.62f, 0.86f, 0.98f, 1};
inline constexpr engine::Color Metal{0.66f, 0.70f, 0.76f, 1};
inline constexpr engine::Color MetalDark{0.40f, 0.44f, 0.50f, 1};
inline constexpr engine::Color Slime{0.40f, 0.84f, 0.36f, 1};
inline constexpr engine::Color Straw{0.96f, 0.85f, 0.48f, 1};
inline constexpr engine::Color Water{0.35f, 0.66f, 0.95f, 1};
}  // namespace palette

// Shared helpers of the model builders.
class ModelKit {
public:
    using MeshFactory = std::function<void(engine::MeshBuilder& b)>;

    // A mesh built once per key and shared by every instance.
    static engine::MeshRef Cached(const std::string& key, const MeshFactory& build);
    // A mesh renderer on `object` itself.
    static engine::MeshRenderer* Draw(engine::SceneObject& object, engine::MeshRef mesh, bool lit = true);
    // A child holding a mesh renderer.
    static engine::SceneObject* Part(engine::SceneObject& parent, const std::string& name, engine::MeshRef mesh,
                                     engine::vec3 position = {0, 0, 0});
    // A soft dark blot on the ground under the model.
    static engine::SpriteRenderer* Shadow(engine::SceneObject& parent, engine::vec2 size, float strength = 0.4f);
    static engine::SpriteRef SoftShadowSprite();
    static void Register(const std::string& name, const std::function<void(engine::SceneObject& root)>& build);

    static engine::Color Shade(engine::Color c, float factor);
    // A square pyramid standing on the origin: hip roofs, spires.
    static engine::Mesh Pyramid(engine::vec3 size, engine::Color color = {});
    // A deterministic jitter in -1..1 for scattering details.
    static float Jitter(int seed);
};

}  // namespace oatvale
