/*
 * Converts between world positions and grid cells, and records which object occupies which cells.
 * An object's collision box, around its present or a supplied centre, yields two corner positions;
 * these become a bottom-left and a top-right cell, and the rectangle between them is the footprint
 * that is tested, marked or freed. The placement methods move the object without touching
 * occupancy. A moved object's old cells must be freed before new ones are assigned, since
 * assigning refuses an occupied cell, even the object's own.
 */
#include "game/grid/CustomGrid.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace oatvale {
namespace {

using engine::vec2;
using engine::vec3;

engine::Bounds ObjectBounds(const engine::SceneObject& object) {
    const auto* collider = object.GetComponent<engine::Collider>();
    if (!collider) throw std::runtime_error(fmt::format("{0} has no collision volume to stand on the grid", object.Name()));
    return collider->Bounds_();
}

vec3 CentreOf(const engine::SceneObject& object, const std::optional<vec3>& centre) {
    return centre ? *centre : ObjectBounds(object).center;
}

}  // namespace

// Cells are appended column by column, the order Index relies on: with height 10, cell (2, 3) sits
// at 2 * 10 + 3 = 23. The vector does not grow later, so pointers to cells stay valid.
CustomGrid::CustomGrid(int width, int height, const vec3& origin)
    : width(width), height(height), cellSize(1), startPosition(origin) {
    cells.reserve(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)));
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j) cells.emplace_back(i, j);
}

// Cell y runs along world z. With the origin at 0, cell (2, 3) has BottomLeft (2, 3), TopRight (3,
// 4) and Center (2.5, 3.5) in x and z.
vec3 CustomGrid::GetCellWorldPosition(const Cell& cell, CellCorner corner) const {
    const vec3& o = startPosition;
    const float s = cellSize;
    const float x = static_cast<float>(cell.X()), y = static_cast<float>(cell.Y());
    switch (corner) {
        case CellCorner::BottomLeft: return {o.x + x * s, o.y, o.z + y * s};
        case CellCorner::BottomRight: return {o.x + (x + 1) * s, o.y, o.z + y * s};
        case CellCorner::TopLeft: return {o.x + x * s, o.y, o.z + (y + 1) * s};
        case CellCorner::TopRight: return {o.x + (x + 1) * s, o.y, o.z + (y + 1) * s};
        case CellCorner::Center: return {o.x + x + s / 2, o.y, o.z + y + s / 2};
    }
    throw std::runtime_error("Unsupported CellCorner is passed");
}

vec3 CustomGrid::GetLeftBottomCellWorldPosition(int x, int y) const {
    return {startPosition.x + static_cast<float>(x) * cellSize, startPosition.y,
            startPosition.z + static_cast<float>(y) * cellSize};
}

Cell* CustomGrid::WorldPositionToCell(const vec3& position, CellCorner corner) {
    // The cell size is 1, so it is not divided out.
    const float dx = position.x - startPosition.x;
    const float dz = position.z - startPosition.z;
    int i, j;
    if (corner == CellCorner::BottomLeft) {
        // Picks the nearest left boundary, halves going down: 2.5 gives ceil(2.0) = 2 and 2.75
        // gives ceil(2.25) = 3. An edge less than half a cell outside still counts, as -0.25 gives
        // 0.
        i = static_cast<int>(std::ceil(dx - 0.5f));
        j = static_cast<int>(std::ceil(dz - 0.5f));
    } else {
        // Expects the edge with one cell size already taken off: a right edge at 7 arrives as 6
        // and gives cell 6, which spans 6 to 7, while 7.25 gives cell 7.
        i = static_cast<int>(std::ceil(dx));
        j = static_cast<int>(std::ceil(dz));
    }
    // Index does no range check, so this has to come first: with height 10, (0, 10) would land on
    // cell (1, 0).
    if (i < 0 || j < 0 || i >= width || j >= height) return nullptr;
    return &GetCell(i, j);
}

vec2 CustomGrid::GetObjectWidthAndHeight(const engine::SceneObject& object) {
    const vec3 size = ObjectBounds(object).Size();
    return {size.x, size.z};
}

vec3 CustomGrid::GetObjectLeftBottomCornerPosition(const engine::SceneObject& object, std::optional<vec3> centre) {
    const engine::Bounds b = ObjectBounds(object);
    const vec3 c = centre ? *centre : b.center;
    return {c.x - b.extents.x, c.y, c.z - b.extents.z};
}

vec3 CustomGrid::GetObjectRightTopCornerPosition(const engine::SceneObject& object, std::optional<vec3> centre) {
    const engine::Bounds b = ObjectBounds(object);
    const vec3 c = centre ? *centre : b.center;
    return {c.x + b.extents.x, c.y, c.z + b.extents.z};
}

Cell* CustomGrid::GetObjectLeftBottomCell(const engine::SceneObject& object, std::optional<vec3> centre) {
    return WorldPositionToCell(GetObjectLeftBottomCornerPosition(object, centre), CellCorner::BottomLeft);
}

Cell* CustomGrid::GetObjectTopRightCell(const engine::SceneObject& object, std::optional<vec3> centre) {
    return WorldPositionToCell(GetObjectRightTopCornerPosition(object, centre) - vec3(cellSize, 0, cellSize),
                               CellCorner::TopRight);
}

void CustomGrid::ForEachCell(const std::function<void(Cell&)>& visitor) {
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j) visitor(GetCell(i, j));
}

// Looks up just the two corner cells: the grid is a rectangle, so if both exist, the cells between
// them do too. Occupancy plays no part, and the height in centre is ignored.
bool CustomGrid::CanPlaceOnPosition(const engine::SceneObject& object, const vec3& centre) {
    const engine::Bounds b = ObjectBounds(object);
    const vec3 c{centre.x, b.center.y, centre.z};
    const vec3 leftBottom{c.x - b.extents.x, c.y, c.z - b.extents.z};
    const vec3 rightTop{c.x + b.extents.x, c.y, c.z + b.extents.z};
    return WorldPositionToCell(leftBottom, CellCorner::BottomLeft) &&
           WorldPositionToCell(rightTop - vec3(cellSize, 0, cellSize), CellCorner::TopRight);
}

bool CustomGrid::CanPlaceObject(const engine::SceneObject& object) {
    const engine::Bounds b = ObjectBounds(object);
    Cell* bottomLeft = GetObjectLeftBottomCell(object, b.center);
    Cell* topRight = GetObjectTopRightCell(object, b.center);
    if (!bottomLeft || !topRight) return false;
    const int id = object.GetInstanceID();
    // Stays false if the walk meets no cell, as for a thin box from 2.75 to 3, whose left cell is
    // 3 and right cell 2. Otherwise the first cell held by another object ends the walk with
    // false.
    bool canPlace = false;
    ForEachCellBetweenCells(*bottomLeft, *topRight, [&](Cell& cell) {
        canPlace = !cell.IsOccupied || cell.OccupiedById == id;
        return canPlace;
    });
    return canPlace;
}

void CustomGrid::AssignCellsForObject(const engine::SceneObject& object) {
    SetIsOccupiedForCellsUnderObject(object, true);
}

void CustomGrid::UnassignCellsForObject(const engine::SceneObject& object, const vec3& oldPivot) {
    // The offset is taken from the object as it is now: pivot 8 and centre 9 give 1, so oldPivot 3
    // means centre 4. Box and rotation must therefore be the same as when the cells were assigned.
    const vec3 pivotToCentre = ObjectBounds(object).center - object.GetTransform().Position();
    SetIsOccupiedForCellsUnderObject(object, false, oldPivot + pivotToCentre);
}

void CustomGrid::SetIsOccupiedForCellsUnderObject(const engine::SceneObject& object, bool occupied,
                                                  std::optional<vec3> centre) {
    const vec3 c = CentreOf(object, centre);
    Cell* bottomLeft = GetObjectLeftBottomCell(object, c);
    Cell* topRight = GetObjectTopRightCell(object, c);
    if (!bottomLeft || !topRight)
        throw std::runtime_error(fmt::format("{0} does not lie inside the grid at ({1}, {2})", object.Name(), c.x, c.z));
    engine::Log::Debug(fmt::format("Left bottom => {0}, {1}", bottomLeft->X(), bottomLeft->Y()));
    engine::Log::Debug(fmt::format("Top right => {0}, {1}", topRight->X(), topRight->Y()));
    const int id = object.GetInstanceID();
    if (occupied) {
        // Check the whole footprint before marking any of it, so a refused mark leaves no
        // half-marked footprint behind.
        ForEachCellBetweenCells(*bottomLeft, *topRight, [&](Cell& cell) {
            // Unlike CanPlaceObject, this makes no exception for the object's own id, so assigning
            // twice without freeing throws.
            if (cell.IsOccupied)
                throw std::runtime_error(fmt::format("Cell [{0} {1}] is already occupied", cell.X(), cell.Y()));
        });
        ForEachCellBetweenCells(*bottomLeft, *topRight, [&](Cell& cell) {
            cell.OccupiedById = id;
            cell.IsOccupied = true;
        });
    } else {
        ForEachCellBetweenCells(*bottomLeft, *topRight, [&](Cell& cell) {
            cell.OccupiedById = -1;
            cell.IsOccupied = false;
        });
    }
}

float CustomGrid::RoundHalfToEven(float value) {
    const float down = std::floor(value);
    const float fraction = value - down;
    if (fraction < 0.5f) return down;
    if (fraction > 0.5f) return down + 1;
    // For -2.5, down is -3 and fmod gives -1, so the result is -3 + 1 = -2. Testing against 0
    // rather than 1 matters because fmod keeps the sign of its first argument.
    return std::fmod(down, 2.0f) == 0 ? down : down + 1;
}

void CustomGrid::PlaceOnCell(engine::SceneObject& object, const vec3& target) {
    const vec3 c = ObjectBounds(object).center;
    const float y = object.GetTransform().Position().y;
    const float rx = RoundHalfToEven(target.x);
    const float rz = RoundHalfToEven(target.z);
    // The shift is measured from the box centre, so an off-centre pivot keeps its offset: centre
    // 4.25 and target 6.75 give 7 and a move of 2.75. If the footprint does not fit, the object
    // silently stays put.
    if (CanPlaceOnPosition(object, {rx, y, rz})) object.GetTransform().Translate({rx - c.x, 0, rz - c.z});
}

void CustomGrid::PlaceObjectOnGrid(engine::SceneObject& object) {
    const vec3 leftBottom = GetObjectLeftBottomCornerPosition(object);
    const vec3 rightTop = GetObjectRightTopCornerPosition(object);
    const auto corners = GetGridBounds();
    const float leftEdge = corners[0].x, rightEdge = corners[2].x, bottomEdge = corners[0].z, topEdge = corners[1].z;
    // Touching an edge is inside: a building saved against the edge must load where it was, not be
    // pushed onto its neighbour. The bounds carry float rounding, hence the tolerance.
    constexpr float kTouch = 1e-3f;
    if (leftEdge <= leftBottom.x + kTouch && rightTop.x <= rightEdge + kTouch && bottomEdge <= leftBottom.z + kTouch &&
        rightTop.z <= topEdge + kTouch) {
        PlaceOnCell(object, ObjectBounds(object).center);
        return;
    }
    engine::Transform& t = object.GetTransform();
    // The distances come from corners measured before the first shift. For a box that fits the
    // grid, at most one of each opposite pair applies: a right side at 21 against an edge at 20
    // moves it by -1.
    if (leftBottom.x < leftEdge) t.Translate({leftEdge - leftBottom.x, 0, 0});
    if (leftBottom.z < bottomEdge) t.Translate({0, 0, bottomEdge - leftBottom.z});
    if (rightTop.x > rightEdge) t.Translate({-(rightTop.x - rightEdge), 0, 0});
    if (rightTop.z > topEdge) t.Translate({0, 0, -(rightTop.z - topEdge)});
    // The moved object's bottom-left corner is passed as the target for its centre.
    PlaceOnCell(object, GetObjectLeftBottomCornerPosition(object));
}

// Needs at least one cell in each direction, since it reads the corner cells.
std::array<vec3, 4> CustomGrid::GetGridBounds() const {
    return {GetCellWorldPosition(GetCell(0, 0), CellCorner::BottomLeft),
            GetCellWorldPosition(GetCell(0, height - 1), CellCorner::TopLeft),
            GetCellWorldPosition(GetCell(width - 1, height - 1), CellCorner::TopRight),
            GetCellWorldPosition(GetCell(width - 1, 0), CellCorner::BottomRight)};
}

vec3 CustomGrid::GetGridCenterPosition() const {
    const auto b = GetGridBounds();
    vec2 point;
    // The corners are paired as diagonals, which cross in the centre of the rectangle.
    if (!LineIntersection(b[0], b[2], b[3], b[1], point)) throw std::runtime_error("Couldn't get point of intersection.");
    return {point.x, startPosition.y, point.y};
}

bool CustomGrid::LineIntersection(const vec3& p1, const vec3& p2, const vec3& p3, const vec3& p4, vec2& point) {
    // Bounding-box rejection on x.
    const float ax = p2.x - p1.x;
    const float bx = p3.x - p4.x;
    float lo = std::min(p1.x, p2.x), hi = std::max(p1.x, p2.x);
    if (bx > 0) {
        if (hi < p4.x || p3.x < lo) return false;
    } else if (hi < p3.x || p4.x < lo) {
        return false;
    }
    // And on z.
    const float az = p2.z - p1.z;
    const float bz = p3.z - p4.z;
    lo = std::min(p1.z, p2.z);
    hi = std::max(p1.z, p2.z);
    if (bz > 0) {
        if (hi < p4.z || p3.z < lo) return false;
    } else if (hi < p3.z || p4.z < lo) {
        return false;
    }
    const float cx = p1.x - p3.x;
    const float cz = p1.z - p3.z;
    // d / f is the position along p1-p2 and e / f that along p3-p4; both must lie in 0 to 1. The
    // tests compare with f instead of dividing, so they reverse when f is negative. The diagonals
    // of a 20 by 10 grid give d = 200, f = 400, e = 200: halfway on both, at (10, 5).
    const float d = bz * cx - bx * cz;
    const float f = az * bx - ax * bz;
    if (f > 0) {
        if (d < 0 || d > f) return false;
    } else if (d > 0 || d < f) {
        return false;
    }
    // Must precede the division. Segments on one line can get this far with d = 0 and count as not
    // meeting, even where they overlap.
    if (f == 0) return false;  // parallel
    const float e = ax * cz - az * cx;
    if (f > 0) {
        if (e < 0 || e > f) return false;
    } else if (e > 0 || e < f) {
        return false;
    }
    point = {p1.x + d / f * ax, p1.z + d / f * az};
    return true;
}

void CustomGrid::DrawGrid(const LineDrawer& drawLine) const {
    const engine::Color red{1, 0, 0, 1};
    constexpr float kSeconds = 1000;
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j) {
            const Cell& cell = GetCell(i, j);
            const vec3 bl = GetCellWorldPosition(cell, CellCorner::BottomLeft);
            // Each cell draws just its bottom and left edges; the two long lines after the loop
            // close the top and right. A 2 by 2 grid takes 8 + 2 = 10 lines.
            drawLine(bl, GetCellWorldPosition(cell, CellCorner::BottomRight), red, kSeconds);
            drawLine(bl, GetCellWorldPosition(cell, CellCorner::TopLeft), red, kSeconds);
        }
    const auto b = GetGridBounds();
    drawLine(b[1], b[2], red, kSeconds);
    drawLine(b[3], b[2], red, kSeconds);
}

void CustomGrid::DrawNumberOnEachCell() {
    // Only computes the label positions; labels are not drawn in play.
    ForEachCell([this](Cell& cell) { (void)GetCellWorldPosition(cell, CellCorner::Center); });
}

}  // namespace oatvale
