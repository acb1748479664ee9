/*
 * Sets up a bubble in the world once, then pulses it by easing its local scale between two sizes.
 * Awake finds the picture; InitPanel fills it, evens out the scale, turns the bubble to the camera
 * and records the sizes Update works between. InitPanel needs Awake to have run and the object to
 * hang under its building already, because it reads the ancestors.
 */
#include "game/ui/ProducibleReadyPanelController.h"

#include <algorithm>

#include <glm/gtx/norm.hpp>

#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/grid/DragAndDropComponent.h"
#include "game/production/AnimalController.h"
#include "game/ui/ScreenRects.h"

namespace oatvale {

void ProducibleReadyPanelController::Awake() {
    producibleImage = GetObject()->Find("Background/Sprite");
    // A random wait keeps bubbles that appear together from pulsing in step.
    resizeEveryXSeconds = engine::Random::Range(2.0f, 5.0f);
}

void ProducibleReadyPanelController::InitPanel(engine::SpriteRef sprite) {
    if (engine::SceneObject* image = producibleImage.Get())
        if (auto* drawing = image->GetComponent<engine::SpriteRenderer>()) drawing->sprite = std::move(sprite);

    // Undo the building's scale so every bubble has the same size.
    engine::Transform& t = GetObject()->GetTransform();
    // The product includes the bubble's own scale, which therefore cancels out: 1 under a building
    // scaled by 2 gives 1 / 2 = 0.5, a size of 1 in the world.
    engine::vec3 worldScale{1, 1, 1};
    for (const engine::SceneObject* o = GetObject(); o; o = o->Parent()) worldScale *= o->GetTransform().LocalScale();
    t.SetLocalScale(t.LocalScale() / worldScale);

    // Scale and rotation come before KeepOverOwnFarm, which measures the bubble as it appears on
    // screen.
    if (engine::Camera* camera = engine::Camera::Main()) t.SetRotation(camera->GetTransform().Rotation());
    KeepOverOwnFarm();

    // Taken after the scale correction, so that the pulse returns to the corrected size.
    minScale = t.LocalScale();
    maxScale = {minScale.x * 1.3f, minScale.y * 1.3f, minScale.z};
}

// An animal's bubble is drawn inside its farm on screen, where it covers no neighbour's building;
// high over the animal it would lie over whatever stands behind the farm. The view is
// orthographic, so once inside it stays inside however the camera pans or zooms.
void ProducibleReadyPanelController::KeepOverOwnFarm() {
    engine::SceneObject* animal = GetObject()->Parent();
    if (!animal || !animal->GetComponent<AnimalController>()) return;
    const engine::SceneObject* farm = animal->Parent();
    while (farm && !farm->GetComponent<DragAndDropComponent>()) farm = farm->Parent();
    engine::Camera* camera = engine::Camera::Main();
    const engine::SceneObject* volume = GetObject()->Find("Background");
    if (!farm || !camera || !volume || engine::Screen::Height() <= 0) return;
    const engine::Rect own = ScreenRects::OfVolume(*farm, *camera);
    if (own.width <= 0 || own.height <= 0) return;
    const engine::vec2 shift = ScreenRects::ShiftInside(ScreenRects::OfVolume(*volume, *camera), own);
    // The view is twice orthographicSize high: with a size of 5 on 1000 pixels, one pixel is 0.01
    // units and a shift of 40 pixels moves the bubble 0.4.
    const float worldPerPixel = 2 * camera->orthographicSize / static_cast<float>(engine::Screen::Height());
    const engine::Transform& view = camera->GetTransform();
    engine::Transform& t = GetObject()->GetTransform();
    t.SetPosition(t.Position() + (view.Right() * shift.x + view.Up() * shift.y) * worldPerPixel);
}

void ProducibleReadyPanelController::Update() {
    engine::Transform& t = GetObject()->GetTransform();
    const float dt = engine::Time::DeltaTime();
    // A step of 0.05 s covers 0.3 of the remaining distance; the clamp stops a long frame from
    // overshooting.
    const float k = std::clamp(scaleSpeed * dt, 0.0f, 1.0f);
    if (scalingUp) t.SetLocalScale(t.LocalScale() + (maxScale - t.LocalScale()) * k);
    if (scalingDown) t.SetLocalScale(t.LocalScale() + (minScale - t.LocalScale()) * k);
    secondsSinceLastResize += dt;
    if (!scalingUp && !scalingDown && secondsSinceLastResize >= resizeEveryXSeconds) scalingUp = true;
    // Easing only approaches its target, so a squared distance below 1e-10 (a distance of 0.00001)
    // counts as arrived.
    if (scalingUp && glm::length2(t.LocalScale() - maxScale) < 1e-10f) {
        scalingUp = false;
        scalingDown = true;
    }
    if (scalingDown && glm::length2(t.LocalScale() - minScale) < 1e-10f) {
        scalingDown = false;
        // The wait to the next pulse counts from the end of this one.
        secondsSinceLastResize = 0;
    }
}

}  // namespace oatvale
