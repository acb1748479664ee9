/*
 * Puts the first-time guide on screen: a line of advice with a skip button, and a pointer over the
 * thing to touch next. Start builds these widgets and listens for player actions; Update decides
 * once, after the game data has loaded, whether a guide runs at all. From then on each frame reads
 * the farm, lets NewcomerGuide correct its step and shows the result, while player actions move
 * the step on between frames. The optional guide is the shared switch: empty means nothing to
 * show, and Finish empties it and records the end in the settings.
 */
#include "game/ui/NewcomerGuideController.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/StateDump.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetFactory.h"
#include "game/catalogue/PlaceableItemsAllowance.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/core/BattleClock.h"
#include "game/core/GameSession.h"
#include "game/core/UiTypography.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/PlayerManager.h"
#include "game/grid/DragAndDropComponent.h"
#include "game/grid/GridManager.h"
#include "game/production/BedController.h"
#include "game/production/BedProducibleController.h"
#include "game/production/MainHouseController.h"
#include "game/save/Draggable.h"
#include "game/services/GameSettings.h"
#include "game/services/SecondsToStringConverter.h"
#include "game/ui/BuilderPanelController.h"
#include "game/ui/CategoryButtonController.h"
#include "game/ui/CategoryItem.h"
#include "game/ui/CategoryItemController.h"
#include "game/ui/HintLineTemplate.h"
#include "game/ui/HudNames.h"
#include "game/ui/InterfaceTexts.h"
#include "game/ui/InventoryBuySellPanelController.h"
#include "game/ui/InventoryItemPanelController.h"
#include "game/ui/ItemToDrag.h"
#include "game/ui/ItemToDragController.h"
#include "game/ui/StoragePanelController.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiKit.h"

namespace oatvale {

namespace {

// Used twice: as the room the strip is asked to reserve and as the width of the button placed
// there.
constexpr float kSkipWidth = 190;
// The pointer's size. The arrow's distance and the test for room above the target are worked out
// from it too.
constexpr float kRing = 110;
constexpr engine::Color kGold{1, 0.80f, 0.22f, 1};

const char* StepName(GuideStep step) {
    switch (step) {
        case GuideStep::OpenBuilder: return "OpenBuilder";
        case GuideStep::BuyBed: return "BuyBed";
        case GuideStep::PlaceBed: return "PlaceBed";
        case GuideStep::Plant: return "Plant";
        case GuideStep::Harvest: return "Harvest";
        case GuideStep::OpenStorage: return "OpenStorage";
        case GuideStep::Sell: return "Sell";
        case GuideStep::Done: return "Done";
    }
    return "Done";
}

// Accepts null, so the result of a Find can be passed straight in. A widget that is absent, hidden
// or about to be destroyed gives no point, which hides the pointer.
std::optional<engine::vec2> WidgetPoint(const engine::SceneObject* o) {
    if (!o || !o->ActiveInHierarchy() || o->IsDestroyRequested()) return std::nullopt;
    const auto* rect = o->GetComponent<engine::RectTransform>();
    return rect ? rect->ScreenCenter() : std::nullopt;
}

std::optional<engine::vec2> WorldPoint(const engine::SceneObject* o) {
    if (!o || o->IsDestroyRequested()) return std::nullopt;
    return engine::Camera::ScreenPointOf(*o);
}

// A placed bed (not one being offered for placing).
bool IsPlaced(const BedController& bed, const engine::SceneObject* dragged) {
    // A bed picked up to be moved already has a Position and still counts as placed; the dragged
    // bed without one is the bed on offer.
    return bed.GetObject() != dragged || bed.GetDragAndDropComponent().GetDraggable()->Position.has_value();
}

}  // namespace

// Without a canvas root nothing is built and no listener is added; Show then returns early because
// the line is unset.
void NewcomerGuideController::Start() {
    engine::Scene& scene = GetObject()->GetScene();
    engine::SceneObject* canvas = engine::Canvas::FindRoot(scene);
    if (!canvas) return;
    using W = engine::WidgetFactory;
    engine::SceneObject* strip = HintLineTemplate::Build(*canvas, LineName, kSkipWidth);
    line = strip;
    lineText = HintLineTemplate::TextOf(*strip);
    // Skip: the one control the guide has, at the strip's right end.
    engine::SceneObject* skip = W::Create(*strip, SkipName, {1, 0.5f}, {1, 0.5f}, {-6, 0},
                                          {kSkipWidth, HintLineTemplate::Height - 12});
    // A radius of half the height gives the button fully round ends.
    W::AddImage(*skip, engine::Color{1, 1, 1, 0.18f}, (HintLineTemplate::Height - 12) * 0.5f);
    skip->AddComponent<engine::Button>()->onClick.AddListener([this] { SkipGuide(); });
    UiKit::Label(*skip, "Text", InterfaceTexts::Strings().GuideSkip(), UiTypography::kCaption, engine::Color{1, 1, 1, 1},
                 {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kSkipWidth - 16, HintLineTemplate::Height - 16},
                 engine::TextAlign::Center, true, UiTypography::kCaption);

    // The pointer: a pale pulsing ring round the target and an arrow bobbing over it. Neither
    // takes touches, so the target under them answers as ever.
    engine::SceneObject* p = W::Create(*canvas, PointerName, {0, 0}, {0.5f, 0.5f}, {0, 0}, {kRing, kRing});
    pointer = p;
    engine::SceneObject* r = W::Create(*p, "Ring", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kRing, kRing});
    W::AddImage(*r, engine::Color{kGold.r, kGold.g, kGold.b, 0.3f}, kRing * 0.5f, false);
    ring = r;
    // The pivot is the arrow's bottom edge, 55 above the centre, which is where the ring's edge
    // lies. PlacePointer changes this when the arrow has to go underneath.
    engine::SceneObject* a = W::Create(*p, "Arrow", {0.5f, 0.5f}, {0.5f, 0}, {0, kRing * 0.5f}, {70, 70});
    engine::Text& arrowText = W::AddText(*a, "▼", 60, kGold, engine::TextAlign::Center, true);
    arrowText.shadow = true;
    arrow = a;
    // Hidden until PlacePointer is given a point.
    p->SetActive(false);

    // The listener is held by the UI manager and may be called after this controller is gone. The
    // weak pointer is tested first, before a member is read through this.
    std::weak_ptr<bool> weak = alive;
    GetUIManager().onPlayerAction.AddListener([this, weak](PlayerAction action, DraggableItemType kind) {
        if (weak.expired() || !guide) return;
        guide->OnAction(action, kind);
        // Selling during the last step moves it on to Done, and the guide ends here rather than in
        // Update.
        if (guide->Finished()) Finish();
    });
}

// Dropping the flag makes the action listener return at once from now on.
void NewcomerGuideController::OnDestroy() { alive.reset(); }

// Empty both before a guide has begun and after it has finished or been skipped.
std::optional<GuideStep> NewcomerGuideController::Step() const {
    if (!guide) return std::nullopt;
    return guide->Step();
}

// Starts from the farm as it stands: with a bed already placed and empty, the first step shown is
// Plant. The started flag is saved so that a later run resumes the guide even though the farm is
// no longer new. If saving fails, the guide still runs.
void NewcomerGuideController::Begin() {
    decided = true;
    guide.emplace(ReadFarm());
    try {
        GameSettings settings = GameSettings::Load();
        if (!settings.guideStarted) {
            settings.guideStarted = true;
            settings.Save();
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The guide could not be remembered: ") + e.what());
    }
}

void NewcomerGuideController::SkipGuide() {
    if (!guide) return;
    guide->Skip();
    Finish();
}

// Emptying the guide stops both Update and the action listener, so a caller must not use it after
// this call. The done flag keeps later runs from beginning again; if it cannot be saved, the guide
// is still over for this run.
void NewcomerGuideController::Finish() {
    guide.reset();
    if (engine::SceneObject* l = line.Get()) l->SetActive(false);
    if (engine::SceneObject* p = pointer.Get()) p->SetActive(false);
    try {
        GameSettings settings = GameSettings::Load();
        settings.guideStarted = true;
        settings.guideDone = true;
        settings.Save();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The guide's end could not be remembered: ") + e.what());
    }
}

// Takes a fresh reading of the scene and the inventory, with nothing kept from the frame before.
// Steps are judged from this, so it must tell a bed on offer from a placed one.
GuideFarm NewcomerGuideController::ReadFarm() {
    engine::Scene& scene = GetObject()->GetScene();
    GuideFarm farm;
    const engine::SceneObject* dragged = GetGridManager().CurrentlyDraggingObject();
    for (BedController* bed : scene.FindComponentsOfType<BedController>()) {
        if (!IsPlaced(*bed, dragged)) {
            // A bed on offer is left out of the count, or the guide would pass PlaceBed before the
            // player has confirmed it.
            farm.bedOffered = true;
            continue;
        }
        ++farm.beds;
        // Ripe crops count as well, since the bed holds its producible until then and the Harvest
        // step needs both.
        if (bed->GetProducible()) ++farm.bedsGrowing;
    }
    const InventoryManager& inventory = GetInventoryManager();
    // Adds up the stock of all bed crops: 3 of one and 2 of another give 5. A total above zero is
    // enough to bring the guide to OpenStorage or Sell.
    for (ProducibleItemType crop : ProducibleItemsManager::GetAllBedProducibleEnums())
        farm.cropsHeld += inventory.GetNumberOfItems(ToString(crop));
    // A panel counts as open when the scene search finds its controller.
    farm.builderOpen = scene.FindComponentOfType<BuilderPanelController>() != nullptr;
    farm.storageOpen = scene.FindComponentOfType<StoragePanelController>() != nullptr;
    return farm;
}

void NewcomerGuideController::Update() {
    if (!decided) {
        // The decision rests on experience and building counts, so it waits for the loaded data
        // and is tried again next frame.
        if (!GetGameManager().GameDataLoaded()) return;
        decided = true;
        const GameSettings settings = GameSettings::Load();
        // A new farm: nothing earned and nothing built but the house.
        GridManager& grid = GetGridManager();
        int buildings = 0;
        for (DraggableItemType kind : PlaceableItemsAllowance::BuildableKinds()) buildings += grid.GetCurrentNumberOfItems(kind);
        const bool newFarm = GetPlayerManager().XPAmount() == 0 && buildings == 0;
        // A finished guide never begins again. One that was started but not finished resumes
        // whatever the farm has become; otherwise the farm must be new.
        if (!settings.guideDone && (settings.guideStarted || newFarm)) Begin();
    }
    if (!guide) return;
    const GuideFarm farm = ReadFarm();
    // Reconcile comes before Show, and both get the same reading, so the step and its advice agree
    // within the frame.
    guide->Reconcile(farm);
    Show(farm);
}

// Gives the advice through text and the place to touch as the result. They are independent: advice
// without a point still shows the line and hides the pointer, and a text left empty keeps the
// words already on the line.
std::optional<engine::vec2> NewcomerGuideController::Target(const GuideFarm& farm, std::string& text) {
    const IStringCollection& texts = InterfaceTexts::Strings();
    engine::Scene& scene = GetObject()->GetScene();
    const engine::SceneObject* dragged = GetGridManager().CurrentlyDraggingObject();
    switch (guide->Step()) {
        case GuideStep::OpenBuilder:
            text = texts.GuideOpenBuilder();
            return WidgetPoint(scene.Find(HudNames::BuildButton));
        case GuideStep::BuyBed: {
            text = texts.GuideBuyBed();
            for (CategoryItemController* card : scene.FindComponentsOfType<CategoryItemController>())
                if (card->Item() && card->Item()->Type() == DraggableItemType::Bed) return WidgetPoint(card->GetObject());
            // Another tab is open: the garden's, which holds the bed, is the first.
            const auto tabs = scene.FindComponentsOfType<CategoryButtonController>();
            return tabs.empty() ? std::nullopt : WidgetPoint(tabs.front()->GetObject());
        }
        case GuideStep::PlaceBed:
            text = texts.GuidePlaceBed();
            return WidgetPoint(scene.Find(HudNames::ConfirmButton));
        case GuideStep::Plant: {
            // Happens when one bed stands and another is on offer: the placed bed has already
            // carried the step to Plant, so the advice is to cancel the extra one.
            if (farm.bedOffered) {
                text = texts.GuideEnoughBeds();
                return WidgetPoint(scene.Find(HudNames::CancelButton));
            }
            // The quickest crop of the strip: the first harvest is a minute away, not ten.
            const ItemToDragController* quickest = nullptr;
            int quickestTime = 0;
            for (const ItemToDragController* crop : scene.FindComponentsOfType<ItemToDragController>()) {
                // Skips entries with no item and those that are not plants, so the pointer cannot
                // land on something a bed does not grow.
                if (!crop->GetItemToDrag() || !ProducibleItemsManager::IsPlant(crop->GetItemToDrag()->ItemType())) continue;
                const int time = GetProducibleItemsManager().GetProducibleItem(crop->GetItemToDrag()->ItemType()).TimeToProduce;
                // The strict comparison keeps the first of equals: times of 600, 60 and 60 choose
                // the second entry.
                if (!quickest || time < quickestTime) quickest = crop, quickestTime = time;
            }
            if (quickest) {
                text = texts.GuideDragCrop();
                return WidgetPoint(quickest->GetObject());
            }
            // With no crop on show to drag, the player is sent to the first placed bed that has
            // nothing growing.
            text = texts.GuideTapBed();
            for (BedController* bed : scene.FindComponentsOfType<BedController>())
                if (IsPlaced(*bed, dragged) && !bed->GetProducible()) return WorldPoint(bed->GetObject());
            return std::nullopt;
        }
        case GuideStep::Harvest: {
            // The bed nearest to ripe.
            const BedProducibleController* soonest = nullptr;
            float left = 0;
            for (BedController* bed : scene.FindComponentsOfType<BedController>()) {
                const BedProducibleController* crop = bed->GetProducible();
                // A crop without state has no time to compare and is passed over.
                if (!crop || !crop->GetProducibleState()) continue;
                const auto& state = *crop->GetProducibleState();
                // A ready crop counts as 0 and so comes before one still growing. Otherwise a crop
                // needing 60 with 45 behind it has 15 left, and the clamp stops an overrun from
                // going below 0.
                const float remaining = state.IsReady ? 0 : std::max(0.0f, crop->TimeToProduce() - state.TotalTime);
                if (!soonest || remaining < left) soonest = crop, left = remaining;
            }
            if (!soonest) return std::nullopt;
            // The time left is rounded up, so 14.2 is shown as 15. If the converter gives no
            // value, the text stays empty and the line keeps its former words.
            if (soonest->GetProducibleState()->IsReady) text = texts.GuideHarvest();
            else if (auto time = SecondsToStringConverter::TryConvert(std::ceil(left)))
                text = fmt::format(fmt::runtime(texts.GuideRipeIn()), *time);
            return WorldPoint(soonest->GetObject());
        }
        case GuideStep::OpenStorage:
            text = texts.GuideOpenStorage();
            if (auto* house = scene.FindComponentOfType<MainHouseController>()) return WorldPoint(house->GetObject());
            return std::nullopt;
        case GuideStep::Sell: {
            // Selling takes two touches: once the sell panel exists, its confirm button is the
            // target; before that, a crop tile in the storage is.
            if (auto* sell = scene.FindComponentOfType<InventoryBuySellPanelController>()) {
                text = texts.GuideTapSell();
                return WidgetPoint(sell->GetObject()->Find(InventoryBuySellPanelController::kConfirmButtonPath));
            }
            text = texts.GuideTapCrop();
            const InventoryManager& inventory = GetInventoryManager();
            for (InventoryItemPanelController* tile : scene.FindComponentsOfType<InventoryItemPanelController>()) {
                const ProducibleItemType type = tile->GetProducibleItem().ProducibleType;
                // Tiles of other goods, or of crops with none in stock, are passed over, as there
                // is nothing of the harvest to sell there.
                if (ProducibleItemsManager::IsPlant(type) && inventory.GetNumberOfItems(ToString(type)) > 0)
                    return WidgetPoint(tile->GetObject());
            }
            return std::nullopt;
        }
        case GuideStep::Done: break;
    }
    return std::nullopt;
}

void NewcomerGuideController::Show(const GuideFarm& farm) {
    engine::SceneObject* l = line.Get();
    if (!l) return;
    // A battle hides the build button and the taps go to the slimes: the guide waits it out.
    if (GetBattleClock().BattleInProgress()) {
        l->SetActive(false);
        // The pointer is hidden along with the line. The guide keeps its step, so both come back
        // when the battle is over.
        PlacePointer(std::nullopt);
        return;
    }
    std::string text;
    const std::optional<engine::vec2> point = Target(farm, text);
    if (engine::Text* t = lineText.Get(); t && !text.empty()) t->SetText(text);
    // Where an open panel leaves no room for it (a low screen held sideways), the line waits for
    // it to close rather than cover it; the pointer still shows where to go.
    l->SetActive(true);
    // Decided anew on each call, so a line hidden here returns by itself once there is room.
    if (!HintLineTemplate::PlaceClear(*l, {pointer.Get()})) l->SetActive(false);
    PlacePointer(point);
    KeepInFront();
}

// No point hides the pointer with its ring and arrow. Otherwise it is centred on the given screen
// position and animated from the clock, with no state kept between frames.
void NewcomerGuideController::PlacePointer(std::optional<engine::vec2> point) {
    engine::SceneObject* p = pointer.Get();
    if (!p) return;
    p->SetActive(point.has_value());
    if (!point) return;
    auto* rect = p->GetComponent<engine::RectTransform>();
    rect->SetScreenPosition(*point);
    // Pulses and bobs: only a look, nothing waits on it.
    const float phase = static_cast<float>(std::fmod(engine::Time::TimeSinceStart() * 3.0, 6.2831853));
    // The factor swings between 0.78 and 1.02, so the ring goes from about 86 to 112 across.
    if (engine::SceneObject* r = ring.Get())
        r->GetComponent<engine::RectTransform>()->sizeDelta = engine::vec2{1, 1} * (kRing * (0.9f + 0.12f * std::sin(phase)));
    // Over the target, or under it when the target is at the top of the screen.
    if (engine::SceneObject* a = arrow.Get()) {
        const float scale = rect->ScaleFactor();
        // The point is in screen pixels while the sizes are in canvas units, hence the scale. At
        // scale 1 on a screen 1080 high, the arrow goes underneath for a target above 880; at
        // scale 1.5 that limit is 780.
        const bool below = point->y + (kRing + 90) * scale > static_cast<float>(engine::Screen::Height());
        auto* arrowRect = a->GetComponent<engine::RectTransform>();
        const float bob = 8 * std::sin(phase);
        // The pivot is the edge facing the target, so the arrow's tip side stays 47 to 63 from the
        // centre whichever side it is on. The bob is negated below, so a positive one moves the
        // arrow away from the target in both cases.
        arrowRect->pivot = {0.5f, below ? 1.0f : 0.0f};
        arrowRect->anchoredPosition = {0, below ? -(kRing * 0.5f + bob) : kRing * 0.5f + bob};
        if (auto* t = a->GetComponent<engine::Text>()) t->SetText(below ? "▲" : "▼");
    }
}

// Panels opened later are added after the guide's widgets and would cover them. Nothing is moved
// while the pointer is already last. The line goes first and the pointer second, which leaves the
// pointer on top. LevelUpPanelController does the same in LateUpdate, after this, so under a
// shared parent the celebration ends the frame in front.
void NewcomerGuideController::KeepInFront() {
    engine::SceneObject* canvas = engine::Canvas::FindRoot(GetObject()->GetScene());
    if (!canvas || canvas->Children().empty()) return;
    const engine::SceneObject* last = canvas->Children().back().get();
    if (last == pointer.Get()) return;
    if (engine::SceneObject* l = line.Get()) l->SetAsLastSibling();
    if (engine::SceneObject* p = pointer.Get()) p->SetAsLastSibling();
}

nlohmann::json NewcomerGuideController::DumpState() const {
    // Without a running guide the dump holds a JSON null instead of a step name.
    if (!guide) return nullptr;
    return StepName(guide->Step());
}

}  // namespace oatvale
