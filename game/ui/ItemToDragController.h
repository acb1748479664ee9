#pragma once
#include <functional>
#include <memory>

#include "engine/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "game/core/FarmBehaviour.h"
#include "game/ui/ItemToDrag.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace oatvale {

class OnItemDragEndEvent;
class OnItemDragStartedEvent;

// One item of the planting strip. Dragged out over the farm, a crop is planted on every empty bed
// under the finger and a feed is given to every hungry animal that takes it, one unit each.
class ItemToDragController : public FarmBehaviour, public engine::PointerHandler {
public:
    void InitItem(std::shared_ptr<ItemToDrag> itemToDrag, std::shared_ptr<OnItemDragStartedEvent> onItemDragStartedEvent,
                  std::shared_ptr<OnItemDragEndEvent> onItemDragEndEvent);

    bool IsDragging() const { return isDragging; }
    void SetIsDragging(bool value) { isDragging = value; }
    bool IsDraggable() const { return isDraggable; }
    const std::shared_ptr<ItemToDrag>& GetItemToDrag() const { return itemToDrag; }

    // How an animal under the finger is fed: true when it took the feed. The animal farms install
    // it; until then feed is never used.
    using AnimalFeeder = std::function<bool(engine::SceneObject& hitObject, ProducibleItemType feed)>;
    static void SetAnimalFeeder(AnimalFeeder feeder) { animalFeeder() = std::move(feeder); }
    static bool HasAnimalFeeder() { return static_cast<bool>(animalFeeder()); }

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnEndDrag(const engine::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    static AnimalFeeder& animalFeeder();
    void UpdateIsDraggable();
    // The item was planted or fed once.
    void OnItemUsed();
    void EndDrag();

    std::shared_ptr<ItemToDrag> itemToDrag;
    std::shared_ptr<OnItemDragStartedEvent> onItemDragStartedEvent;
    std::shared_ptr<OnItemDragEndEvent> onItemDragEndEvent;
    engine::Ref<engine::SceneObject> itemsLeftText;
    bool isDragging = false;
    bool isDraggable = false;
    engine::Ref<engine::SceneObject> timeToGrowText;
    engine::Ref<engine::SceneObject> itemImage;
    // A refused drag ignores the rest of its notifications.
    bool dragRefused = false;
};

}  // namespace oatvale
