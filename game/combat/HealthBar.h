#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace oatvale {

class Attackable;

// A small bar of what is left of an attackable's health, floating over it on the interface. It
// shows only once the object has been hit, and goes when it dies or is revived to full health.
// The bar takes no touches, so a tap through it still hits what lies under it.
class HealthBar : public engine::Component {
public:
    static constexpr const char* kBarName = "HealthBar";
    static constexpr float kWidth = 56;  // interface units
    static constexpr float kHeight = 9;

    // World units above the top of the object's bounds.
    float lift = 0.3f;

    engine::SceneObject* Bar() const { return bar.Get(); }
    // Health left as a fraction of full, 0 to 1.
    static float Fraction(float health, float fullHealth);
    static bool ShouldShow(const Attackable& attackable, float fullHealth);

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Create();
    void Remove();

    engine::Ref<Attackable> attackable;
    engine::Ref<engine::SceneObject> bar;
    engine::Ref<engine::RectTransform> fill;
    engine::Ref<engine::Image> fillImage;
    float height = 0;  // over the object's position, fixed when the bar first shows
    // Noted at the start: an enemy keeps no record of its full health.
    float fullHealth = 0;
};

}  // namespace oatvale
