/*
 * Turns a single finger's touch in edit mode into a building that moves across the grid, and
 * settles what happens when that move ends. Update finds the touched building and registers it
 * with the grid manager, which calls back OnDraggingStarted. The pick-up outlasts the touch and
 * ends in OnPositionConfirmed or OnDraggingCancelled. Whether the Draggable record has a Position
 * decides most branches: with one, the building was put down before and can return there; without
 * one, it is only an offer. The record keeps the old Position during a drag, so the grid manager
 * must do its cell work before OnPositionConfirmed overwrites it.
 */
#include "game/grid/DragAndDropComponent.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Time.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "engine/Uuid.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/CameraController.h"
#include "game/camera/TouchHelper.h"
#include "game/catalogue/Layers.h"
#include "game/catalogue/PlaceableItemsAllowance.h"
#include "game/core/GameSession.h"
#include "game/economy/PlayerManager.h"
#include "game/grid/GridManager.h"
#include "game/grid/ObjectOnGridBase.h"

namespace oatvale {
namespace {

using engine::vec3;

constexpr float kPickRayLength = 1000;

// The index of the matching name is cast straight to the enum, so the name table must stay in the
// enum's order.
std::optional<DraggableItemType> ParseKindIgnoringCase(const std::string& name) {
    for (size_t i = 0; i < kDraggableItemTypeNames.size(); ++i) {
        const std::string_view candidate = kDraggableItemTypeNames[i];
        // Sizes are compared first because std::equal gets no end for the second range and would
        // read past a shorter name.
        if (candidate.size() == name.size() &&
            std::equal(candidate.begin(), candidate.end(), name.begin(), [](char a, char b) {
                // The casts are needed because tolower is undefined for negative char values.
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return static_cast<DraggableItemType>(i);
    }
    return std::nullopt;
}

engine::Bounds VolumeOf(const engine::SceneObject& object) {
    const auto* collider = object.GetComponent<engine::Collider>();
    if (!collider) throw std::runtime_error(fmt::format("{0} has no collision volume", object.Name()));
    return collider->Bounds_();
}

vec3 BoundsCentre(const engine::SceneObject& object) { return VolumeOf(object).center; }

// Footprints that share ground, not merely an edge.
bool FootprintsOverlap(const engine::Bounds& a, const engine::Bounds& b) {
    // Boxes must share more than 0.05 on both axes. Spans 0 to 2 and 2 to 4 only touch: 2 < 1.95
    // fails. Spans 0 to 2 and 1.9 to 3.9 overlap, as 1.9 < 1.95.
    constexpr float kEdge = 0.05f;
    return a.Min().x < b.Max().x - kEdge && b.Min().x < a.Max().x - kEdge && a.Min().z < b.Max().z - kEdge &&
           b.Min().z < a.Max().z - kEdge;
}

void SetMarkerColour(engine::SceneObject& marker, engine::Color colour) {
    for (auto* renderer : marker.GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->GetMaterial().SetColor(engine::Material::kColor, colour);
}

}  // namespace

DragAndDropComponent::DragAndDropComponent() : draggable(std::make_shared<oatvale::Draggable>(engine::Uuid::NewV4())) {}

void DragAndDropComponent::SetDraggable(std::shared_ptr<oatvale::Draggable> value) {
    // Refusing null here lets the other methods dereference the record without checking it.
    if (!value) throw std::runtime_error(fmt::format("{0} cannot be given an absent Draggable record", Name()));
    draggable = std::move(value);
}

void DragAndDropComponent::LoadDraggable(std::shared_ptr<oatvale::Draggable> record) { SetDraggable(std::move(record)); }

// Hands out the live record itself, not a copy, so a later confirmed move also shows in whatever
// still holds the pointer.
std::shared_ptr<oatvale::Draggable> DragAndDropComponent::SaveDraggable() const {
    return draggable->Position ? draggable : nullptr;
}

void DragAndDropComponent::SetDraggingDuringThisTouch(bool value) {
    draggingDuringThisTouch = value;
    GetCameraController().SetCanMoveOrZoomCamera(!value);
}

void DragAndDropComponent::SetDraggingInProgress(bool value) {
    draggingInProgress = value;
    if (value) StartRoutine(ShowShadowOnNextFrame());
    else RemoveShadow();
}

// A record with a Position wins over the pose the object was spawned with, and its Type is kept.
// Otherwise the kind is read from the object's name, which GridManager::InstantiateOnGrid sets
// from the type, so renaming a spawned building before this runs makes it throw.
void DragAndDropComponent::Start() {
    engine::Transform& t = GetTransform();
    if (draggable->Position) {
        t.SetPosition(*draggable->Position);
        t.SetRotation(draggable->Rotation.value_or(engine::Identity()));
        return;
    }
    const auto kind = ParseKindIgnoringCase(GetObject()->Name());
    if (!kind) throw std::runtime_error(fmt::format("Requested value '{0}' was not found.", GetObject()->Name()));
    draggable->Type = *kind;
}

void DragAndDropComponent::Update() {
    if (engine::Input::TouchCount() != 1 || !GetGameManager().IsInEditMode()) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    GridManager& gridManager = GetGridManager();

    if (touch.phase == engine::TouchPhase::Began) {
        // A touch that begins on the interface, such as on the confirm button, must not also grab
        // a building behind it.
        if (TouchHelper::IsPointerOverUIObject()) return;
        engine::Camera* camera = engine::Camera::Main();
        if (!camera) return;
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(camera->ScreenPointToRay(touch.position), hit, kPickRayLength,
                                     engine::LayerMask::GetMask({Layers::Draggable}))) {
            // Each building's component examines the same touch for itself; only the one that was
            // hit goes on to pick itself up.
            if (hit.object != GetObject()) {
                // A building being moved gives way to the one touched; an offered one waits.
                if (draggingInProgress && IsPlaced(*GetObject())) OnDraggingCancelled();
                return;
            }
            engine::SceneObject* current = gridManager.CurrentlyDraggingObject();
            // While a new building is offered the farm is not being edited: a placed one stays put
            // and the offer is not lost to it.
            if (current && current != GetObject() && !IsPlaced(*current)) return;
            // Cancelling clears the grid manager's current object and switches edit mode off. The
            // registration below switches it on again through OnDraggingStarted.
            if (current && current != GetObject()) CancelPreviousObjectDragging();
            // Measured anew for each touch, even on a building already picked up, because the
            // finger may land on a different spot of it.
            SetTouchOffset();
            // Skipped for a building already picked up: the grid manager cancels whatever is
            // registered when it is given an object, even the same one, and that would destroy a
            // building not yet confirmed.
            if (!draggingInProgress) gridManager.SetCurrentlyDraggingObject(GetObject());
            SetDraggingDuringThisTouch(true);
        }
    }

    if (!draggingDuringThisTouch) return;

    if (touch.phase == engine::TouchPhase::Moved) {
        // Subtracting the offset gives the wanted box centre. A finger that grabbed 0.4 to the
        // right of the centre and is now at x 7.7 aims for 7.3, which the grid rounds to 7.
        gridManager.PlaceOnCell(*GetObject(), GetFirstTouchWorldPosition() - offset);
        // Must follow the snap, since it compares the footprint at the new place.
        LiftOverOtherBuildings();
        StartRoutine(ToggleShadowColorOnNextFrame());
    } else if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
        // The building stays picked up until it is confirmed or cancelled.
        SetDraggingDuringThisTouch(false);
    }
}

vec3 DragAndDropComponent::GetFirstTouchWorldPosition() const {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) throw std::runtime_error("No main camera to place buildings with");
    const engine::vec2 screen = engine::Input::GetTouch(0).position;
    // A screen point stands for a whole line into the scene; the building's own depth from the
    // camera picks the point on it.
    const float depth = camera->WorldToScreenPoint(GetTransform().Position()).z;
    return camera->ScreenToWorldPoint({screen.x, screen.y, depth});
}

void DragAndDropComponent::SetTouchOffset() { offset = GetFirstTouchWorldPosition() - BoundsCentre(*GetObject()); }

// An object without this component counts as not placed.
bool DragAndDropComponent::IsPlaced(const engine::SceneObject& building) {
    const auto* dragAndDrop = building.GetComponent<DragAndDropComponent>();
    return dragAndDrop && dragAndDrop->GetDraggable()->Position.has_value();
}

void DragAndDropComponent::CancelPreviousObjectDragging() {
    engine::SceneObject* previous = GetGridManager().CurrentlyDraggingObject();
    if (!previous) return;
    if (auto* dragAndDrop = previous->GetComponent<DragAndDropComponent>()) dragAndDrop->OnDraggingCancelled();
}

// The flag may be set after the routine is started, because the routine reads it only on the next
// frame.
void DragAndDropComponent::OnDraggingStarted() {
    GetGameManager().SetIsInEditMode(true);
    StartRoutine(ShowShadowOnNextFrame());
    draggingInProgress = true;
    SetOffsetOnDraggingObject();
}

void DragAndDropComponent::SetOffsetOnDraggingObject() { GetTransform().Translate(draggingOffsetY); }
void DragAndDropComponent::RemoveOffsetOnDraggingObject() {
    // Takes back both rises at once: raised 0.5 at pick-up and lifted 2 over a neighbour, the
    // building comes down by 2.5.
    GetTransform().Translate(-draggingOffsetY - vec3{0, lift, 0});
    lift = 0;
}

// A building moved over another one rises above it, so it is never hidden inside it and the next
// touch on it is not taken by the one below; on free ground it comes back down.
void DragAndDropComponent::LiftOverOtherBuildings() {
    const engine::Bounds own = VolumeOf(*GetObject());
    // The height the box would have without its lift. With the bottom at 0.5 and a neighbour's top
    // at 3, the lift becomes 2.5. On the next move the bottom is at 3, minus 2.5 gives 0.5 again,
    // so the lift stays put instead of dropping to 0 and back.
    const float bottom = own.Min().y - lift;
    // Starting from 0 and taking the maximum clears the tallest neighbour and never sinks the
    // building below its dragging height.
    float wanted = 0;
    const engine::SceneObject* grid = GetGridManager().GetObject();
    for (const auto& child : grid->Children()) {
        if (child.get() == GetObject() || !child->ActiveInHierarchy() || !child->GetComponent<DragAndDropComponent>())
            continue;
        // Checked here because VolumeOf throws for an object without a collider.
        if (!child->GetComponent<engine::Collider>()) continue;
        const engine::Bounds other = VolumeOf(*child);
        if (FootprintsOverlap(own, other)) wanted = std::max(wanted, other.Max().y - bottom);
    }
    GetTransform().Translate({0, wanted - lift, 0});
    lift = wanted;
}

// The cells need no repair in either case: they change only on confirmation, so a placed building
// still owns its old ones.
void DragAndDropComponent::OnDraggingCancelled() {
    if (draggable->Position) {
        RestoreSavedLocation();
        // Passing null does not cancel the registered object again, so this call cannot recurse.
        GetGridManager().SetCurrentlyDraggingObject(nullptr);
        RemoveShadow();
        draggingInProgress = false;
        // Through the setter, which gives the camera back: a drag cut off mid-touch must not leave it frozen.
        if (draggingDuringThisTouch) SetDraggingDuringThisTouch(false);
        GetGameManager().SetIsInEditMode(false);
        return;
    }
    // Never confirmed: the building goes away. The camera is given back if a finger was on it.
    if (draggingDuringThisTouch) SetDraggingDuringThisTouch(false);
    engine::Destroy(GetObject());
    // Edit mode is left as it is for an offer; OnCancelClicked switches it off itself.
    GetGridManager().SetCurrentlyDraggingObject(nullptr);
}

void DragAndDropComponent::OnPositionConfirmed() {
    // Must be read before the position is saved below, after which every building looks placed.
    const bool wasPlacedBefore = draggable->Position.has_value();
    // Comes before saving, or the record would hold the raised height.
    RemoveOffsetOnDraggingObject();
    SaveCurrentPositionAndRotation();
    RemoveShadow();
    draggingInProgress = false;
    if (draggingDuringThisTouch) SetDraggingDuringThisTouch(false);
    GridManager& gridManager = GetGridManager();
    // Cleared before a follow-up is spawned, since registering that one would cancel a building
    // still registered here.
    gridManager.SetCurrentlyDraggingObject(nullptr);
    DestroyDecorations();
    if (wasPlacedBefore) return;  // a moved building: edit mode stays on

    const DraggableItemType type = draggable->Type;
    PlayerManager& player = GetPlayerManager();
    // The grid manager has already counted this building; paying now means the balance checked
    // below is what is left for another one.
    player.OnDraggableBought(type);
    if (auto* building = GetObject()->GetComponent<ObjectOnGridBase>()) building->OnBought();

    GameSession& gameManager = GetGameManager();
    const int count = gridManager.GetCurrentNumberOfItems(type);
    // The count includes the building just placed and also selects the next one's cost. With 3
    // allowed, a count of 2 offers another if the coins suffice, and a count of 3 ends edit mode.
    if (count < PlaceableItemsAllowance::GetMaxNumberOfItemsAtLevel(type, player.Level().LevelNumber) &&
        player.CoinsAmount() >= PlaceableItemsAllowance::GetCost(type, count)) {
        if (gridManager.offerOnFreeCellsNearViewCentre) gridManager.SpawnObjectInCameraCenter(type);
        else gridManager.SpawnObjectInLocation(type, GetTransform().Position(), false, nullptr);
        gameManager.UpdateTotalNumberOfAvailableItems();
    } else {
        gameManager.SetIsInEditMode(false);
        gameManager.UpdateTotalNumberOfAvailableItems();
    }
}

// Filling in Position is what turns an offer into a placed building for IsPlaced and
// SaveDraggable.
void DragAndDropComponent::SaveCurrentPositionAndRotation() {
    draggable->Position = GetTransform().Position();
    draggable->Rotation = GetTransform().Rotation();
}

// The saved position is absolute and includes neither rise, so the lift is zeroed, not subtracted.
void DragAndDropComponent::RestoreSavedLocation() {
    lift = 0;
    if (draggable->Position) GetTransform().SetPosition(*draggable->Position);
}

engine::Routine DragAndDropComponent::ShowShadowOnNextFrame() {
    co_await engine::NextFrame();
    // The drag may have ended within the frame; a marker then would never be removed.
    if (!draggingInProgress) co_return;
    // Keeps it to one marker when the routine was started more than once.
    RemoveShadow();
    GridManager& gridManager = GetGridManager();
    if (!gridManager.DraggingObjectShadow) co_return;
    const vec3 c = BoundsCentre(*GetObject());
    const float gridY = gridManager.GetTransform().Position().y;
    engine::SceneObject* marker = GetObject()->GetScene().Instantiate(*gridManager.DraggingObjectShadow);
    marker->GetTransform().SetPosition({c.x, gridY + 0.01f, c.z});
    const vec3 b = gridManager.GetObjectLeftBottomCellPosition(*GetObject());
    // The footprint is taken as symmetric about the box centre, so each side is twice the distance
    // to the corner: centre (6, 4) and corner (4, 3) give 4 by 2.
    marker->GetTransform().SetLocalScale({2 * (c.x - b.x), 2 * (c.z - b.z), 1});
    // As a child the marker travels with the building, so a move needs only a new colour.
    marker->SetParent(GetObject(), true);
    // Saving skips children with this tag; otherwise an animal farm saved in mid-drag would gain
    // an empty production entry for the marker.
    marker->SetTag(GridManager::kBuildingPartTag);
    shadow = marker;
    ShadowToggleColor();
}

void DragAndDropComponent::RemoveShadow() {
    if (engine::SceneObject* marker = shadow.Get()) engine::Destroy(marker);
    shadow.Reset();
}

engine::Routine DragAndDropComponent::ToggleShadowColorOnNextFrame() {
    co_await engine::NextFrame();
    ShadowToggleColor();
}

void DragAndDropComponent::ShadowToggleColor() {
    engine::SceneObject* marker = shadow.Get();
    if (!marker) return;
    const vec3 pivot = GetTransform().Position();
    engine::Log::Debug(fmt::format("{0} - {1}", pivot.x, pivot.z));
    // The building's own cells count as free, so its old place shows green.
    const bool canPlace = GetGridManager().Grid().CanPlaceObject(*GetObject());
    SetMarkerColour(*marker, canPlace ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1});
}

void DragAndDropComponent::OnTriggerStay(engine::Collider& other) {
    engine::SceneObject* object = other.GetObject();
    // Only scenery is cleared away; buildings, terrain, enemies and turret ranges never are.
    if (!object || object->Layer() != engine::LayerMask::NameToLayer(kDecorationLayer)) return;
    // Contact is reported repeatedly while it lasts, so the object is listed only once.
    const bool listed = std::any_of(collisions.begin(), collisions.end(),
                                    [&](const engine::Ref<engine::SceneObject>& r) { return r.Get() == object; });
    if (!listed) collisions.emplace_back(object);
}

void DragAndDropComponent::OnTriggerExit(engine::Collider& other) {
    engine::SceneObject* object = other.GetObject();
    // Also drops entries whose object has been destroyed in the meantime.
    collisions.erase(std::remove_if(collisions.begin(), collisions.end(),
                                    [&](const engine::Ref<engine::SceneObject>& r) { return !r || r.Get() == object; }),
                     collisions.end());
}

void DragAndDropComponent::DestroyDecorations() {
    // The loop runs over a copy because erasing from the list would invalidate its iterators.
    const auto copy = collisions;
    for (const auto& decoration : copy) {
        if (engine::SceneObject* object = decoration.Get()) engine::Destroy(object);
        collisions.erase(std::remove(collisions.begin(), collisions.end(), decoration), collisions.end());
    }
}

engine::Routine DragAndDropComponent::DestroyDecorationsOnNextFrame() {
    // The scenery under the building is known from the physics step's contacts; short frames (a
    // fast window) can pass without a step, so wait for one too.
    const int64_t steps = engine::Time::PhysicsStepCount();
    // If the step count is 40 here and still 40 after the frame, the loop waits further frames
    // until it changes.
    co_await engine::NextFrame();
    while (engine::Time::PhysicsStepCount() == steps) co_await engine::NextFrame();
    DestroyDecorations();
}

}  // namespace oatvale
