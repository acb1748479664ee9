/*
 * Shows earnings as short-lived flyers on the interface canvas. ShowItem and ShowCoins build the
 * widgets through Flyer and AddAmount, then let go of them. From there each flyer's own Update
 * moves it from `from`, steers it to `to` or fades it, keeps it in front and destroys it at the
 * end. A flyer has no link to the others apart from their shared parent.
 */
#include "game/ui/CollectFeedbackController.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetFactory.h"
#include "game/services/IStringCollection.h"
#include "game/services/LanguageManager.h"
#include "game/ui/HudNames.h"

namespace oatvale {
namespace {

using W = engine::WidgetFactory;

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kXp{0.55f, 0.88f, 1, 1};
constexpr engine::Color kGold{1, 0.84f, 0.30f, 1};
constexpr float kRise = 70;  // canvas units

engine::SceneObject* Root() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::Canvas::FindRoot(engine::Engine::Current().GetScene());
}

// Gives no value when the path or its rect is missing; the flyer then has no target, so it rises
// and fades instead of flying.
std::optional<engine::vec2> ScreenCentreOf(const char* path) {
    if (!engine::Engine::HasCurrent()) return std::nullopt;
    engine::SceneObject* o = engine::Engine::Current().GetScene().Find(path);
    const auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    return rect->ScreenCenter();
}

engine::SceneObject* Flyer(engine::SceneObject& root, const char* name, engine::vec2 from, std::optional<engine::vec2> to,
                           engine::vec2 size) {
    engine::SceneObject* o = W::Create(root, name, {0, 0}, {0.5f, 0.5f}, {0, 0}, size);
    // Flyers never take a touch.
    auto* controller = o->AddComponent<CollectFeedbackController>();
    controller->from = from;
    controller->to = to;
    // Placed at once, so that the flyer already stands at its start before its first Update.
    o->GetComponent<engine::RectTransform>()->SetScreenPosition(from);
    return o;
}

// The label starts right of the flyer's centre and is left-aligned, so longer amounts grow away
// from the picture. A 64 wide picture reaches 32 from the centre, and its label begins at 34.
void AddAmount(engine::SceneObject& flyer, const std::string& text, engine::Color colour, engine::vec2 pos, float width) {
    engine::SceneObject* label = W::Create(flyer, "AmountText", {0.5f, 0.5f}, {0, 0.5f}, pos, {width, 46});
    engine::Text& t = W::AddText(*label, text, 34, colour, engine::TextAlign::Left, true);
    t.shadow = true;
}

}  // namespace

void CollectFeedbackController::ShowItem(const engine::vec3& world, const std::string& spriteName, int count, int xp) {
    engine::SceneObject* root = Root();
    engine::Camera* camera = engine::Camera::Main();
    if (!root || !camera) return;
    const engine::vec3 screen = camera->WorldToScreenPoint(world);
    // A negative depth means the point is behind the camera, where x and y can still look like a
    // valid place on the screen.
    if (screen.z < 0) return;
    const engine::vec2 from{screen.x, screen.y};

    engine::SceneObject* item = Flyer(*root, kItemName, from, ScreenCentreOf(HudNames::StatsPanel), {64, 64});
    W::AddImage(*W::CreateStretched(*item, "Picture"), kWhite, 0, false).sprite = engine::SpriteLibrary::Find(spriteName);
    AddAmount(*item, "+" + std::to_string(count), kWhite, {34, 0}, 90);
    if (xp > 0) {
        // Starts 40 pixels lower, clear of the item's own line, and has no target, so it fades.
        engine::SceneObject* xpText = Flyer(*root, kXpName, from + engine::vec2(0, -40), std::nullopt, {10, 10});
        AddAmount(*xpText, "+" + std::to_string(xp) + " " + LanguageManager::StringCollection().Experience(), kXp, {30, 0}, 140);
    }
}

void CollectFeedbackController::ShowCoins(engine::vec2 screenPoint, int coins) {
    engine::SceneObject* root = Root();
    if (!root || coins <= 0) return;
    engine::SceneObject* flyer = Flyer(*root, kCoinsName, screenPoint, ScreenCentreOf("Canvas/StatsPanel/CoinsPanel"), {48, 48});
    W::AddImage(*W::CreateStretched(*flyer, "Coin"), kGold, 24, false);
    AddAmount(*flyer, "+" + std::to_string(coins), kGold, {28, 0}, 110);
}

void CollectFeedbackController::KeepAbovePanels() {
    // The tap that collects often opens a panel too, which comes later among the interface's
    // children and would be drawn over the feedback. Other flyers may stay after this one.
    engine::SceneObject* self = GetObject();
    engine::SceneObject* parent = self->Parent();
    if (!parent) return;
    const auto& siblings = parent->Children();
    // Only a later sibling that is not a flyer causes a move. If flyers also gave way to each
    // other, two of them would swap places in every frame. From A, B, panel the order becomes B,
    // panel, A and then panel, A, B, where both rest.
    for (size_t i = self->SiblingIndex() + 1; i < siblings.size(); ++i)
        if (!siblings[i]->GetComponent<CollectFeedbackController>()) {
            // The move reorders the list being walked, so the loop must end here.
            self->SetAsLastSibling();
            return;
        }
}

void CollectFeedbackController::Update() {
    elapsed += engine::Time::DeltaTime();
    auto* rect = GetObject()->GetComponent<engine::RectTransform>();
    if (!rect) return;
    const float scale = rect->ScaleFactor();
    // The rise is in canvas units but positions are in pixels, hence the scale factor.
    const engine::vec2 top = from + engine::vec2(0, kRise * scale);
    // Rise with an easing out, then (with a target) fly there, speeding up.
    const float rise = std::min(1.0f, elapsed / kRiseSeconds);
    // Halfway through the rise, at 0.225 s, the factor is 1 - 0.5 * 0.5 = 0.75, so 52.5 of the 70
    // units are done.
    engine::vec2 at = from + (top - from) * (1 - (1 - rise) * (1 - rise));
    float fade = 1;
    if (elapsed > kRiseSeconds) {
        const float fly = std::min(1.0f, (elapsed - kRiseSeconds) / kFlySeconds);
        // Squaring makes the flight start slowly: at 0.75 s `fly` is 0.5 and a quarter of the way
        // is covered. Without a target the flyer stays at the top, as `rise` is held at 1.
        if (to) at = top + (*to - top) * (fly * fly);
        else fade = 1 - fly;
    }
    rect->SetScreenPosition(at);
    KeepAbovePanels();
    for (engine::Graphic* g : GetObject()->GetComponentsInChildren<engine::Graphic>(true)) g->SetOpacity(fade);
    // The whole life is 0.45 + 0.6 = 1.05 seconds, with or without a target.
    if (elapsed >= kRiseSeconds + kFlySeconds) engine::Destroy(GetObject());
}

}  // namespace oatvale
