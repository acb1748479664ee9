/*
 * Joins the game to the engine through static calls. Register defines the layers, installs hooks
 * and dump sections and ends by handing the scene its builder, after which RequireHooks can verify
 * the result. StartSounds and InstallSounds share one holder, so the second has work only after
 * the first. Dump sections keep no manager: each looks its own up in the current scene when asked.
 * The remaining calls pass on to the save code, the services or a manager found in the scene.
 */
#include "game/content/GameSetup.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/LayerMask.h"
#include "engine/Scene.h"
#include "engine/StateDump.h"
#include "engine/ads/AdvertisingService.h"
#include "engine/audio/Audio.h"
#include "engine/notifications/LocalNotificationService.h"
#include "engine/ui/Button.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/combat/Attackable.h"
#include "game/combat/CombatManager.h"
#include "game/content/BackgroundSounds.h"
#include "game/content/BuildingTemplates.h"
#include "game/content/FarmScene.h"
#include "game/content/Models.h"
#include "game/content/RequiredHooks.h"
#include "game/content/SoundEffects.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/PlayerManager.h"
#include "game/grid/GridManager.h"
#include "game/production/AnimalController.h"
#include "game/save/SerialisationManager.h"
#include "game/services/ServicesSetup.h"
#include "game/services/ads/HouseAdvertising.h"
#include "game/services/notifications/DesktopNotificationService.h"
#include "game/session/GameManager.h"
#include "game/ui/GoalLineController.h"
#include "game/ui/ItemToDragController.h"
#include "game/ui/NewcomerGuideController.h"
#include "game/ui/PlantingPanelTemplate.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiSetup.h"

namespace oatvale {
namespace {
// A dump section answered by the scene's one T, or left out while there is none.
template <class T, class Answer>
void AddSceneSection(const std::string& key, Answer answer) {
    // The lookup runs at each dump, not here, so a section can be added before its manager exists
    // and holds no pointer that a scene reload would leave dangling. The stated return type turns
    // the bare nullptr into a JSON null.
    engine::StateDump::AddSection(key, [answer]() -> nlohmann::json {
        if (!engine::Engine::HasCurrent()) return nullptr;
        T* found = engine::Engine::Current().GetScene().FindComponentOfType<T>();
        return found ? answer(*found) : nlohmann::json(nullptr);
    });
}

// Suits a T with a DumpState callable on a const object. GridManager answers two sections from
// different methods, so it goes through AddSceneSection instead.
template <class T>
void AddManagerSection(const std::string& key) {
    AddSceneSection<T>(key, [](const T& manager) { return manager.DumpState(); });
}

// Holds null until StartSounds fills it and again once InstallSounds has run. It is returned by
// reference so that both can replace what it holds.
std::unique_ptr<BackgroundSounds>& Sounds() {
    static std::unique_ptr<BackgroundSounds> sounds;
    return sounds;
}
}  // namespace

void GameSetup::Register(engine::Scene& scene) {
    engine::LayerMask::Define(8, "Draggable");
    engine::LayerMask::Define(9, "Animal");
    engine::LayerMask::Define(10, "MainTerrain");
    ServicesSetup::Register();
    SoundEffects::RegisterAll();
    engine::Button::defaultClickSound = "tap";
    engine::Button::defaultRefusedSound = "refuse";
    engine::Audio::RegisterStateDump();
    RegisterModels();
    BuildingTemplates::Register();
    // The sections are answered in the order they are added, this one as the dump always had it.
    AddManagerSection<CombatManager>("battle");
    AddSceneSection<GridManager>("grid", [](GridManager& grid) { return grid.DumpGrid(); });
    // Same manager as the section above, but Attackable::AddToDump is passed in as a callback,
    // which ties the grid's dump to the combat code here.
    AddSceneSection<GridManager>("buildings", [](const GridManager& grid) { return grid.DumpBuildings(&Attackable::AddToDump); });
    AddManagerSection<GameManager>("game");
    UiSetup::Register();
    AddManagerSection<NewcomerGuideController>("guide");
    AddManagerSection<GoalLineController>("goal");
    PlantingPanelTemplate::Register();
    // Feed dragged from the planting strip goes to the animal under the finger.
    ItemToDragController::SetAnimalFeeder(&AnimalController::FeedHitAnimal);
    AddManagerSection<PlayerManager>("player");
    AddManagerSection<InventoryManager>("inventory");
    AddManagerSection<ProducibleItemsManager>("catalogue");
    // Passes the function without calling it; the farm is built later, when everything above is in
    // place.
    scene.SetBuilder(&FarmScene::Build);
}

void GameSetup::RequireHooks(const engine::Scene& scene) { RequiredHooks::Check(scene); }

void GameSetup::Shutdown() { ServicesSetup::Shutdown(); }

void GameSetup::StartSounds() {
    // A second start replaces the holder's object, destroying the earlier one before the new one
    // starts.
    Sounds() = std::make_unique<BackgroundSounds>();
    Sounds()->Start();
}

void GameSetup::InstallSounds() {
    // Without a start, or when called a second time, there is nothing to install and the call does
    // nothing.
    if (!Sounds()) return;
    Sounds()->Install();
    Sounds().reset();
}

std::string GameSetup::SaveFolder() { return SerialisationManager::FolderPath(); }

void GameSetup::FinishSaves() { SerialisationManager::FinishWrites(); }

std::optional<std::string> GameSetup::SaveFailure() { return SerialisationManager::FirstFailure(); }

void GameSetup::UsePageServices() {
    // Only the one flag differs from the defaults, and the same goes for the notifications below.
    auto ads = HouseAdvertising::DefaultOptions();
    ads.loadOnWorker = false;
    engine::AdvertisingService::Install(std::make_unique<HouseAdvertising>(std::move(ads)));
    auto notifications = DesktopNotificationService::DefaultOptions();
    notifications.showOnDesktop = false;
    engine::LocalNotificationService::Install(std::make_unique<DesktopNotificationService>(std::move(notifications)));
}

void GameSetup::SaveBeforeLeaving(engine::Scene& scene) {
    // A scene without a GameManager has nothing to save, so the call passes quietly.
    if (auto* manager = scene.FindComponentOfType<GameManager>()) manager->SaveBeforeLeaving();
}

void GameSetup::ShowNoSaveNotice(engine::Scene& scene) {
    // The text comes from this collection, so without it no notice can be shown, nor without a
    // UIManager in the scene.
    if (!GameManager::StringCollection) return;
    if (auto* ui = scene.FindComponentOfType<UIManager>())
        ui->ShowNoSaveNotice(GameManager::StringCollection->ProgressNotSaved());
}

}  // namespace oatvale
