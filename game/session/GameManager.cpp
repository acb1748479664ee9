#include "game/session/GameManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlatformServices.h"
#include "engine/WallClock.h"
#include "engine/ads/AdvertisingService.h"
#include "engine/notifications/LocalNotificationService.h"
#include "engine/SceneObject.h"
#include "engine/StateDump.h"
#include "engine/Time.h"
#include "engine/Uuid.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/catalogue/PlaceableItemsAllowance.h"
#include "game/economy/PlayerManager.h"
#include "game/grid/DragAndDropComponent.h"
#include "game/grid/GridManager.h"
#include "game/grid/ObjectOnGridBase.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/combat/CombatManager.h"
#include "game/economy/InventoryManager.h"
#include "game/production/BedController.h"
#include "game/production/GeneratorController.h"
#include "game/save/SerialisationManager.h"
#include "game/services/Analytics.h"
#include "game/services/EnglishStringCollection.h"
#include "game/services/LanguageManager.h"
#include "game/services/RussianStringCollection.h"
#include "game/services/ads/InterstitialAdController.h"
#include "game/services/ads/RewardedAdController.h"
#include "game/services/notifications/NotificationManager.h"
#include "game/ui/BuilderPanelController.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiSetup.h"

namespace oatvale {

std::shared_ptr<IStringCollection>& GameManager::StringCollection = LanguageManager::Active();

// ---- start-up -------------------------------------------------------------------------------

void GameManager::Awake() {
    // Before anything reads a text: the builder's categories read them when first used.
    if (engine::PlatformServices::DeviceLanguage() == "ru") StringCollection = std::make_shared<RussianStringCollection>();
    else StringCollection = std::make_shared<EnglishStringCollection>();

    if (engine::SceneObject* panel = toPlacePanel.Get()) {
        if (engine::SceneObject* text = panel->Find("ToPlaceText")) toPlaceText = text->GetComponent<engine::Text>();
        panel->SetActive(false);
    }
    if (engine::AdvertisingService::IsInstalled()) engine::AdvertisingService::Current().Initialize([] {});
}

void GameManager::Start() {
    Analytics::StartDependencyCheck();
    InterstitialAdController::Init();
    RewardedAdController::Init();
    // A cold start is a return as well: what was scheduled while the player was away is stale now,
    // and would otherwise pile up with every start.
    if (engine::LocalNotificationService::IsInstalled()) NotificationManager::CancelAllNotifications();
    LoadSavedData();
    if (engine::Button* button = openBuildMenuButton.Get())
        button->onClick.AddListener([this] { GetUIManager().ShowBuilderPanel(); });
    if (engine::Toggle* toggle = enterEditorViewToggle.Get()) {
        if (engine::Image* image = toggle->TargetGraphic()) enterEditorViewToggleMainColor = image->color;
        toggle->onValueChanged.AddListener([this](bool v) { OnEnterEditorViewToggleValueChanged(v); });
    }
    UpdateTotalNumberOfAvailableItems();
}

double GameManager::OfflineSeconds(const engine::DateTime& timeSaved) const {
    // Loading runs inside a frame whose time the frame tick credits to every timer anyway, so the
    // time away is counted up to the start of that frame.
    return engine::WallClock::Now().SecondsSince(timeSaved) - static_cast<double>(engine::Time::DeltaTime());
}

void GameManager::LoadSavedData() {
    std::optional<SaveData> loaded = SerialisationManager::Load(filename);
    if (!loaded) {
        PlaceMainHouse();
        gameDataLoaded = true;
        return;
    }
    SaveData& data = *loaded;
    salvage.emplace(static_cast<float>(CombatManager::timeBetweenBattleInSeconds));
    salvage->Check(data);
    // Without these records the farm goes on with a new player's progress and an empty storage.
    if (data.PlayerProgress) GetPlayerManager().LoadPlayerProgress(*data.PlayerProgress);
    if (data.Inventory) GetInventoryManager().LoadInventory(data.Inventory->InventoryItemsSaveData);

    // Buildings that stand where their records say take their cells first; those that must move
    // get the nearest cells left, so a bad record never pushes a good one away.
    struct Spawned {
        size_t index = 0;
        std::shared_ptr<ObjectOnGridSaveData> record;
        // From before the load changed it (the time away, a new place): what is kept when the
        // building cannot be rebuilt.
        std::shared_ptr<ObjectOnGridSaveData> original;
        engine::SceneObject* building = nullptr;
    };
    struct GivenUp {
        size_t index;
        std::shared_ptr<ObjectOnGridSaveData> original;
        std::string why;
    };
    GridManager& grid = GetGridManager();
    std::vector<Spawned> toMove;
    std::vector<GivenUp> givenUp;
    std::optional<size_t> lastPlaced;
    bool mainHouseFound = false;
    auto loadProductions = [&](const Spawned& s, bool moved) {
        try {
            LoadProductions(*s.building, *s.record, data.TimeSaved);
        } catch (const std::exception& e) {
            grid.RemoveSpawnedObject(*s.building);
            givenUp.push_back({s.index, s.original, e.what()});
            return;
        }
        lastPlaced = std::max(lastPlaced.value_or(0), s.index);
        if (moved) salvage->BuildingMoved(*s.record->Draggable);
        if (s.record->Draggable->Type == DraggableItemType::MainHouse) mainHouseFound = true;
    };
    const size_t count = data.ObjectOnGridSaveData ? data.ObjectOnGridSaveData->size() : 0;
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<ObjectOnGridSaveData>& record = (*data.ObjectOnGridSaveData)[i];
        Spawned s{i, record, SaveSalvage::Copy(*record)};
        const Draggable& draggable = *record->Draggable;
        if (!draggable.Position)
            engine::Log::Error(
                fmt::format("Saved building {0} ({1}) has no position", draggable.Id, ToString(draggable.Type)));
        bool needsMoving = false;
        try {
            s.building = grid.SpawnSavedObject(record->Draggable, needsMoving);
        } catch (const std::exception& e) {
            givenUp.push_back({i, s.original, e.what()});
            continue;
        }
        if (needsMoving) toMove.push_back(std::move(s));
        else loadProductions(s, false);
    }
    for (const Spawned& s : toMove) {
        bool settled = false;
        std::string why = "no free cells of its size";
        try {
            settled = grid.SettleSavedObject(*s.building);
        } catch (const std::exception& e) {
            why = e.what();
        }
        if (!settled) {
            grid.RemoveSpawnedObject(*s.building);
            givenUp.push_back({s.index, s.original, why});
            continue;
        }
        loadProductions(s, true);
    }
    std::sort(givenUp.begin(), givenUp.end(), [](const GivenUp& a, const GivenUp& b) { return a.index < b.index; });
    for (GivenUp& g : givenUp) salvage->KeepBuilding(std::move(g.original), g.why, lastPlaced && g.index < *lastPlaced);
    const double battleTimer = static_cast<double>(data.TimeTillBattle) - OfflineSeconds(data.TimeSaved);
    GetCombatManager().LoadTimeTillBattle(static_cast<float>(battleTimer));
    if (data.Battle) LoadBattle(data.Battle, data.TimeSaved);
    if (!mainHouseFound) PlaceMainHouse();
    gameDataLoaded = true;

    if (!salvage->Counts().Any()) return;
    // The file as it was stays beside the save that will replace it.
    try {
        SerialisationManager::KeepRepairedCopy(filename);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
    if (auto* ui = GetObject()->GetScene().FindComponentOfType<UIManager>())
        ui->ShowFarmRepairedNotice(RepairedText(salvage->Counts()));
}

void GameManager::LoadBattle(const std::shared_ptr<BattleSaveData>& battle, const engine::DateTime& timeSaved) {
    CombatManager& combat = GetCombatManager();
    // A clock set back gives the battle no more time than it had.
    const double left = std::min(static_cast<double>(battle->TimeLeft),
                                 static_cast<double>(battle->TimeLeft) - OfflineSeconds(timeSaved));
    if (left > 0) {
        combat.LoadBattle(battle, static_cast<float>(left));
        return;
    }
    // Over while the player was away: the farm the save holds has paid for it already, and the
    // countdown to the next one began when it ended.
    combat.LoadTimeTillBattle(static_cast<float>(CombatManager::timeBetweenBattleInSeconds + left));
}

void GameManager::LoadProductions(engine::SceneObject& building, const ObjectOnGridSaveData& record,
                                  const engine::DateTime& timeSaved) {
    ObjectOnGridBase* controller = building.GetComponent<ObjectOnGridBase>();
    if (!controller) throw std::runtime_error(fmt::format("Building {0} has no controller", building.Name()));
    if (record.ProducibleStates) {
        const auto& states = *record.ProducibleStates;
        if (building.GetComponent<GeneratorController>()) {
            // Each queued product is looked up now, not once the time away reaches it: else a
            // queue given up on after a long absence is rebuilt on a load soon after.
            for (const auto& state : states)
                if (state) GetProducibleItemsManager().GetProducibleItem(state->Type);
            CatchUpGeneratorQueue(states, OfflineSeconds(timeSaved), [this](const ProducibleState& s) {
                return GetProducibleItemsManager().GetProducibleItem(s.Type).TimeToProduce;
            });
            for (const auto& state : states) controller->LoadProducible(state);
        } else {
            for (const auto& state : states) {
                if (state && controller->CanProduce(state->Type)) IncreaseProducibleTime(*state, timeSaved);
                controller->LoadProducible(state);
            }
        }
    }
    // Clears the scenery under the building one frame later, run by this manager; last, so that
    // a building given up on has none running.
    StartRoutine(controller->GetDragAndDropComponent().DestroyDecorationsOnNextFrame());
}

std::string GameManager::RepairedText(const SaveSalvage::Repairs& repairs) {
    const IStringCollection& texts = *StringCollection;
    std::string parts;
    auto add = [&parts](int count, const std::string& text) {
        if (count == 0) return;
        if (!parts.empty()) parts += ", ";
        parts += text;
    };
    add(repairs.buildingsMoved, texts.BuildingsMoved(repairs.buildingsMoved));
    add(repairs.valuesCorrected, texts.ValuesCorrected(repairs.valuesCorrected));
    add(repairs.productionsDropped, texts.ProductionsDropped(repairs.productionsDropped));
    add(repairs.recordsKept, texts.RecordsKept(repairs.recordsKept));
    return fmt::format(fmt::runtime(texts.FarmRepaired()), parts);
}

void GameManager::IncreaseProducibleTime(ProducibleState& producibleState, const engine::DateTime& loadedDataTimeSaved) {
    producibleState.TotalTime += static_cast<float>(OfflineSeconds(loadedDataTimeSaved));
}

void GameManager::CatchUpGeneratorQueue(const std::vector<std::shared_ptr<ProducibleState>>& queue, double offlineSeconds,
                                        const std::function<int(const ProducibleState&)>& timeToProduce) {
    auto first = [&](bool waiting) -> ProducibleState* {
        for (const auto& s : queue)
            if (s && s->IsWaiting == waiting && !s->IsReady) return s.get();
        return nullptr;
    };
    double remaining = offlineSeconds;
    while (ProducibleState* current = first(false) ? first(false) : first(true)) {
        // The catalogue time, without the improvement reduction live production gets.
        const float needed = static_cast<float>(timeToProduce(*current)) - current->TotalTime;
        if (remaining < static_cast<double>(needed)) {
            current->TotalTime += static_cast<float>(remaining);
            current->IsWaiting = false;
            return;
        }
        current->IsReady = true;
        current->IsWaiting = false;
        current->TotalTime += needed;
        remaining -= static_cast<double>(needed);
    }
}

void GameManager::PlaceMainHouse() {
    auto record = std::make_shared<Draggable>(engine::Uuid::NewV4());
    record->Position = mainHouseSpawnPosition;
    GridManager& grid = GetGridManager();
    bool needsMoving = false;
    engine::SceneObject* house = grid.SpawnSavedObject(record, needsMoving);
    // Where a saved building already stands, the house goes on the nearest free cells.
    if (needsMoving && !grid.SettleSavedObject(*house)) {
        grid.RemoveSpawnedObject(*house);
        engine::Log::Error("There is no room on the grid for the main house");
        return;
    }
    house->GetComponent<DragAndDropComponent>()->SaveCurrentPositionAndRotation();
}

// ---- saving, pause and battles ---------------------------------------------------------------

void GameManager::SaveAllData(bool fromApplicationPause) {
    if (!gameDataLoaded) return;
    // Whatever asked for it, this save takes every change noted so far. Marked before the work,
    // so a save that fails is not tried again every frame.
    autosave.OnSaved(engine::Time::TimeSinceStart());
    SaveData data;
    // The productions ask for their ready notifications while they are saved; they go out together.
    if (fromApplicationPause) NotificationManager::BeginBatch();
    try {
        data.ObjectOnGridSaveData = GetGridManager().SaveObjectsOnGrid(fromApplicationPause);
    } catch (...) {
        if (fromApplicationPause) NotificationManager::SendBatch();
        throw;
    }
    if (fromApplicationPause) {
        NotificationManager::SendBatch();
        if (engine::LocalNotificationService::IsInstalled() && !GetCombatManager().BattleInProgress())
            NotificationManager::RequestBattleWarnings(GetCombatManager().TimeTillBattle());
    }
    data.PlayerProgress = GetPlayerManager().SavePlayerProgress();
    data.Inventory = GetInventoryManager().SaveInventory();
    data.TimeTillBattle = GetCombatManager().TimeTillBattle();
    data.TimeSaved = engine::WallClock::Now();
    data.Battle = GetCombatManager().SaveBattle();
    if (salvage) salvage->AppendKept(data);
    // Going to the background may be the last chance to write: the file is on disk before this
    // returns. Saves during play leave the disk to the writer thread.
    if (fromApplicationPause) SerialisationManager::Save(filename, data);
    else SerialisationManager::SaveInBackground(filename, data);
}

void GameManager::OnFarmChanged() {
    if (gameDataLoaded) autosave.OnChanged(engine::Time::TimeSinceStart());
}

void GameManager::Update() {
    const double now = engine::Time::TimeSinceStart();
    if (gameDataLoaded && !isShowingAd && GetCombatManager().BattleInProgress()) {
        // The battle changes the farm every frame; a kill loses at most the last few seconds of it.
        if (autosave.IsBattleSaveDue(now, battleStartedAt)) SaveAllData(false);
        return;
    }
    if (!autosave.IsDue(now) || !MayAutosave()) return;
    // Through the writer thread, as at a battle's end: the frame only gathers and encodes.
    SaveAllData(false);
}

bool GameManager::MayAutosave() {
    // Never before the farm is loaded: what the scene holds then is not the player's farm.
    if (!gameDataLoaded) return false;
    // A rewarded advertisement begins and ends with a save, and the one at its end takes the
    // reward with it; the advertisement covers the farm while it shows.
    if (isShowingAd) return false;
    // Mid-battle the battle's own rule saves (Update); what changed before the battle was written
    // as it began (OnBattleStart).
    if (GetCombatManager().BattleInProgress()) return false;
    // A building being dragged does not hold the save back: the save keeps it where it was last
    // confirmed, or leaves a new one out, as a pause does. Waiting for the drag to end would
    // never save a purchase, since the next building of the kind is offered, dragged, at once.
    return true;
}

void GameManager::SaveBeforeLeaving() {
    const auto* combat = GetObject()->GetScene().FindComponentOfType<CombatManager>();
    const bool inBattle = combat && combat->BattleInProgress();
    if (isShowingAd || (!HasUnsavedChanges() && !inBattle)) return;
    SaveAllData(true);
}

void GameManager::OnApplicationPause(bool pauseStatus) {
    if (isShowingAd) return;
    if (pauseStatus) {
        SaveAllData(true);
        return;
    }
    NotificationManager::CancelAllNotifications();
    engine::Engine::Current().GetScene().RequestReload();
}

void GameManager::CloseBuilderForBattle() {
    for (BuilderPanelController* builder : GetObject()->GetScene().FindComponentsOfType<BuilderPanelController>())
        builder->HideAndReset();
    if (engine::SceneObject* dragged = GetGridManager().CurrentlyDraggingObject())
        if (auto* dragAndDrop = dragged->GetComponent<DragAndDropComponent>()) dragAndDrop->OnDraggingCancelled();
    SetIsInEditMode(false);
}

void GameManager::OnBattleStart() {
    SetIsInEditMode(false);
    if (engine::Button* b = openBuildMenuButton.Get()) b->GetObject()->SetActive(false);
    // The counter belongs to the button; alone on the screen it would point at nothing.
    if (engine::SceneObject* panel = toPlacePanel.Get()) panel->SetActive(false);
    if (engine::Toggle* t = enterEditorViewToggle.Get()) t->GetObject()->SetActive(false);
    // The farm as it stands before the first hit is written now if it holds anything unsaved;
    // from here the battle's own rule saves (Update).
    battleStartedAt = engine::Time::TimeSinceStart();
    if (autosave.HasUnsavedChanges()) SaveAllData(false);
}

void GameManager::OnBattleEnd() {
    if (engine::Button* b = openBuildMenuButton.Get()) b->GetObject()->SetActive(true);
    if (engine::Toggle* t = enterEditorViewToggle.Get()) t->GetObject()->SetActive(true);
    UpdateTotalNumberOfAvailableItems();
    SaveAllData(false);
}

void GameManager::OnStartShowingAd() {
    SaveAllData(false);
    isShowingAd = true;
}

void GameManager::OnEndShowingAd() {
    SaveAllData(false);
    isShowingAd = false;
}

// ---- Edit mode and the to-place counter ----------------------------------------------------

void GameManager::SetIsInEditMode(bool value) {
    if (engine::Toggle* toggle = enterEditorViewToggle.Get()) {
        if (engine::Image* image = toggle->TargetGraphic())
            image->color = value ? engine::Color{0.5f, 0.5f, 0.5f, 1} : enterEditorViewToggleMainColor;
        // Notifies the change listener (below) when the state changes.
        toggle->SetIsOn(value);
    }
    isInEditMode = value;
}

void GameManager::OnEnterEditorViewToggleValueChanged(bool value) {
    SetIsInEditMode(value);
    if (value) return;
    if (engine::SceneObject* dragged = GetGridManager().CurrentlyDraggingObject())
        if (auto* dragAndDrop = dragged->GetComponent<DragAndDropComponent>()) dragAndDrop->OnDraggingCancelled();
}

void GameManager::UpdateTotalNumberOfAvailableItems() {
    const int level = GetPlayerManager().Level().LevelNumber;
    GridManager& gridManager = GetGridManager();
    int total = 0;
    for (DraggableItemType kind : PlaceableItemsAllowance::BuildableKinds())
        total += PlaceableItemsAllowance::GetMaxNumberOfItemsAtLevel(kind, level) - gridManager.GetCurrentNumberOfItems(kind);
    engine::SceneObject* panel = toPlacePanel.Get();
    if (!panel) return;
    const auto* combat = GetObject()->GetScene().FindComponentOfType<CombatManager>();
    if (total <= 0 || (combat && combat->BattleInProgress())) {
        panel->SetActive(false);
        return;
    }
    panel->SetActive(true);
    if (engine::Text* text = toPlaceText.Get()) text->text = std::to_string(total);
}

nlohmann::json GameManager::DumpState() const {
    return nlohmann::json{{"GameDataLoaded", gameDataLoaded}, {"IsInEditMode", isInEditMode}, {"toPlace", UiSetup::ToPlaceValue(GetObject()->GetScene())}};
}

// ---- end of edit mode and the to-place counter ---------------------------------------------

}  // namespace oatvale
