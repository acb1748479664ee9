#pragma once
#include <string>

#include "engine/Math.h"
#include "game/core/DraggableItemType.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

namespace oatvale {

class ItemsToDropManager;

// The building templates, one per DraggableItemType, each named after its kind ("Bed", ...): the
// kind's model as child "Model" (when the model template exists), a BoxCollider on the layer
// "Draggable" measuring a whole, even number of cells, a DragAndDropComponent and the kind's
// controller. Also the decorations scattered over the farm and the placement marker.
class BuildingTemplates {
public:
    static constexpr int kDecorationLayerNumber = 11;
    static constexpr const char* kModelChildName = "Model";
    // The marker drawn under a dragged building, wrapping the model set's flat marker.
    static constexpr const char* kMarkerTemplate = "DraggingObjectShadow";
    static constexpr const char* kMarkerModel = "PlacementMarker";
    // The pen floor's height of an animal farm's box (kept under its animals' volumes).
    static constexpr float kAnimalFarmBoxHeight = 0.2f;

    // Templates, the decoration layer and the state dump sections "grid", "buildings", "game".
    static void Register();

    static std::string TemplateName(DraggableItemType type) { return ToString(type); }
    static const engine::Template& Get(DraggableItemType type);
    // Hands every building template to the scene's template manager.
    static void AssignTo(ItemsToDropManager& itemsToDropManager);
    // Edge of the kind's square footprint in cells: 2 or 4.
    static int FootprintCells(DraggableItemType type);
    // The marker drawn under a dragged building: a flat shape whose local x and y lie along world
    // x and z, the model set's marker inside (a plain green square without one).
    static const engine::Template* Marker();

    // Decorations (rocks, bushes, flowers) over the grid's cells, leaving `keepClear` cells free
    // around `clearCentre` (the main house's place). Parented to `parent`.
    static void ScatterDecorations(engine::SceneObject& parent, const engine::vec3& gridOrigin, int width, int height,
                                   const engine::vec3& clearCentre, float keepClear);
    // One decoration: a trigger volume on the decoration layer with its model.
    static engine::SceneObject* CreateDecoration(engine::SceneObject& parent, const std::string& kind,
                                                 const engine::vec3& position);
};

}  // namespace oatvale
