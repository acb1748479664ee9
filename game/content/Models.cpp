/*
 * Fills the engine's template and sprite libraries by calling the Register function of one content
 * group after another; RegisterModels passes nothing between them, so a new group of models is
 * added with one more call there.
 */
#include "game/content/Models.h"

#include "game/content/ItemIcons.h"
#include "game/content/models/AnimalModels.h"
#include "game/content/models/BuildingModels.h"
#include "game/content/models/CombatModels.h"
#include "game/content/models/CropModels.h"
#include "game/content/models/MarkerModels.h"
#include "game/content/models/ModelKit.h"
#include "game/content/models/TerrainModels.h"
#include "game/content/models/TreeModels.h"

namespace oatvale {

void RegisterModels() {
    ItemIcons::Register();
    ModelKit::SoftShadowSprite();
    TerrainModels::Register();
    BuildingModels::Register();
    CropModels::Register();
    TreeModels::Register();
    AnimalModels::Register();
    CombatModels::Register();
    MarkerModels::Register();
}

}  // namespace oatvale
