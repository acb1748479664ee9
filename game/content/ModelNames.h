#pragma once

// The names of the model templates in engine::TemplateLibrary (registered by RegisterModels).
// Every model has its origin at the centre of its footprint on the ground (y = 0) and
// fits its footprint (2 x 2 world units for beds, trees and turrets, 4 x 4 for the main house,
// farms and generators) and carries no collider. The main mesh renderer sits on the model's root
// (tint it through GetMaterial().SetColor("_Color", c)); a soft "Shadow" child grounds it.
// Buildings show their doors and windows to the south and west (-z, -x), the sides the farm
// camera sees; animals, the slime, the projectile and the turret's head look along +z.
namespace oatvale::models {

// Grass 80 x 80 with the 30 x 30 grid marked in cells; origin at the grid's centre, so it is
// placed at (15, 0, 15) to cover the grid x, z in [0, 30].
inline constexpr const char* Terrain = "Terrain";
inline constexpr const char* DecorationRock = "Decoration_Rock";
inline constexpr const char* DecorationBush = "Decoration_Bush";
inline constexpr const char* DecorationFlower = "Decoration_Flower";
// The wild trees around the farm: dark, pointed firs, never taken for the fruit trees one buys.
inline constexpr const char* DecorationFir = "Decoration_Fir";

inline constexpr const char* MainHouse = "Model_MainHouse";
// Soil with three rows; its top is at y = 0.2, where the crop models stand.
inline constexpr const char* Bed = "Model_Bed";
// Crops, drawn over the whole bed (2 x 2): <Crop>_Stage1, _Stage2, _Stage3 and _Ripe.
inline constexpr const char* CornStage1 = "Corn_Stage1";
inline constexpr const char* CornStage2 = "Corn_Stage2";
inline constexpr const char* CornStage3 = "Corn_Stage3";
inline constexpr const char* CornRipe = "Corn_Ripe";
inline constexpr const char* PotatoStage1 = "Potato_Stage1";
inline constexpr const char* PotatoStage2 = "Potato_Stage2";
inline constexpr const char* PotatoStage3 = "Potato_Stage3";
inline constexpr const char* PotatoRipe = "Potato_Ripe";
inline constexpr const char* WheatStage1 = "Wheat_Stage1";
inline constexpr const char* WheatStage2 = "Wheat_Stage2";
inline constexpr const char* WheatStage3 = "Wheat_Stage3";
inline constexpr const char* WheatRipe = "Wheat_Ripe";
inline constexpr const char* CarrotStage1 = "Carrot_Stage1";
inline constexpr const char* CarrotStage2 = "Carrot_Stage2";
inline constexpr const char* CarrotStage3 = "Carrot_Stage3";
inline constexpr const char* CarrotRipe = "Carrot_Ripe";

// Trees have a child named "Fruit" holding the fruit, to show or hide.
inline constexpr const char* AppleTree = "Model_AppleTree";
inline constexpr const char* PearTree = "Model_PearTree";
inline constexpr const char* TreeFruitChild = "Fruit";
inline constexpr const char* Apple = "Apple_Model";
inline constexpr const char* Pear = "Pear_Model";

inline constexpr const char* ChickenFarm = "Model_ChickenFarm";
inline constexpr const char* CowFarm = "Model_CowFarm";
inline constexpr const char* Chicken = "Model_Chicken";
inline constexpr const char* ChickenSleeping = "Model_ChickenSleeping";
inline constexpr const char* Cow = "Model_Cow";
inline constexpr const char* CowSleeping = "Model_CowSleeping";

inline constexpr const char* FeedGenerator = "Model_FeedGenerator";
inline constexpr const char* Kitchen = "Model_Kitchen";
inline constexpr const char* DrinksFactory = "Model_DrinksFactory";
inline constexpr const char* DairyFactory = "Model_DairyFactory";

// Children "Base", "Head" (turns about y, barrel along its +z) and "Muzzle" under Head at the
// barrel's tip, where projectiles and the flash start.
inline constexpr const char* Turret = "Model_Turret";
inline constexpr const char* TurretBaseChild = "Base";
inline constexpr const char* TurretHeadChild = "Head";
inline constexpr const char* TurretMuzzleChild = "Head/Muzzle";
inline constexpr const char* Projectile = "Model_Projectile";
inline constexpr const char* Slime = "Model_Slime";
// Particle effects: play once at creation and destroy themselves.
inline constexpr const char* MuzzleFlash = "Model_MuzzleFlash";
inline constexpr const char* Explosion = "Model_Explosion";
inline constexpr const char* Smoke = "Model_Smoke";

// 1 x 1 flat plane lying on the ground (scale it to the footprint); set "_Color" green or red.
inline constexpr const char* PlacementMarker = "PlacementMarker";
// Flat ring of radius 1 (scale it to the range), lying on the ground.
inline constexpr const char* RangeRing = "RangeRing";
// Where the next wave will land: an arrow pointing into the grid over a red glow.
inline constexpr const char* WaveArrow = "WaveArrow";
inline constexpr const char* WaveGlow = "WaveGlow";

// Item icons in engine::SpriteLibrary: "Icon_" followed by the item's name ("Icon_Corn").
inline constexpr const char* IconPrefix = "Icon_";
// The soft round shadow texture the models use, also in the sprite library.
inline constexpr const char* SoftShadowSprite = "Shadow_Soft";

}  // namespace oatvale::models
