#pragma once
#include "engine/render/Mesh.h"

namespace oatvale {

// Copies of model meshes with their vertex colours changed, for looks that a material cannot
// give (the material only multiplies the vertex colours): a ruin's burnt grey, a slime's flash.
// Each copy is made once per mesh and look, and shared by every renderer that draws it.
class RecolouredMeshes {
public:
    enum class Look { Burnt, Lit };

    static engine::MeshRef Of(const engine::MeshRef& mesh, Look look);
    static engine::Color Recolour(const engine::Color& c, Look look);
};

}  // namespace oatvale
