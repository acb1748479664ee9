#pragma once
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
}

namespace oatvale {

class Attackable;

// A building's model burnt grey while its attackable lies dead, so a ruin reads at a glance from
// the farm camera; the model's own colours come back when the battle's end revives it. The colours
// live in the meshes' vertices, so each renderer draws the burnt copy of its mesh with a grey copy
// of its material; nothing shared is changed.
class ScorchedLook : public engine::Component {
public:
    // The path of the model under the building; every mesh below it is burnt.
    const char* modelPath = "Model";

    bool Scorched() const { return scorched; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void SetScorched(bool value);

    engine::Ref<Attackable> attackable;
    struct Original {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::MeshRef mesh;
        engine::MaterialRef material;
    };
    std::vector<Original> originals;
    bool scorched = false;
};

}  // namespace oatvale
