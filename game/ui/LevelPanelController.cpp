#include "game/ui/LevelPanelController.h"

#include <functional>

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/ui/AdaptiveRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/catalogue/DraggableImprovementsLookup.h"
#include "game/core/GameSession.h"
#include "game/economy/PlayerManager.h"
#include "game/production/OnItemLevelIncreasedEvent.h"
#include "game/save/Draggable.h"
#include "game/services/LanguageManager.h"
#include "game/services/ads/RewardedAdController.h"
#include "game/ui/PanelDismissal.h"

namespace oatvale {

namespace {

// Accepts a null parent, so lookups can be chained: if the improve button is missing, the search
// for its cost text just yields null.
template <class T>
T* Find(const engine::SceneObject* under, const char* path) {
    engine::SceneObject* o = under ? under->Find(path) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool value) {
    if (engine::Button* b = button.Get()) b->SetInteractable(value);
}

}  // namespace

void LevelPanelController::Awake() {
    engine::SceneObject* self = GetObject();
    nameText = Find<engine::Text>(self, "NameText");
    starsPanel = self->Find("StarsPanel");
    currentBenefitsPanel = self->Find("CurrentBenefitsPanel");
    currentBenefitsText = Find<engine::Text>(currentBenefitsPanel.Get(), "CurrentBenefitsText");
    improveButton = Find<engine::Button>(self, "ImproveButton");
    costText = Find<engine::Text>(improveButton ? improveButton->GetObject() : nullptr, "CostText");
    futureBenefitsPanel = self->Find("FutureBenefitsPanel");
    futureBenefitsText = Find<engine::Text>(futureBenefitsPanel.Get(), "FutureBenefitsText");
    rewardedImproveButton = Find<engine::Button>(self, "RewardedImproveButton");
    // The template's colour is kept because RefreshContent replaces it when coins are short and
    // has to put it back later.
    if (engine::Text* cost = costText.Get()) costColor = cost->color;
}

// Over the status panels that the same tap may have opened after it. On the right it stands
// beside a generator's own panel, which keeps to the left.
void LevelPanelController::Start() {
    GetObject()->SetAsLastSibling();
    // Kept for FitSmallScreen, which runs each frame and would otherwise repeat the search. It has
    // to be set before the first fit below.
    generatorPanel = OpenGeneratorPanel();
    FitSmallScreen();
}

// Null when no generator panel is open. The root canvas is asked first, which spares the walk
// through the other canvases when the panel is there.
engine::SceneObject* LevelPanelController::OpenGeneratorPanel() const {
    engine::Scene& scene = GetObject()->GetScene();
    const engine::SceneObject* root = engine::Canvas::FindRoot(scene);
    if (engine::SceneObject* panel = root ? root->Find(kGeneratorPanelName) : nullptr) return panel;
    // A panel is part of the interface: the canvases are searched, not the farm's models, which
    // are most of the scene.
    std::function<engine::SceneObject*(const engine::SceneObject&)> walk =
        [&](const engine::SceneObject& o) -> engine::SceneObject* {
        for (const auto& child : o.Children()) {
            // An inactive object, or one already due for destruction, is skipped with all its
            // children, so a panel closed earlier in the frame does not count as open.
            if (!child->ActiveInHierarchy() || child->IsDestroyRequested()) continue;
            if (child->Name() == kGeneratorPanelName) return child.get();
            if (engine::SceneObject* found = walk(*child)) return found;
        }
        return nullptr;
    };
    // The first match is enough, so the order of the canvases does not matter.
    for (const engine::Canvas* canvas : scene.ComponentsOfTypeUnordered<engine::Canvas>()) {
        const engine::SceneObject* o = canvas->GetObject();
        if (!o || !o->ActiveInHierarchy() || o->IsDestroyRequested()) continue;
        if (engine::SceneObject* found = walk(*o)) return found;
    }
    return nullptr;
}

// Throws for a null record or a type that cannot be improved. That happens before the record is
// stored or a listener attached, though the fixed labels are already set.
void LevelPanelController::Init(std::shared_ptr<Draggable> record, std::shared_ptr<OnItemLevelIncreasedEvent> event) {
    engine::SceneObject* self = GetObject();
    if (auto* orText = Find<engine::Text>(self, "OrText")) orText->SetText(LanguageManager::GetProducibleName("Or"));
    if (engine::Button* rewarded = rewardedImproveButton.Get())
        if (auto* watch = rewarded->GetObject()->GetComponentInChildren<engine::Text>())
            watch->SetText(LanguageManager::GetProducibleName("WatchAd"));
    if (auto* improveText = Find<engine::Text>(self, "ImproveButton/ImproveText"))
        improveText->SetText(LanguageManager::GetProducibleName("Improve"));

    if (!record || !DraggableImprovementsLookup::AreImprovementsAllowed(record->Type))
        throw std::runtime_error(
            fmt::format("Improvements not allowed for {0}", record ? ToString(record->Type) : std::string("none")));

    // Stored before the calls below, since KeepBuildingInView and RefreshContent read the record
    // without a null check.
    draggable = std::move(record);
    onItemLevelIncreasedEvent = std::move(event);
    // A record already at the top level gets no listeners. One that reaches it while the panel is
    // open has its buttons switched off by RefreshContent.
    if (draggable->Level < maxItemsLevel) {
        if (engine::Button* b = improveButton.Get()) b->onClick.AddListener([this] { ImproveForCoins(); });
        if (engine::Button* b = rewardedImproveButton.Get()) b->onClick.AddListener([this] { ImproveThroughAd(); });
    }
    // RefreshContent switches buttons off but not on, so this state survives it until OnAdLoaded
    // enables the button.
    if (!RewardedAdController::IsAdLoaded()) SetInteractable(rewardedImproveButton, false);
    KeepBuildingInView();
    RefreshContent();
    Relayout();
    // Registered last, so a notification finds the record and the texts in place.
    RewardedAdController::SetOnAdLoaded(*this);
}

void LevelPanelController::RefreshContent() {
    const DraggableItemType type = draggable->Type;
    const int level = draggable->Level;
    SetText(nameText, LanguageManager::GetProducibleName(ToString(type)));

    if (engine::SceneObject* stars = starsPanel.Get()) {
        int index = 0;
        for (const auto& star : stars->Children()) {
            if (index++ >= level) break;
            if (auto* image = star->GetComponent<engine::Image>()) image->SetOpacity(1);
        }
    }

    const int accumulated = DraggableImprovementsLookup::GetAccumulatedPercentageToReduceTimeOnLevel(type, level);
    SetText(currentBenefitsText, accumulated != 0 ? fmt::format("- {0}%", accumulated) : std::string("0%"));

    if (level < maxItemsLevel) {
        const int price = DraggableImprovementsLookup::GetPriceToImproveToLevel(type, level + 1);
        SetText(costText, std::to_string(price));
        ShowAffordability();
        // The whole reduction after improving, beside the whole reduction now ("- 10%" then
        // "- 15%"), so that improving reads as better; the next level's own share alone ("- 5%")
        // read as a loss.
        SetText(futureBenefitsText, fmt::format("- {0}%", DraggableImprovementsLookup::GetAccumulatedPercentageToReduceTimeOnLevel(
                                                              type, level + 1)));
    } else {
        SetInteractable(improveButton, false);
        SetInteractable(rewardedImproveButton, false);
        SetText(futureBenefitsText, "0");
        SetText(costText, "0");
        if (engine::Text* cost = costText.Get()) cost->color = costColor;
    }
}

// Short of coins the improve button looks disabled and its tap is refused; the coins may change
// while the panel is open.
void LevelPanelController::ShowAffordability() {
    if (!draggable || draggable->Level >= maxItemsLevel) return;
    const int price = DraggableImprovementsLookup::GetPriceToImproveToLevel(draggable->Type, draggable->Level + 1);
    const bool affordable = GetPlayerManager().CoinsAmount() >= price;
    if (engine::Text* cost = costText.Get()) cost->color = affordable ? costColor : kShortOfCoinsColor;
    SetInteractable(improveButton, affordable);
}

// The panel stands on the right; a building on the right half of the screen would be hidden with
// its own status panels (a farm's buy-animals panel), so then the panel takes the left side. Beside an open generator panel, which keeps to the left, it stays put.
void LevelPanelController::KeepBuildingInView() {
    auto* rect = GetObject()->GetComponent<engine::RectTransform>();
    engine::Camera* camera = engine::Camera::Main();
    // An anchor other than 1 means the panel is not fixed to the right edge, so it is not hiding
    // that side and is left where it is. A record without a position gives nothing to compare.
    if (!rect || !camera || !draggable->Position || OpenGeneratorPanel() || rect->anchorMin.x != 1) return;
    const engine::vec3 onScreen = camera->WorldToScreenPoint(*draggable->Position);
    // On a screen 1000 pixels wide, a building at 500 leaves the panel on the right and one at 501
    // moves it.
    if (onScreen.x <= static_cast<float>(engine::Screen::Width()) * 0.5f) return;
    // Anchors and pivot move together, so the offset below is the distance from the parent's left
    // edge to the panel's own left edge.
    rect->anchorMin.x = rect->anchorMax.x = 0;
    rect->pivot.x = 0;
    rect->anchoredPosition.x = leftSideMargin;
}

// The rows fit their new texts at once, not a frame later.
void LevelPanelController::Relayout() {
    // Init calls this after RefreshContent because the widths depend on the texts just set.
    engine::LayoutGroup::RebuildAll(*GetObject());
    for (engine::SceneObject* o : {currentBenefitsPanel.Get(), improveButton ? improveButton->GetObject() : nullptr,
                                   futureBenefitsPanel.Get()}) {
        auto* row = o ? o->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
        if (!row) continue;
        row->SetEnabled(false);
        row->SetEnabled(true);
    }
}

// Callers must have checked that the level is below the maximum; it is not tested here.
void LevelPanelController::Improve(bool fromWatchAd) {
    // Raised first, so the player manager, the listeners and the redraw all see the new level:
    // from 1, each of them gets 2.
    draggable->Level += 1;
    GetPlayerManager().OnDraggableImproved(draggable->Type, draggable->Level, fromWatchAd);
    if (onItemLevelIncreasedEvent) onItemLevelIncreasedEvent->Invoke(draggable);
    RefreshContent();
}

void LevelPanelController::ImproveForCoins() {
    if (!draggable || draggable->Level >= maxItemsLevel) return;
    const int price = DraggableImprovementsLookup::GetPriceToImproveToLevel(draggable->Type, draggable->Level + 1);
    // Checked again at the click, because the balance may have changed since the price was last
    // drawn.
    if (GetPlayerManager().CoinsAmount() < price) return;
    Improve(false);
}

void LevelPanelController::ImproveThroughAd() {
    // When no advertisement can be shown, nothing changes and the panel goes on closing on outside
    // touches. When one starts, the level is left alone until OnUserEarnedReward.
    if (!RewardedAdController::ShowAd(*this)) return;
    GetGameManager().OnStartShowingAd();
    SetInteractable(rewardedImproveButton, false);
    ignoreClickWhileAdIsShown = true;
}

void LevelPanelController::EndShowingAd() {
    ignoreClickWhileAdIsShown = false;
    GetGameManager().OnEndShowingAd();
    if (closeWhenAdEnds) engine::Destroy(GetObject());
}

void LevelPanelController::OnUserEarnedReward() {
    ignoreClickWhileAdIsShown = false;
    if (!draggable || draggable->Level >= maxItemsLevel) return;
    // True tells the player manager that the level was earned by watching and not bought.
    Improve(true);
    GetGameManager().OnEndShowingAd();
}

void LevelPanelController::CloseOrWaitForAd() {
    engine::SceneObject* panel = GetObject();
    if (!ignoreClickWhileAdIsShown) {
        engine::Destroy(panel);
        return;
    }
    closeWhenAdEnds = true;
    panel->SetActive(false);
}

void LevelPanelController::OnAdFailedToShow() { EndShowingAd(); }

void LevelPanelController::OnAdClosed() { EndShowingAd(); }

void LevelPanelController::OnAdLoaded() {
    // Notifications can come at any time after Init, so the level is tested again: at the maximum
    // the button stays off even when a new advertisement is ready.
    if (draggable && draggable->Level < maxItemsLevel) SetInteractable(rewardedImproveButton, true);
}

// Stacked under a generator's panel on a portrait screen, the panel drops its name, which the
// generator's title just above repeats, so that both fit a small phone; on a phone held sideways it
// drops it always, to stay clear of a planting strip below it.
void LevelPanelController::FitSmallScreen() {
    engine::SceneObject* self = GetObject();
    auto* fit = self->GetComponent<engine::AdaptiveRect>();
    if (!fit) return;
    const engine::SceneObject* generator = generatorPanel.Get();
    const bool underGenerator =
        fit->IsNarrow() && generator && generator->ActiveInHierarchy() && !generator->IsDestroyRequested();
    // On a short phone upright even without its name it would reach up under the generator's
    // panel: it goes down over the bottom bars, which come back when it closes. Not when it stands
    // at the top, clear of a buy-animals panel.
    if (fit->narrow && fit->narrow->anchor.y != 1) {
        const float raised = 162, lowered = 12;
        bool overBars = false;
        const auto* rt = self->GetComponent<engine::RectTransform>();
        const auto* above = underGenerator ? generator->GetComponent<engine::RectTransform>() : nullptr;
        if (rt && above && withoutName) {
            const engine::Rect r = rt->ScreenRect();
            const float topRaised = r.y + r.height + (raised - fit->narrow->position.y) * rt->ScaleFactor();
            overBars = topRaised > above->ScreenRect().y + 0.5f;
        }
        const float y = overBars ? lowered : raised;
        if (fit->narrow->position.y != y) {
            fit->narrow->position.y = y;
            if (fit->IsNarrow()) {
                auto* own = self->GetComponent<engine::RectTransform>();
                own->anchoredPosition.y += y - (overBars ? raised : lowered);
            }
        }
    }
    const bool wanted = underGenerator || fit->IsShort();
    if (wanted == withoutName) return;
    withoutName = wanted;
    const float up = wanted ? kNameRowHeight : -kNameRowHeight;
    for (auto* placement : {&fit->narrow, &fit->shortPlacement})
        if (*placement && (*placement)->size) (*placement)->size->y -= up;
    for (const auto& child : self->Children()) {
        if (nameText && child.get() == nameText->GetObject()) continue;
        if (auto* rect = child->GetComponent<engine::RectTransform>()) rect->anchoredPosition.y += up;
    }
    if (engine::Text* name = nameText.Get()) name->GetObject()->SetActive(!wanted);
    fit->Apply();
}

// On a narrow screen the panel stands at the bottom; a farm low on the screen shows its buy-animals
// panel there, whose add button the panel would cover, so it then goes to the top, below the bars.
void LevelPanelController::KeepClearOfTheBuyAnimalsPanel() {
    auto* fit = GetObject()->GetComponent<engine::AdaptiveRect>();
    if (!fit || !fit->IsNarrow() || !fit->narrow || OpenGeneratorPanel()) return;
    const engine::SceneObject* root = engine::Canvas::FindRoot(GetObject()->GetScene());
    const engine::SceneObject* buy = root ? root->Find(kBuyAnimalsPanelName) : nullptr;
    const auto* buyRect = buy && buy->ActiveInHierarchy() && !buy->IsDestroyRequested()
                              ? buy->GetComponent<engine::RectTransform>()
                              : nullptr;
    const bool wantTop = buyRect && buyRect->ScreenRect().Center().y < static_cast<float>(engine::Screen::Height()) * 0.5f;
    const bool atTop = fit->narrow->anchor.y == 1;
    if (wantTop == atTop) return;
    if (!bottomPlacement) bottomPlacement = *fit->narrow;
    engine::AdaptiveRect::Placement placement = *fit->narrow;
    placement.anchor = wantTop ? engine::vec2{0.5f, 1} : bottomPlacement->anchor;
    placement.pivot = wantTop ? engine::vec2{0.5f, 1} : bottomPlacement->pivot;
    placement.position = wantTop ? engine::vec2{0, -kTopMargin} : bottomPlacement->position;
    // The narrow placement is taken when the screen turns narrow; this one is taken now as well.
    fit->narrow = placement;
    if (auto* rect = GetObject()->GetComponent<engine::RectTransform>()) {
        rect->anchorMin = rect->anchorMax = placement.anchor;
        rect->pivot = placement.pivot;
        rect->anchoredPosition = placement.position;
    }
    fit->Apply();
}

void LevelPanelController::Update() {
    FitSmallScreen();
    KeepClearOfTheBuyAnimalsPanel();
    ShowAffordability();
    if (engine::Input::TouchCount() != 1 || ignoreClickWhileAdIsShown) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    if (!PanelDismissal::TouchBeganOutside(*GetObject(), touch)) return;
    const engine::SceneObject* generatorPanel = OpenGeneratorPanel();
    if (!generatorPanel || PanelDismissal::TouchBeganOutside(*generatorPanel, touch)) engine::Destroy(GetObject());
}

// Closed while its advertisement is still up (a battle closes the building's panels), the panel
// hears nothing more of it; the game must not go on ignoring pauses, which would stop it saving.
void LevelPanelController::OnDestroy() {
    if (!ignoreClickWhileAdIsShown) return;
    ignoreClickWhileAdIsShown = false;
    GameSession* gameManager = GetObject()->GetScene().FindComponentOfType<GameSession>();
    if (gameManager && !gameManager->IsDestroyRequested() && gameManager->IsShowingAd()) gameManager->OnEndShowingAd();
}

}  // namespace oatvale
