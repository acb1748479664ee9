#pragma once
#include <cstdint>
#include <memory>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/camera/TouchHelper.h"
#include "game/core/QueueItemBase.h"
#include "game/save/ProducibleState.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace oatvale {

class OnCollectClickedEvent;
class ProducibleBase;

// One slot of the generator panel's queue: free (a plus icon), showing a cooking with its time
// left, or pulsing once the cooking is ready; a tap on a ready picture collects it.
class QueueItemController : public QueueItemBase {
public:
    float scaleSpeed = 8;  // scene value: speed of the ready pulse
    engine::vec3 maxScale{1, 1, 1};
    engine::vec3 minScale{1, 1, 1};
    bool scalingUp = false;
    bool scalingDown = false;
    float resizeEveryXSeconds = 0.5f;
    float secondsSinceLastResize = 0;

    // The record shown; none while the slot is free.
    std::shared_ptr<oatvale::ProducibleState> ProducibleState;

    void Init(std::shared_ptr<OnCollectClickedEvent> onCollectClickedEvent, ProducibleBase* producibleBase) override;
    // A tap on the picture: collects a ready cooking, ignores any other.
    void OnImageClicked();
    // Frees the slot and asks the generator to collect; the record must be ready.
    void OnCollect();
    void ResetItem();

    bool MarkedReady() const { return markedReady; }
    engine::Text* TimeLeftText() const { return timeLeftText.Get(); }
    engine::Image* ItemImage() const { return itemImage.Get(); }
    engine::SceneObject* PlusIcon() const { return plusIcon.Get(); }
    engine::SceneObject* ReadyMark() const { return readyMark.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void Pulse(float dt);
    void CollectOnATapOfTheCard();

    engine::Ref<engine::Text> timeLeftText;
    std::shared_ptr<OnCollectClickedEvent> onCollectClickedEvent;
    engine::Ref<engine::Image> itemImage;
    bool markedReady = false;
    engine::Ref<engine::SceneObject> plusIcon;
    engine::Ref<ProducibleBase> producibleBase;
    // Optional child "ReadyMark", shown with the ready look: a still picture tells it too.
    engine::Ref<engine::SceneObject> readyMark;
    int64_t shownSeconds = -1;
    TouchHelper touchHelper;
};

}  // namespace oatvale
