#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class NavObstacle;
class SceneObject;
}  // namespace engine

namespace oatvale {

class Attackable;

// What a building is while its attackable lies dead: smoke rises from it, and the slimes climb
// over the ruins (it stops being an obstacle) to reach what stands behind it. Both end when the
// battle's end revives it.
class BuildingRuins : public engine::Component {
public:
    engine::Ref<engine::SceneObject> smoke;

    bool Ruined() const { return ruined; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<Attackable> attackable;
    engine::Ref<engine::NavObstacle> obstacle;
    bool ruined = false;
};

}  // namespace oatvale
