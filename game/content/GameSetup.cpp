#include "game/content/GameSetup.h"

#include "engine/LayerMask.h"
#include "engine/Scene.h"
#include "game/content/FarmScene.h"
#include "game/content/Models.h"
#include "game/services/ServicesSetup.h"
#include "game/ui/PlantingPanelTemplate.h"
#include "game/ui/UiSetup.h"

namespace oatvale {

void GameSetup::Register(engine::Scene& scene) {
    engine::LayerMask::Define(8, "Draggable");
    engine::LayerMask::Define(9, "Animal");
    engine::LayerMask::Define(10, "MainTerrain");
    ServicesSetup::Register();
    RegisterModels();
    UiSetup::Register();
    PlantingPanelTemplate::Register();
    scene.SetBuilder(&FarmScene::Build);
}

}  // namespace oatvale
