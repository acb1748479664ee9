#include "game/ui/HintLineTemplate.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetFactory.h"
#include "game/core/UiTypography.h"

namespace oatvale {

namespace {
constexpr engine::Color kStrip{0.14f, 0.18f, 0.24f, 0.88f};
constexpr engine::Color kInk{1, 1, 1, 1};
constexpr const char* kText = "Text";
constexpr float kMargin = 16;
// Below the stats row (14 units from the top, 72 high), with a gap.
constexpr float kTop = -94;
constexpr float kBottom = 20;
// The build and edit buttons at the bottom right, with a gap.
constexpr float kBottomButtons = 290;
}  // namespace

engine::SceneObject* HintLineTemplate::Build(engine::SceneObject& canvas, const char* name, float rightReserve) {
    using W = engine::WidgetFactory;
    engine::SceneObject* line = W::Create(canvas, name, {0, 1}, {0, 1}, {kMargin, kTop}, {MaxWidth, Height});
    W::AddImage(*line, kStrip, Height * 0.5f, false);
    engine::SceneObject* text = W::Create(*line, kText);
    auto* rect = text->GetComponent<engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->pivot = {0, 0.5f};
    rect->anchoredPosition = {24, 0};
    rect->sizeDelta = {-(24 + rightReserve + 12), -6};
    engine::Text& t = W::AddText(*text, "", FontSize, kInk, engine::TextAlign::Left, true);
    t.minFontSize = UiTypography::kBody;
    t.wrap = true;
    line->SetActive(false);
    return line;
}

engine::Text* HintLineTemplate::TextOf(engine::SceneObject& line) {
    engine::SceneObject* text = line.Find(kText);
    return text ? text->GetComponent<engine::Text>() : nullptr;
}

namespace {

struct Spot {
    engine::vec2 anchor;
    float room;  // canvas units taken at the side by what stands there
    float y;
};

// Under the stats; at the bottom left beside the build and edit buttons; above them (on an upright
// phone the battle line takes the bottom left); under the battle line.
constexpr float kAboveBottomRow = 156;
constexpr Spot kSpots[] = {
    {{0, 1}, 0, kTop}, {{0, 0}, kBottomButtons, kBottom}, {{0, 0}, 0, kAboveBottomRow}, {{1, 1}, 0, kTop}};

void PlaceAt(engine::RectTransform& rect, const engine::Canvas& canvas, const Spot& spot) {
    const float width = std::clamp(canvas.SizeInUnits().x - 2 * kMargin - spot.room, 0.0f, HintLineTemplate::MaxWidth);
    const float x = spot.anchor.x > 0.5f ? -kMargin : kMargin;
    rect.Place(spot.anchor, spot.anchor, {x, spot.y}, {width, HintLineTemplate::Height});
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Panels that follow a point of the farm come and go as the view moves: the line does not jump
// for them.
bool FollowsTheFarm(const std::string& name) {
    for (const char* floating : {"ProducibleTimeLeftPanel", "SleepingTextPanel", "BuyAnimalsPanel", "BattleStartedText"})
        if (name.rfind(floating, 0) == 0) return true;
    return false;
}

}  // namespace

void HintLineTemplate::PlaceAtTop(engine::SceneObject& line) {
    auto* rect = line.GetComponent<engine::RectTransform>();
    const auto* canvas = line.GetComponentInParent<engine::Canvas>();
    if (rect && canvas) PlaceAt(*rect, *canvas, kSpots[0]);
}

namespace {

std::vector<engine::Rect> TakenBesides(const engine::SceneObject& line, const std::vector<const engine::SceneObject*>& own) {
    std::vector<engine::Rect> taken;
    const engine::SceneObject* root = line.Parent();
    if (!root) return taken;
    for (const auto& child : root->Children()) {
        const engine::SceneObject* o = child.get();
        if (o == &line || !o->ActiveSelf() || o->IsDestroyRequested() || FollowsTheFarm(o->Name())) continue;
        if (std::find(own.begin(), own.end(), o) != own.end()) continue;
        if (const auto* r = o->GetComponent<engine::RectTransform>()) taken.push_back(r->ScreenRect());
    }
    return taken;
}

bool OverlapsAny(const engine::SceneObject& line, const std::vector<engine::Rect>& taken) {
    const engine::Rect at = line.GetComponent<engine::RectTransform>()->ScreenRect();
    return std::any_of(taken.begin(), taken.end(), [&at](const engine::Rect& r) { return Overlap(at, r); });
}

}  // namespace

bool HintLineTemplate::PlaceClear(engine::SceneObject& line, const std::vector<const engine::SceneObject*>& own) {
    auto* rect = line.GetComponent<engine::RectTransform>();
    const auto* canvas = line.GetComponentInParent<engine::Canvas>();
    if (!rect || !canvas) return false;
    const std::vector<engine::Rect> taken = TakenBesides(line, own);
    const float scale = rect->ScaleFactor();
    for (const Spot& spot : kSpots) {
        PlaceAt(*rect, *canvas, spot);
        const engine::Rect at = rect->ScreenRect();
        // Narrowed to end short of whatever it meets on the far side.
        float width = at.width;
        const bool fromLeft = spot.anchor.x < 0.5f;
        for (const engine::Rect& r : taken) {
            if (!Overlap(at, r)) continue;
            const float room = fromLeft ? r.x - at.x : at.x + at.width - (r.x + r.width);
            width = std::min(width, room - kMargin * scale);
        }
        if (width / scale < MinWidth) continue;
        rect->sizeDelta.x = width / scale;
        if (!OverlapsAny(line, taken)) return true;
    }
    PlaceAt(*rect, *canvas, kSpots[0]);
    return false;
}

bool HintLineTemplate::Covers(const engine::SceneObject& line, const std::vector<const engine::SceneObject*>& own) {
    return line.GetComponent<engine::RectTransform>() && OverlapsAny(line, TakenBesides(line, own));
}

}  // namespace oatvale
