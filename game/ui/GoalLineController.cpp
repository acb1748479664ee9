/*
 * Shows the farm's current goal in a strip on the canvas and acts on a tap. Start builds the
 * strip; Update then has ReadFarm gather a snapshot, at most once per ChoiceInterval, and
 * GoalChooser pick from it. Two goals are kept: chosen is the last pick, and goal is what the
 * strip shows this frame, empty while something covers it. OnTapped and DumpState read goal, so
 * they agree with what the player sees.
 */
#include "game/ui/GoalLineController.h"

#include <fmt/format.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/StateDump.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraController.h"
#include "game/catalogue/Level.h"
#include "game/core/BattleClock.h"
#include "game/core/GameSession.h"
#include "game/core/UiTypography.h"
#include "game/economy/PlayerManager.h"
#include "game/grid/DragAndDropComponent.h"
#include "game/grid/GridManager.h"
#include "game/grid/ObjectOnGridBase.h"
#include "game/production/BedController.h"
#include "game/production/GeneratorController.h"
#include "game/production/ProducibleBase.h"
#include "game/save/Draggable.h"
#include "game/save/ProducibleState.h"
#include "game/services/SecondsToStringConverter.h"
#include "game/ui/BuilderPanelController.h"
#include "game/ui/Category.h"
#include "game/ui/CategoryItem.h"
#include "game/ui/HintLineTemplate.h"
#include "game/ui/InterfaceTexts.h"
#include "game/ui/NewcomerGuideController.h"
#include "game/ui/UIManager.h"

namespace oatvale {

namespace {

const char* KindName(GoalKind kind) {
    switch (kind) {
        case GoalKind::None: return "None";
        case GoalKind::BuildTurret: return "BuildTurret";
        case GoalKind::CollectReady: return "CollectReady";
        case GoalKind::StartGenerator: return "StartGenerator";
        case GoalKind::PlantBed: return "PlantBed";
        case GoalKind::NextUnlock: return "NextUnlock";
    }
    return "None";
}

std::string BuildingName(DraggableItemType kind) {
    return CategoryItem::NameOf(kind, InterfaceTexts::Strings());
}

// Within the screen, short of a margin a building half off its edge counts as out of view.
bool OnScreen(const engine::SceneObject& building) {
    // A building with no screen point counts as out of view. Otherwise, on a screen 1000 wide, x
    // has to lie from 40 to 960, and y is held to the same margin.
    const auto point = engine::Camera::ScreenPointOf(building);
    if (!point) return false;
    const float margin = 40;
    return point->x >= margin && point->y >= margin && point->x <= static_cast<float>(engine::Screen::Width()) - margin &&
           point->y <= static_cast<float>(engine::Screen::Height()) - margin;
}

}  // namespace

void GoalLineController::Start() {
    engine::SceneObject* canvas = engine::Canvas::FindRoot(GetObject()->GetScene());
    // With no canvas, line stays unset and Update returns at once, so no goal is ever chosen or
    // shown.
    if (!canvas) return;
    engine::SceneObject* strip = HintLineTemplate::Build(*canvas, LineName, 0);
    // The whole strip is the control: a tap anywhere on it goes to the goal.
    if (auto* image = strip->GetComponent<engine::Image>()) image->raycastTarget = true;
    strip->AddComponent<engine::Button>()->onClick.AddListener([this] { OnTapped(); });
    line = strip;
    lineText = HintLineTemplate::TextOf(*strip);
    // Read as a button's caption.
    if (engine::Text* t = lineText.Get()) t->minFontSize = UiTypography::kCaption;
}

GoalFarm GoalLineController::ReadFarm() {
    engine::Scene& scene = GetObject()->GetScene();
    GoalFarm farm;
    farm.level = GetPlayerManager().Level().LevelNumber;
    farm.turrets = GetGridManager().GetCurrentNumberOfItems(DraggableItemType::Turret);
    farm.secondsTillBattle = GetBattleClock().TimeTillBattle();
    farm.battleInProgress = GetBattleClock().BattleInProgress();
    const engine::SceneObject* dragged = GetGridManager().CurrentlyDraggingObject();
    // The building being dragged counts only if its Draggable already holds a Position; without
    // one it is kept out of all three lists. Buildings not being dragged pass.
    auto placed = [dragged](const ObjectOnGridBase& b) {
        return b.GetObject() != dragged || b.GetDragAndDropComponent().GetDraggable()->Position.has_value();
    };
    // The screen test measures the building's whole hierarchy; the chooser reads it only up to the
    // first ready building off the screen, so it is made for no other (a farm of hundreds all
    // ready at a battle's end would spend a millisecond on it).
    bool offScreenFound = false;
    // With look false the screen test is skipped and onScreen is simply set true. Of three ready
    // buildings with the second out of view, the flags are true, false, true, the last unmeasured;
    // Choose stops at the second, so it never relies on the third.
    auto entry = [](const ObjectOnGridBase& b, bool look) {
        const engine::SceneObject& o = *b.GetObject();
        return GoalBuilding{b.GetDragAndDropComponent().GetDraggable()->Type, o.GetTransform().Position(), !look || OnScreen(o)};
    };
    // Buildings already listed as ready. It keeps a building with several ready producibles to one
    // entry, and the generator loop below uses it too, so this loop has to run first.
    std::vector<const ObjectOnGridBase*> withReady;
    for (ProducibleBase* producible : scene.FindComponentsOfType<ProducibleBase>()) {
        const auto& state = producible->GetProducibleState();
        if (!state || !state->IsReady) continue;
        // The producible may sit on a child object, so the building is looked for up the
        // hierarchy.
        const auto* building = producible->GetObject()->GetComponentInParent<ObjectOnGridBase>();
        if (!building || !placed(*building)) continue;
        if (std::find(withReady.begin(), withReady.end(), building) != withReady.end()) continue;
        withReady.push_back(building);
        farm.readyCollections.push_back(entry(*building, !offScreenFound));
        offScreenFound = offScreenFound || !farm.readyCollections.back().onScreen;
    }
    for (GeneratorController* generator : scene.FindComponentsOfType<GeneratorController>()) {
        if (!placed(*generator) || generator->IsCooking()) continue;
        // A generator that has stopped cooking but still holds a ready product is a collection,
        // not an idle one.
        if (std::find(withReady.begin(), withReady.end(), generator) != withReady.end()) continue;
        farm.idleGenerators.push_back(entry(*generator, false));
    }
    for (BedController* bed : scene.FindComponentsOfType<BedController>())
        if (placed(*bed) && !bed->GetProducible()) farm.emptyBeds.push_back(entry(*bed, false));
    return farm;
}

std::string GoalLineController::TextOf(const Goal& goal) {
    const IStringCollection& texts = InterfaceTexts::Strings();
    switch (goal.kind) {
        case GoalKind::BuildTurret:
            // The patterns come from the string collection at run time, so fmt cannot check them
            // while compiling: a pattern that asks for more arguments than are passed here throws
            // when formatted.
            return fmt::format(fmt::runtime(texts.GoalBuildTurret()),
                               SecondsToStringConverter::TryConvert(goal.seconds).value_or(""));
        case GoalKind::CollectReady: return fmt::format(fmt::runtime(texts.GoalCollect()), BuildingName(goal.building));
        case GoalKind::StartGenerator:
            return fmt::format(fmt::runtime(texts.GoalStartGenerator()), BuildingName(goal.building));
        case GoalKind::PlantBed: return texts.GoalPlantBed();
        case GoalKind::NextUnlock:
            // Argument 0 is the building's name and argument 1 the level.
            return fmt::format(fmt::runtime(texts.GoalNextUnlock()), BuildingName(goal.building), goal.level);
        case GoalKind::None: break;
    }
    return {};
}

void GoalLineController::Update() {
    engine::SceneObject* l = line.Get();
    if (!l) return;
    const auto* guide = GetObject()->GetScene().FindComponentOfType<NewcomerGuideController>();
    const bool guideOn = guide && guide->IsShowing();
    const double now = engine::Time::TimeSinceStart();
    // Nothing is chosen in a battle: the farm is not read there, where frames are dearest.
    if (guideOn || !GetGameManager().GameDataLoaded() || GetBattleClock().BattleInProgress()) {
        chosen = Goal{};
        nextChoice = now;  // chosen at once when the guide or the battle is over
    } else if (now >= nextChoice) {
        // Counted from now rather than from the time that was due, so a long frame leads to one
        // choice and not a run of them to catch up.
        nextChoice = now + ChoiceInterval;
        chosen = GoalChooser::Choose(ReadFarm());
    }
    HintLineTemplate::PlaceAtTop(*l);
    // A panel open where the line stands has the player's attention and the room: the goal waits
    // until it closes.
    goal = HintLineTemplate::Covers(*l, {}) ? Goal{} : chosen;
    // Covering the line empties goal but leaves chosen alone, so the strip can return on the first
    // uncovered frame without waiting for another choice.
    const bool show = goal.kind != GoalKind::None;
    // The text is made again each shown frame, but goal.seconds dates from the last choice, so the
    // time to the battle moves in steps of ChoiceInterval.
    if (show)
        if (engine::Text* t = lineText.Get()) t->SetText(TextOf(goal));
    if (l->ActiveSelf() != show) l->SetActive(show);
}

void GoalLineController::OnTapped() {
    // Ready collections, idle generators and empty beds carry a position; a turret to build or a
    // kind to unlock has none and goes on to the builder.
    if (goal.target) {
        GetCameraController().GlideTo(*goal.target);
        return;
    }
    if (goal.kind != GoalKind::BuildTurret && goal.kind != GoalKind::NextUnlock) return;
    // The builder, open on the tab of the building named.
    BuilderPanelController* builder = GetObject()->GetScene().FindComponentOfType<BuilderPanelController>();
    // A builder panel already in the scene is used again; one is asked for only when none is
    // found.
    if (!builder) builder = GetUIManager().ShowBuilderPanel();
    if (!builder) return;
    // The first category holding the building's kind wins. If none holds it, the builder stays on
    // whatever tab it has.
    for (const Category& category : builder->Categories())
        for (const CategoryItem* item : category.CategoryItems())
            if (item && item->Type() == goal.building) {
                builder->GetCategorySelectedEvent()->Invoke(category.CategoryName());
                return;
            }
}

// JSON null when no goal is shown, which includes the frames when a panel covers the line.
nlohmann::json GoalLineController::DumpState() const {
    if (goal.kind == GoalKind::None) return nullptr;
    return {{"kind", KindName(goal.kind)}, {"building", ToString(goal.building)}, {"text", TextOf(goal)}};
}

}  // namespace oatvale
