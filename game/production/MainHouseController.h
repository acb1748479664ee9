#pragma once
#include "engine/Ref.h"
#include "engine/render/Material.h"
#include "game/camera/TouchHelper.h"
#include "game/grid/RecordKeepingController.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace oatvale {

// The main house every farm starts with. It produces nothing; a tap on it opens the storage
// panel. Destroyed in a battle, it costs the player a share of every item held and stays grey
// until the battle ends. Records a save handed it are kept and written back, like any building
// that runs no productions of its own.
class MainHouseController : public RecordKeepingController {
public:
    // Share of every inventory item lost when the house is destroyed, in percent; template value.
    int percentageToRemoveOnDestroy = 0;

    void OnChildUpdate() override;
    void OnDestroyed() override;
    void OnBattleEnd() override;
    void OnBattleStart() override;

    // Whether this battle has taken the house's share of the storage; a battle taken up again
    // from the save tells the house it had, so the share is never taken twice.
    bool ShareTaken() const { return shareTaken; }
    void MarkShareTaken() { shareTaken = true; }

    // The storage panel the house's last tap opened (it may have closed itself since).
    engine::SceneObject* StoragePanel() const { return storagePanel.Get(); }
    const engine::MaterialRef& DefaultMaterial() const { return defaultMaterial; }

    // How many of n units the destruction takes at that percentage: n·p/100 worked out in single
    // precision and rounded to the nearest integer, ties to even.
    static int UnitsLostOnDestroy(int numberOfItems, int percentage);

    static constexpr engine::Color kDestroyedColor{0.33f, 0.33f, 0.33f, 0.6f};

private:
    void ReduceInventory();
    // The first sprite drawing on the house or its descendants.
    engine::SpriteRenderer* Sprite() const;

    TouchHelper touchHelper;
    engine::MaterialRef defaultMaterial;
    engine::Ref<engine::SceneObject> storagePanel;
    bool shareTaken = false;
};

}  // namespace oatvale
