#include "game/content/GameSetup.h"

#include "engine/Engine.h"
#include "engine/LayerMask.h"
#include "engine/StateDump.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "game/content/SoundEffects.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/PlayerManager.h"
#include "engine/Scene.h"
#include "game/content/BuildingTemplates.h"
#include "game/content/FarmScene.h"
#include "game/content/Models.h"
#include "game/services/ServicesSetup.h"
#include "game/ui/PlantingPanelTemplate.h"
#include "game/ui/UiSetup.h"

namespace oatvale {
namespace {
// A dump section answered by the scene's one manager of type T, or left out while there is none.
template <class T>
void AddManagerSection(const std::string& key) {
    engine::StateDump::AddSection(key, []() -> nlohmann::json {
        if (!engine::Engine::HasCurrent()) return nullptr;
        const T* manager = engine::Engine::Current().GetScene().FindComponentOfType<T>();
        return manager ? manager->DumpState() : nlohmann::json(nullptr);
    });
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
    UiSetup::Register();
    PlantingPanelTemplate::Register();
    AddManagerSection<PlayerManager>("player");
    AddManagerSection<InventoryManager>("inventory");
    AddManagerSection<ProducibleItemsManager>("catalogue");
    scene.SetBuilder(&FarmScene::Build);
}

void GameSetup::Shutdown() { ServicesSetup::Shutdown(); }

}  // namespace oatvale
