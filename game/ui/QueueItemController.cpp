/*
 * Takes a queue slot from free to cooking to ready and back, following a shared ProducibleState
 * record that it reads but does not advance. Init fills the slot and Update polls the record,
 * refreshing the time until IsReady turns true and pulsing the picture after that. The picture's
 * button and a tap on the rest of the card both lead to OnCollect, which frees the slot and hands
 * the record to the event. ResetItem defines the free look and is the starting point Init relies
 * on.
 */
#include "game/ui/QueueItemController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include <glm/gtx/norm.hpp>

#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/camera/TouchHelper.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/production/OnCollectClickedEvent.h"
#include "game/production/ProducibleBase.h"
#include "game/services/SecondsToStringConverter.h"

namespace oatvale {

void QueueItemController::Awake() {
    engine::SceneObject* self = GetObject();
    if (engine::SceneObject* o = self->Find("TimeLeftText")) timeLeftText = o->GetComponent<engine::Text>();
    if (engine::SceneObject* o = self->Find("ItemImage")) {
        itemImage = o->GetComponent<engine::Image>();
        // Must be set before the ResetItem call below, which writes minScale back to the picture.
        minScale = maxScale = o->GetTransform().LocalScale();
        if (auto* button = o->GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnImageClicked(); });
    }
    plusIcon = self->Find("PlusIcon");
    readyMark = self->Find("ReadyMark");
    // The random wait keeps neighbouring ready slots from pulsing in step.
    resizeEveryXSeconds = engine::Random::Range(0.5f, 1.0f);
    ResetItem();
}

// Expects a slot that ResetItem has freed: the ready mark and markedReady are not cleared here,
// and the picture's current scale is taken as its resting size. A null producible leaves the slot
// without a record, so Update has nothing to show.
void QueueItemController::Init(std::shared_ptr<OnCollectClickedEvent> event, ProducibleBase* producible) {
    onCollectClickedEvent = std::move(event);
    producibleBase = producible;
    if (engine::SceneObject* plus = plusIcon.Get()) plus->SetActive(false);
    if (engine::Image* image = itemImage.Get()) {
        if (producible && producible->ProducibleType) {
            const ProducibleItem& item = GetProducibleItemsManager().GetProducibleItem(*producible->ProducibleType);
            image->sprite = engine::SpriteLibrary::Find(item.ItemSprite);
        }
        image->GetObject()->SetActive(true);
        minScale = image->GetObject()->GetTransform().LocalScale();
        maxScale = {minScale.x * 1.3f, minScale.y * 1.3f, minScale.z};
    }
    ProducibleState = producible ? producible->GetProducibleState() : nullptr;
    // Remaining time is shown only while positive, so -1 matches no real value and forces the
    // first text to be made.
    shownSeconds = -1;
    if (engine::Text* text = timeLeftText.Get()) text->GetObject()->SetActive(true);
}

void QueueItemController::Update() {
    // Runs before the null check because collecting resets ProducibleState.
    CollectOnATapOfTheCard();
    if (!ProducibleState) return;
    if (!ProducibleState->IsReady) {
        const ProducibleBase* producible = producibleBase.Get();
        engine::Text* text = timeLeftText.Get();
        if (!producible || !text) return;
        const float remaining = producible->TimeToProduce() - ProducibleState->TotalTime;
        // Time can run out before IsReady is set; the last text stays until then.
        if (remaining <= 0) return;
        // The text shows whole seconds (of the nearest millisecond): made again only when they change.
        const int64_t seconds = std::llround(static_cast<double>(remaining) * 1000.0) / 1000;
        // For example, 12.9996 s rounds to 13000 ms and counts as 13, while 12.4 s counts as 12.
        if (seconds == shownSeconds) return;
        shownSeconds = seconds;
        text->SetText(SecondsToStringConverter::Convert(remaining));
        return;
    }
    // Switches the look once per cooking; ResetItem clears the flag for the next one.
    if (!markedReady) {
        if (engine::Text* text = timeLeftText.Get()) text->GetObject()->SetActive(false);
        if (engine::SceneObject* mark = readyMark.Get()) mark->SetActive(true);
        markedReady = true;
    }
    Pulse(engine::Time::DeltaTime());
}

void QueueItemController::Pulse(float dt) {
    engine::Image* image = itemImage.Get();
    if (!image) return;
    engine::Transform& t = image->GetObject()->GetTransform();
    // At most 1, so a frame longer than 1/8 s at the default speed lands on the target instead of
    // passing it.
    const float k = std::min(1.0f, scaleSpeed * dt);
    if (scalingUp) t.SetLocalScale(t.LocalScale() + (maxScale - t.LocalScale()) * k);
    else if (scalingDown) t.SetLocalScale(t.LocalScale() + (minScale - t.LocalScale()) * k);
    secondsSinceLastResize += dt;
    if (!scalingUp && !scalingDown && secondsSinceLastResize >= resizeEveryXSeconds) scalingUp = true;
    constexpr float kSame = 0.00001f;
    // Easing closes a fraction of the gap each frame, so being within kSame counts as arrived and
    // turns the pulse around.
    if (scalingUp && glm::length(t.LocalScale() - maxScale) < kSame) {
        scalingUp = false;
        scalingDown = true;
    }
    if (scalingDown && glm::length(t.LocalScale() - minScale) < kSame) {
        scalingDown = false;
        secondsSinceLastResize = 0;
    }
}

// A ready slot collects on a tap anywhere on it, its big ready mark and time included; the picture's
// own button takes the taps on the picture.
void QueueItemController::CollectOnATapOfTheCard() {
    if (engine::Input::TouchCount() != 1) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    // IsTap comes first in the condition, so the helper is given the touch in every frame with a
    // single finger, even while the slot is free or cooking.
    if (!touchHelper.IsTap(touch) || !ProducibleState || !ProducibleState->IsReady) return;
    if (!TouchHelper::IsTouchOverUIObjectOrItsChildren(*GetObject(), touch)) return;
    const engine::Image* image = itemImage.Get();
    if (image && TouchHelper::IsTouchOverUIObjectOrItsChildren(*image->GetObject(), touch)) return;
    OnCollect();
}

void QueueItemController::OnImageClicked() {
    if (ProducibleState && ProducibleState->IsReady) OnCollect();
}

// Throws on a record that is missing or not ready; both callers in this class check that
// beforehand.
void QueueItemController::OnCollect() {
    if (!ProducibleState || !ProducibleState->IsReady)
        throw std::runtime_error(fmt::format("Producible state is not ready yet, {0} - {1}",
                                             ProducibleState ? ToString(ProducibleState->Type) : "",
                                             ProducibleState ? ProducibleState->TotalTime : 0.0f));
    // Keeps the record alive past ResetItem, which drops the slot's own reference. The slot is
    // freed before the event is raised, so a listener may fill it again without the new content
    // being wiped.
    const std::shared_ptr<oatvale::ProducibleState> record = ProducibleState;
    ResetItem();
    if (onCollectClickedEvent) onCollectClickedEvent->Invoke(record);
}

void QueueItemController::ResetItem() {
    if (engine::Image* image = itemImage.Get()) {
        image->GetObject()->SetActive(false);
        // Undoes a pulse cut short, so the next Init does not take an enlarged picture for the
        // resting size.
        image->GetObject()->GetTransform().SetLocalScale(minScale);
    }
    if (engine::SceneObject* plus = plusIcon.Get()) plus->SetActive(true);
    if (engine::Text* text = timeLeftText.Get()) text->GetObject()->SetActive(false);
    if (engine::SceneObject* mark = readyMark.Get()) mark->SetActive(false);
    // Gives up only this slot's share of the record; other holders keep theirs.
    ProducibleState.reset();
    producibleBase.Reset();
    shownSeconds = -1;
    markedReady = false;
    scalingUp = scalingDown = false;
    secondsSinceLastResize = 0;
}

}  // namespace oatvale
