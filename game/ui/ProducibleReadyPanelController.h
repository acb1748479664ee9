#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "game/core/FarmBehaviour.h"

namespace engine {
class SceneObject;
}

namespace oatvale {

// The picture of a finished item floating over its building, facing the camera and pulsing now
// and then.
class ProducibleReadyPanelController : public FarmBehaviour {
public:
    float scaleSpeed = 6;  // per second
    engine::vec3 maxScale{1, 1, 1};
    engine::vec3 minScale{1, 1, 1};
    bool scalingUp = false;
    bool scalingDown = false;
    float resizeEveryXSeconds = 0;
    float secondsSinceLastResize = 0;

    void InitPanel(engine::SpriteRef sprite);

    engine::SceneObject* ProducibleImage() const { return producibleImage.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void KeepOverOwnFarm();

    engine::Ref<engine::SceneObject> producibleImage;
};

}  // namespace oatvale
