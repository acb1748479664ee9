#pragma once
#include "engine/Ref.h"
#include "game/core/FarmBehaviour.h"

namespace engine {
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace oatvale {

// Progress bar with the time left of a production and the name of what it makes, just above its
// building; closes on the next touch.
class ProducibleTimeLeftPanelController : public FarmBehaviour {
public:
    void InitPanel(engine::SceneObject& anchor, float yOffset, float currentTime, float timeToFinish);

    float CurrentTime() const { return currentTime; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void PlaceOnScreen();
    void Refresh();
    // Just above the top of the anchor's collision volume, where it has one.
    void FitAboveAnchor();
    void ShowItemName();

    engine::Ref<engine::Slider> slider;
    float currentTime = 0;
    float timeToFinish = 0;
    engine::Ref<engine::SceneObject> anchor;
    float yOffset = 0;
    engine::Ref<engine::Text> timeLeftText;
    engine::Ref<engine::Text> itemNameText;
};

}  // namespace oatvale
