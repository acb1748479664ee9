/*
 * Each late update compares the attackable's current health with the full value noted in Start,
 * then either removes the bar or creates it on demand, sizes and tints its fill and places it over
 * the object. The bar hangs under the scene's canvas root, not under the object it describes, so
 * disabling or destroying the component has to remove it explicitly.
 */
#include "game/combat/HealthBar.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetFactory.h"
#include "game/combat/Attackable.h"
#include "game/ui/WorldAnchoredPlacement.h"

namespace oatvale {
namespace {

constexpr engine::Color kBack{0.10f, 0.08f, 0.07f, 0.82f};
constexpr engine::Color kHigh{0.36f, 0.80f, 0.30f, 1};
constexpr engine::Color kMiddle{0.96f, 0.78f, 0.20f, 1};
constexpr engine::Color kLow{0.90f, 0.24f, 0.18f, 1};
constexpr float kBorder = 2;

}  // namespace

float HealthBar::Fraction(float health, float fullHealth) {
    // Full health of zero or less yields 0 instead of a division by zero.
    if (fullHealth <= 0) return 0;
    return std::clamp(health / fullHealth, 0.0f, 1.0f);
}

bool HealthBar::ShouldShow(const Attackable& a, float full) { return !a.IsDead() && a.health > 0 && a.health < full; }

void HealthBar::Start() {
    attackable = GetObject()->GetComponent<Attackable>();
    // With a base of 100 and a starting health of 60, full is 100 and the bar shows at once; a
    // starting health of 130 counts as full.
    if (const Attackable* a = attackable.Get()) fullHealth = std::max(a->BaseHealth(), a->health);
}

void HealthBar::LateUpdate() {
    const Attackable* a = attackable.Get();
    if (!a || !ShouldShow(*a, fullHealth)) {
        Remove();
        return;
    }
    // Without a canvas root Create leaves the bar null, and it is tried again next frame.
    if (!bar) Create();
    engine::SceneObject* b = bar.Get();
    if (!b) return;
    const float f = Fraction(a->health, fullHealth);
    // The room inside the border is 56 - 2 * 2 = 52 units, so half health gives a fill 26 wide.
    // Exactly half already takes kMiddle, and exactly a quarter kLow.
    if (engine::RectTransform* r = fill.Get()) r->sizeDelta.x = (kWidth - 2 * kBorder) * f;
    if (engine::Image* i = fillImage.Get()) i->color = f > 0.5f ? kHigh : f > 0.25f ? kMiddle : kLow;
    WorldAnchoredPlacement::Place(*b, *GetObject(), height);
}

void HealthBar::Create() {
    engine::SceneObject* root = engine::Canvas::FindRoot(GetObject()->GetScene());
    if (!root) return;
    using W = engine::WidgetFactory;
    engine::SceneObject* b = W::Create(*root, kBarName, {0, 0}, {0.5f, 0.5f}, {0, 0}, {kWidth, kHeight});
    W::AddImage(*b, kBack, kHeight / 2, false);
    // Behind every panel and the heads-up display.
    b->SetAsFirstSibling();
    engine::SceneObject* f = W::Create(*b, "Fill", {0, 0.5f}, {0, 0.5f}, {kBorder, 0},
                                       {kWidth - 2 * kBorder, kHeight - 2 * kBorder});
    fillImage = &W::AddImage(*f, kHigh, (kHeight - 2 * kBorder) / 2, false);
    fill = f->GetComponent<engine::RectTransform>();
    bar = b;
    const std::optional<engine::Bounds> bounds = GetObject()->WorldBounds();
    const float y = GetObject()->GetTransform().Position().y;
    // Bounds topping out at 3 over a position at 1, with a lift of 0.3, give 2.3.
    height = (bounds ? bounds->Max().y - y : 1.0f) + lift;
}

void HealthBar::Remove() {
    if (engine::SceneObject* b = bar.Get()) engine::Destroy(b);
    bar = nullptr;
}

void HealthBar::OnDisable() { Remove(); }

void HealthBar::OnDestroy() { Remove(); }

}  // namespace oatvale
