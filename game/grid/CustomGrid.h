#pragma once
#include <array>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/Math.h"
#include "game/core/CellCorner.h"
#include "game/grid/Cell.h"

namespace engine {
class SceneObject;
}

namespace oatvale {

// The farm's grid of square cells in the x-z plane, starting at the grid origin (the bottom-left
// corner of cell (0, 0)). "Left/right" is world x, "bottom/top" is world z.
//
// An object's footprint comes from the world box of its own collision volume: from the cell whose
// left boundary is nearest its left edge (a half-way edge going to the lower column) to the cell
// that contains its right edge (an edge on a boundary belonging to the cell on its left); rows
// alike. Snapping puts the box centre on whole world coordinates, so with a whole-number origin
// and boxes of whole, even numbers of cells, footprints line up with cells.
class CustomGrid {
public:
    CustomGrid(int width, int height, const engine::vec3& origin);

    int Width() const { return width; }
    int Height() const { return height; }
    const engine::vec3& StartPosition() const { return startPosition; }
    float CellSize() const { return cellSize; }
    Cell& GetCell(int x, int y) { return cells[Index(x, y)]; }
    const Cell& GetCell(int x, int y) const { return cells[Index(x, y)]; }

    // Geometry.
    engine::vec3 GetCellWorldPosition(const Cell& cell, CellCorner corner) const;
    engine::vec3 GetLeftBottomCellWorldPosition(int x, int y) const;
    Cell* WorldPositionToCell(const engine::vec3& position, CellCorner corner);
    static engine::vec2 GetObjectWidthAndHeight(const engine::SceneObject& object);
    static engine::vec3 GetObjectLeftBottomCornerPosition(const engine::SceneObject& object,
                                                          std::optional<engine::vec3> centre = std::nullopt);
    static engine::vec3 GetObjectRightTopCornerPosition(const engine::SceneObject& object,
                                                        std::optional<engine::vec3> centre = std::nullopt);
    Cell* GetObjectLeftBottomCell(const engine::SceneObject& object, std::optional<engine::vec3> centre = std::nullopt);
    Cell* GetObjectTopRightCell(const engine::SceneObject& object, std::optional<engine::vec3> centre = std::nullopt);

    // Walks. X ascending outside, Y ascending inside. A visitor answering bool stops the walk at
    // its first false; a visitor answering nothing sees every cell.
    void ForEachCell(const std::function<void(Cell&)>& visitor);
    template <class Visitor>
    void ForEachCellBetweenCells(const Cell& bottomLeft, const Cell& topRight, Visitor&& visitor) {
        for (int i = bottomLeft.X(); i <= topRight.X(); ++i)
            for (int j = bottomLeft.Y(); j <= topRight.Y(); ++j) {
                if constexpr (std::is_same_v<std::invoke_result_t<Visitor&, Cell&>, bool>) {
                    if (!visitor(GetCell(i, j))) return;
                } else {
                    visitor(GetCell(i, j));
                }
            }
    }

    // Placement.
    // The footprint would lie wholly inside the grid with the box centre at `centre` (x and z).
    bool CanPlaceOnPosition(const engine::SceneObject& object, const engine::vec3& centre);
    // Every cell of the current footprint is free or already the object's own.
    bool CanPlaceObject(const engine::SceneObject& object);
    void AssignCellsForObject(const engine::SceneObject& object);
    // Frees the footprint the object had while its pivot stood at oldPivot.
    void UnassignCellsForObject(const engine::SceneObject& object, const engine::vec3& oldPivot);
    void SetIsOccupiedForCellsUnderObject(const engine::SceneObject& object, bool occupied,
                                          std::optional<engine::vec3> centre = std::nullopt);
    // Moves the object so its box centre sits on the target rounded to whole numbers (halves to
    // even), unless the footprint would leave the grid there.
    void PlaceOnCell(engine::SceneObject& object, const engine::vec3& target);
    // Brings a freshly spawned object inside the grid and snaps it.
    void PlaceObjectOnGrid(engine::SceneObject& object);

    // Corners BL, TL, TR, BR at the origin's height.
    std::array<engine::vec3, 4> GetGridBounds() const;
    engine::vec3 GetGridCenterPosition() const;
    // Segment p1-p2 against p3-p4 on x and z; the point is written as (x, z).
    static bool LineIntersection(const engine::vec3& p1, const engine::vec3& p2, const engine::vec3& p3,
                                 const engine::vec3& p4, engine::vec2& point);

    // Debugging aids. The drawer receives each line with its colour and lifetime in seconds.
    using LineDrawer = std::function<void(const engine::vec3& from, const engine::vec3& to, engine::Color colour,
                                          float seconds)>;
    void DrawGrid(const LineDrawer& drawLine) const;
    // Kept for a debug view that labels each cell: finds the label places, draws nothing yet.
    void DrawNumberOnEachCell();

    // Half-way values go to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
    static float RoundHalfToEven(float value);

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y); }

    int width;
    int height;
    float cellSize;
    engine::vec3 startPosition;
    // cells[i, j] stored with i outer, j inner.
    std::vector<Cell> cells;
};

}  // namespace oatvale
