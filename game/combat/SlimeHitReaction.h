#pragma once
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace oatvale {

// How a slime shows a tap that hit it: its model is thrown back and springs forward again, and it
// lights up for a moment (it draws a lit copy of its meshes). Only the model child moves, after the slime's own animation, so where the
// slime stands stays the navigation's.
class SlimeHitReaction : public engine::Component {
public:
    float knockBack = 0.5f;      // world units
    float knockBackSeconds = 0.45f;
    float flashSeconds = 0.12f;

    void OnHit();
    bool Flashing() const { return sinceHit >= 0 && sinceHit < flashSeconds; }
    // How far back the model is thrown at this fraction of the knock-back: quick out, slower in.
    static float KnockOffset(float fraction, float distance);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void SetLit(bool lit);

    engine::Ref<engine::SceneObject> model;
    std::vector<std::pair<engine::Ref<engine::MeshRenderer>, engine::MeshRef>> meshes;
    float sinceHit = -1;
    bool lit = false;
};

}  // namespace oatvale
