#pragma once
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/core/FarmBehaviour.h"
#include "game/save/Draggable.h"

namespace engine {
class SceneObject;
}

namespace oatvale {

// Lets the player pick a building up in edit mode, slide it over the grid cell by cell above a
// green or red marker, and put it down with the confirm button. Holds the building's Draggable
// record. At most one building is picked up at a time: the grid manager's CurrentlyDraggingObject.
class DragAndDropComponent : public FarmBehaviour {
public:
    DragAndDropComponent();

    // The record: never null. A fresh one (new Id, MainHouse, no Position, level 0) until replaced.
    const std::shared_ptr<oatvale::Draggable>& GetDraggable() const { return draggable; }
    void SetDraggable(std::shared_ptr<oatvale::Draggable> value);

    bool DraggingDuringThisTouch() const { return draggingDuringThisTouch; }
    // Also switches camera panning and zooming off while set.
    void SetDraggingDuringThisTouch(bool value);
    bool DraggingInProgress() const { return draggingInProgress; }
    // True starts the marker on the next frame; false removes it.
    void SetDraggingInProgress(bool value);

    void OnDraggingStarted();
    void OnDraggingCancelled();
    // Called by the grid manager once the footprint has been marked.
    void OnPositionConfirmed();
    void OnPositionRejected() {}
    void RestoreSavedLocation();
    void SaveCurrentPositionAndRotation();
    // The record, or null while the building has never been confirmed.
    std::shared_ptr<oatvale::Draggable> SaveDraggable() const;
    void LoadDraggable(std::shared_ptr<oatvale::Draggable> record);
    // Waits a frame, then destroys the decorations under the building.
    engine::Routine DestroyDecorationsOnNextFrame();

    // Read access for panels, the state dump and tests.
    engine::SceneObject* Shadow() const { return shadow.Get(); }
    const std::vector<engine::Ref<engine::SceneObject>>& Collisions() const { return collisions; }
    const engine::vec3& Offset() const { return offset; }

    static constexpr engine::vec3 kDraggingOffsetY{0, 0.5f, 0};
    // Objects on this layer are scenery, cleared away where a building is put down.
    static constexpr const char* kDecorationLayer = "Decoration";

protected:
    void Start() override;
    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void DestroyDecorations();
    engine::Routine ShowShadowOnNextFrame();
    void RemoveShadow();
    engine::Routine ToggleShadowColorOnNextFrame();
    void ShadowToggleColor();
    void CancelPreviousObjectDragging();
    void SetTouchOffset();
    engine::vec3 GetFirstTouchWorldPosition() const;
    void SetOffsetOnDraggingObject();
    void RemoveOffsetOnDraggingObject();
    void LiftOverOtherBuildings();
    static bool IsPlaced(const engine::SceneObject& building);

    engine::vec3 offset{0, 0, 0};
    const engine::vec3 draggingOffsetY = kDraggingOffsetY;
    float lift = 0;  // above draggingOffsetY, while over another building
    bool draggingDuringThisTouch = false;
    std::vector<engine::Ref<engine::SceneObject>> collisions;
    engine::Ref<engine::SceneObject> shadow;
    std::shared_ptr<oatvale::Draggable> draggable;
    bool draggingInProgress = false;
};

}  // namespace oatvale
