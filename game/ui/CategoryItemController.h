#pragma once
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "game/core/FarmBehaviour.h"
#include "game/ui/CategoryItem.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace oatvale {

// One card of the builder panel: name, picture, how many are owned and allowed, the next price,
// and the level that allows more. Tapping an enabled card picks the building up and closes the panel.
class CategoryItemController : public FarmBehaviour {
public:
    engine::SpriteRef turretSprite;

    void InitItem(const CategoryItem& item);

    const CategoryItem* Item() const { return categoryItem; }
    bool MaxNumberAtThisLevelWasReached();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    void SpawnItem();
    void ToggleItemEnabled();
    void ToggleMoreAtLevelPanel();
    void SetItemImage();
    engine::Routine SetItemImageAfterOneFrame();
    int CurrentNumber();
    int PlayerLevel();

    const CategoryItem* categoryItem = nullptr;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> itemName;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Text> currentNumberText;
    engine::Ref<engine::Text> maxNumberText;
    engine::Ref<engine::Text> levelRequiredText;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::SceneObject> moreAtPanel;
    engine::Ref<engine::Text> maxText;
    engine::Ref<engine::SceneObject> numberOfItemsPanel;
    engine::Ref<engine::SceneObject> costPanel;
};

}  // namespace oatvale
