/*
 * Checks the farm grid: turning world positions into cells, working out which cells an object's
 * box covers, marking and freeing them, and snapping objects into place. Cells are one unit wide,
 * with columns along x and rows along z from the origin. Placement starts from the box's
 * bottom-left and top-right corners, which become a cell range, and that range is then tested or
 * marked. Marks do not follow an object that moves, so the old footprint has to be freed using the
 * old position before the new one is marked.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/grid/CustomGrid.h"

using namespace engine;
using oatvale::Cell;
using oatvale::CellCorner;
using oatvale::CustomGrid;

namespace {

class CustomGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Log::SetEcho(false);
    }

    // An object whose own box is `width` x `depth` cells, centred at (x, 0.5, z).
    SceneObject* Box(float width, float depth, float x, float z, const char* name = "Box") {
        SceneObject* o = scene.CreateObject(name);
        o->GetTransform().SetPosition({x, 0, z});
        auto* box = o->AddComponent<BoxCollider>();
        box->size = {width, 1, depth};
        box->center = {0, 0.5f, 0};
        return o;
    }

    // Gives the message of any standard exception, or an empty string when nothing is thrown.
    static std::string ErrorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    // Counts over the whole grid, so a mark set outside the expected footprint shows up too.
    static int CountOccupied(CustomGrid& g) {
        int n = 0;
        g.ForEachCell([&](Cell& c) { n += c.IsOccupied ? 1 : 0; });
        return n;
    }

    Engine engine;
    Scene& scene = engine.GetScene();
};

TEST_F(CustomGridTest, CornersOfACellFollowTheOriginAndCentreIsHalfACellIn) {
    // With this origin cell (2, 1) starts at x = 1 + 2 = 3 and z = -3 + 1 = -2; the height is the
    // origin's in each case.
    CustomGrid g(5, 4, {1, 2, -3});
    const Cell& c = g.GetCell(2, 1);
    EXPECT_EQ(g.GetCellWorldPosition(c, CellCorner::BottomLeft), vec3(3, 2, -2));
    EXPECT_EQ(g.GetCellWorldPosition(c, CellCorner::BottomRight), vec3(4, 2, -2));
    EXPECT_EQ(g.GetCellWorldPosition(c, CellCorner::TopLeft), vec3(3, 2, -1));
    EXPECT_EQ(g.GetCellWorldPosition(c, CellCorner::TopRight), vec3(4, 2, -1));
    EXPECT_EQ(g.GetCellWorldPosition(c, CellCorner::Center), vec3(3.5f, 2, -1.5f));
    EXPECT_EQ(g.GetLeftBottomCellWorldPosition(4, 3), vec3(5, 2, 0));
    // The cast makes a value that matches no corner, to reach the refusal.
    EXPECT_EQ(ErrorOf([&] { g.GetCellWorldPosition(c, static_cast<CellCorner>(5)); }), "Unsupported CellCorner is passed");
}

TEST_F(CustomGridTest, CellsAreLaidOutByColumnAndRowAndStartFree) {
    CustomGrid g(3, 2, {0, 0, 0});
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) {
            EXPECT_EQ(g.GetCell(i, j).X(), i);
            EXPECT_EQ(g.GetCell(i, j).Y(), j);
            EXPECT_FALSE(g.GetCell(i, j).IsOccupied);
            EXPECT_EQ(g.GetCell(i, j).OccupiedById, 0);
        }
    std::vector<std::pair<int, int>> order;
    g.ForEachCell([&](Cell& c) { order.emplace_back(c.X(), c.Y()); });
    // Rows run fastest within each column. Code that reports the first occupied cell depends on
    // this order.
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}));
}

TEST_F(CustomGridTest, WorldToCellRoundsBottomLeftCornersToTheNearestBoundaryAndOthersUp) {
    CustomGrid g(10, 10, {0, 0, 0});
    // Bottom-left corners go to the nearest boundary, so 2.5 gives 2 and 2.51 gives 3. Other
    // corners round up, so 3.01 gives 4, and 9.5 gives 10, which is past the last column and
    // yields no cell.
    struct Case {
        float x;
        CellCorner corner;
        int expected;  // -1: none
    };
    const Case cases[] = {
        {2.0f, CellCorner::BottomLeft, 2},   {2.5f, CellCorner::BottomLeft, 2},  {2.51f, CellCorner::BottomLeft, 3},
        {1.51f, CellCorner::BottomLeft, 2},  {-0.4f, CellCorner::BottomLeft, 0}, {-0.6f, CellCorner::BottomLeft, -1},
        {3.0f, CellCorner::TopRight, 3},     {3.01f, CellCorner::TopRight, 4},   {9.5f, CellCorner::TopRight, -1},
        {-0.5f, CellCorner::TopRight, 0},    {-1.0f, CellCorner::TopRight, -1},
    };
    for (const Case& c : cases) {
        // The fixed z of 4 lies on a boundary, where both roundings give row 4, so only x is under
        // test.
        Cell* cell = g.WorldPositionToCell({c.x, 0, 4}, c.corner);
        if (c.expected < 0) {
            EXPECT_EQ(cell, nullptr) << c.x;
        } else {
            ASSERT_NE(cell, nullptr) << c.x;
            EXPECT_EQ(cell->X(), c.expected) << c.x;
            EXPECT_EQ(cell->Y(), 4);
        }
    }
}

TEST_F(CustomGridTest, FootprintOfBoxesJustUnderAtAndJustOverTwoCells) {
    CustomGrid g(10, 10, {0, 0, 0});
    struct Case {
        float width;
        int topRightX;
        int cells;
    };
    // All boxes are centred on x = 3. Width 2 spans 2 to 4 and covers columns 2 and 3. Width 2.02
    // ends at 4.01, which rounds up and takes in column 4, making 3 x 2 = 6 cells. Width 1.98
    // spans 2.01 to 3.99 and still covers the same two columns.
    for (const Case c : {Case{2.0f, 3, 4}, Case{2.02f, 4, 6}, Case{1.98f, 3, 4}}) {
        SceneObject* o = Box(c.width, 2, 3, 3);
        Cell* bl = g.GetObjectLeftBottomCell(*o);
        Cell* tr = g.GetObjectTopRightCell(*o);
        ASSERT_TRUE(bl && tr) << c.width;
        EXPECT_EQ(bl->X(), 2) << c.width;
        EXPECT_EQ(bl->Y(), 2) << c.width;
        EXPECT_EQ(tr->X(), c.topRightX) << c.width;
        EXPECT_EQ(tr->Y(), 3) << c.width;
        g.AssignCellsForObject(*o);
        EXPECT_EQ(CountOccupied(g), c.cells) << c.width;
        // Freed within each round so that the next box starts on an empty grid.
        g.UnassignCellsForObject(*o, o->GetTransform().Position());
        EXPECT_EQ(CountOccupied(g), 0) << c.width;
    }
}

TEST_F(CustomGridTest, ACentreGivenInsteadOfTheBoundsMovesTheFootprint) {
    CustomGrid g(10, 10, {0, 0, 0});
    SceneObject* o = Box(2, 2, 3, 3);
    // The given centre replaces the object's own position and only the box size is used: (6, 7)
    // minus half of 2 gives (5, 6).
    EXPECT_EQ(g.GetObjectLeftBottomCornerPosition(*o, vec3(6, 0, 7)), vec3(5, 0, 6));
    EXPECT_EQ(g.GetObjectRightTopCornerPosition(*o, vec3(6, 0, 7)), vec3(7, 0, 8));
    EXPECT_EQ(g.GetObjectLeftBottomCell(*o, vec3(6, 0, 7))->X(), 5);
    EXPECT_EQ(g.GetObjectWidthAndHeight(*o), vec2(2, 2));
    // The edges at 8 and 10 touch the far boundary of the grid, which still counts as inside.
    EXPECT_TRUE(g.CanPlaceOnPosition(*o, {9, 0, 9}));
    EXPECT_FALSE(g.CanPlaceOnPosition(*o, {9.6f, 0, 9}));  // right edge past the grid
    EXPECT_FALSE(g.CanPlaceOnPosition(*o, {0.4f, 0, 5}));  // left edge past the grid
}

TEST_F(CustomGridTest, CanPlaceAcceptsFreeAndOwnCellsOnly) {
    CustomGrid g(10, 10, {0, 0, 0});
    SceneObject* a = Box(2, 2, 3, 3, "A");
    SceneObject* b = Box(2, 2, 6, 6, "B");
    g.AssignCellsForObject(*a);
    EXPECT_TRUE(g.CanPlaceObject(*a));  // standing on its own cells

    a->GetTransform().SetPosition({4, 0, 3});  // one cell right: overlaps only itself
    // The marks are still on columns 2 and 3. The new footprint is columns 3 and 4, one its own
    // and the other free.
    EXPECT_TRUE(g.CanPlaceObject(*a));

    b->GetTransform().SetPosition({4, 0, 4});  // its bottom-left cell (3, 3) still belongs to A
    // The cells belong to another instance, so a partial overlap is enough to refuse.
    EXPECT_FALSE(g.CanPlaceObject(*b));

    b->GetTransform().SetPosition({11, 0, 4});  // outside
    EXPECT_FALSE(g.CanPlaceObject(*b));
}

TEST_F(CustomGridTest, MarkingAnOccupiedFootprintFailsNamingTheFirstCellAndMarksNothing) {
    CustomGrid g(10, 10, {0, 0, 0});
    SceneObject* a = Box(2, 2, 3, 3, "A");
    g.AssignCellsForObject(*a);
    // Marking is stricter than CanPlaceObject: even the object's own cells are refused, so they
    // must be freed before it is marked again.
    EXPECT_EQ(ErrorOf([&] { g.AssignCellsForObject(*a); }), "Cell [2 2] is already occupied");

    // B's footprint is columns 3-4, rows 1-2: (3, 2) belongs to A; (3, 1) comes first in walk order
    // and must stay free after the refused mark.
    SceneObject* b = Box(2, 2, 4, 2, "B");
    EXPECT_EQ(ErrorOf([&] { g.AssignCellsForObject(*b); }), "Cell [3 2] is already occupied");
    EXPECT_FALSE(g.GetCell(3, 1).IsOccupied);
    // Only A's four cells are marked. The whole footprint is checked before the first cell is
    // written.
    EXPECT_EQ(CountOccupied(g), 4);
    EXPECT_EQ(g.GetCell(3, 3).OccupiedById, a->GetInstanceID());

    const auto& lines = Log::Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[debug] Left bottom => 2, 2"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[debug] Top right => 3, 3"), lines.end());
}

TEST_F(CustomGridTest, FreeingUsesTheOldPivotAndLeavesMinusOne) {
    CustomGrid g(10, 10, {0, 0, 0});
    SceneObject* o = Box(2, 2, 3, 3);
    g.AssignCellsForObject(*o);
    const vec3 oldPivot = o->GetTransform().Position();
    o->GetTransform().SetPosition({4, 0.5f, 3});  // moved one cell right (and lifted)
    // The footprint is worked out from the pivot passed in, not from where the object stands now,
    // so the cells at the old place are found after a move.
    g.UnassignCellsForObject(*o, oldPivot);
    for (int i = 2; i <= 3; ++i)
        for (int j = 2; j <= 3; ++j) {
            EXPECT_FALSE(g.GetCell(i, j).IsOccupied);
            // A freed cell holds -1 and a never used one 0, so IsOccupied is what tells whether a
            // cell is free.
            EXPECT_EQ(g.GetCell(i, j).OccupiedById, -1);
        }
    // Column 4 lies under the object's present position; freeing by that would have left -1 here.
    EXPECT_EQ(g.GetCell(4, 2).OccupiedById, 0);  // never touched
}

TEST_F(CustomGridTest, SnappingRoundsHalvesToEvenAndRefusesToLeaveTheGrid) {
    CustomGrid g(30, 30, {-10, 0, -10});
    SceneObject* o = Box(2, 2, 0, 0);
    struct Case {
        float target;
        float expected;
    };
    // Halves go to the even neighbour: 2.5 becomes 2 but 3.5 becomes 4, and the same holds below
    // zero. The target height of 7 is ignored.
    for (const Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{-3.5f, -4}, Case{2.49f, 2}, Case{2.51f, 3}}) {
        // Reset for each case, so a refused move cannot pass by keeping the previous result.
        o->GetTransform().SetPosition({0, 0, 0});
        g.PlaceOnCell(*o, {c.target, 7, c.target});
        EXPECT_EQ(o->GetTransform().Position(), vec3(c.expected, 0, c.expected)) << c.target;
    }
    // A box whose pivot is off its centre lands with the centre on the whole-number point.
    auto* box = o->GetComponent<BoxCollider>();
    box->center = {0.5f, 0.5f, 0};
    o->GetTransform().SetPosition({0, 0, 0});
    g.PlaceOnCell(*o, {5, 0, 5});
    // The box centre sits 0.5 to the right of the pivot, so the pivot ends at 5 - 0.5 = 4.5 to
    // bring the centre to 5.
    EXPECT_EQ(o->GetTransform().Position(), vec3(4.5f, 0, 5));

    // Towards the edge: a target that would put the footprint outside leaves it where it was.
    box->center = {0, 0.5f, 0};
    o->GetTransform().SetPosition({18, 0, 0});
    g.PlaceOnCell(*o, {19, 0, 0});  // right edge exactly on the grid's edge (20): fine
    EXPECT_EQ(o->GetTransform().Position(), vec3(19, 0, 0));
    g.PlaceOnCell(*o, {20, 0, 0});
    // The change in z is dropped as well: a refused target cancels the whole move, not just the
    // axis that is out of range.
    g.PlaceOnCell(*o, {25, 0, 3});
    EXPECT_EQ(o->GetTransform().Position(), vec3(19, 0, 0));
}

TEST_F(CustomGridTest, SpawnedObjectsArePushedInsideOrSnapped) {
    CustomGrid g(10, 10, {0, 0, 0});
    // Inside: snapped to the rounded centre.
    SceneObject* inside = Box(2, 2, 3.4f, 5.6f);
    g.PlaceObjectOnGrid(*inside);
    // 3.4 rounds down to 3 and 5.6 up to 6; no pushing is needed.
    EXPECT_EQ(inside->GetTransform().Position(), vec3(3, 0, 6));

    // Hanging over the left edge: pushed right until its left edge lies on the grid's edge, and not
    // snapped further, as centring on the rounded corner point would leave the grid.
    SceneObject* left = Box(2, 2, 0.3f, 5);
    g.PlaceObjectOnGrid(*left);
    // The left edge is at 0.3 - 1 = -0.7, so the box moves right by 0.7 and its centre comes to 1.
    EXPECT_FLOAT_EQ(left->GetTransform().Position().x, 1);
    EXPECT_FLOAT_EQ(left->GetTransform().Position().z, 5);

    // Touching the top-right boundary is inside: it stays where it is (a saved building there must
    // not be pushed onto its neighbour when the farm loads).
    SceneObject* corner = Box(2, 2, 9, 9);
    g.PlaceObjectOnGrid(*corner);
    EXPECT_EQ(corner->GetTransform().Position(), vec3(9, 0, 9));

    // Far outside on both axes: pushed in on both, then snapped to the corner point.
    SceneObject* far = Box(4, 4, 30, -20);
    g.PlaceObjectOnGrid(*far);
    // Half of the 4-unit box must stay inside on each axis: x comes back to 10 - 2 = 8 and z up to
    // 0 + 2 = 2.
    EXPECT_EQ(far->GetTransform().Position(), vec3(8, 0, 2));
}

TEST_F(CustomGridTest, GridCornersAndCentre) {
    CustomGrid g(10, 8, {0, 0, 0});
    const auto b = g.GetGridBounds();
    // The corners go round the grid from the origin: up the z side, across, and back down. Callers
    // that join neighbouring entries get the outline.
    EXPECT_EQ(b[0], vec3(0, 0, 0));
    EXPECT_EQ(b[1], vec3(0, 0, 8));
    EXPECT_EQ(b[2], vec3(10, 0, 8));
    EXPECT_EQ(b[3], vec3(10, 0, 0));
    EXPECT_EQ(g.GetGridCenterPosition(), vec3(5, 0, 4));

    CustomGrid shifted(30, 30, {-3, 1, 7});
    // Half of 30 is added to the origin on x and z: -3 + 15 = 12 and 7 + 15 = 22, while the height
    // stays 1.
    EXPECT_EQ(shifted.GetGridCenterPosition(), vec3(12, 1, 22));
}

TEST_F(CustomGridTest, SegmentIntersection) {
    // Segment p1-p2 is tested against p3-p4 on the ground plane, so the resulting point holds x
    // and z.
    struct Case {
        vec3 p1, p2, p3, p4;
        bool hits;
        vec2 point;
    };
    const Case cases[] = {
        {{0, 0, 0}, {4, 0, 4}, {4, 0, 0}, {0, 0, 4}, true, {2, 2}},      // crossing diagonals
        {{0, 0, 0}, {4, 0, 0}, {0, 0, 1}, {4, 0, 1}, false, {}},         // parallel
        {{0, 0, 0}, {1, 0, 1}, {3, 0, 0}, {2, 0, 4}, false, {}},         // boxes apart on x
        {{0, 0, 0}, {4, 0, 4}, {4, 0, 0}, {3, 0, 1}, false, {}},         // lines cross beyond p3-p4
        {{0, 0, 0}, {4, 0, 0}, {2, 0, 0}, {2, 0, 3}, true, {2, 0}},      // touching at an end
        {{1, 9, 1}, {1, 9, 5}, {-1, 0, 3}, {3, 0, 3}, true, {1, 3}},     // heights are ignored
    };
    for (const Case& c : cases) {
        // Starts far from every expected point, so a hit that fails to write its result is
        // noticed. After a miss the value is not checked.
        vec2 p{-99, -99};
        EXPECT_EQ(CustomGrid::LineIntersection(c.p1, c.p2, c.p3, c.p4, p), c.hits);
        if (c.hits) EXPECT_EQ(p, c.point);
    }
}

TEST_F(CustomGridTest, DrawGridOutlinesEveryCellAndTheFarEdges) {
    CustomGrid g(3, 2, {0, 0, 0});
    std::vector<std::pair<vec3, vec3>> lines;
    g.DrawGrid([&](const vec3& a, const vec3& b, Color colour, float seconds) {
        EXPECT_EQ(colour, (Color{1, 0, 0, 1}));
        EXPECT_EQ(seconds, 1000);
        lines.emplace_back(a, b);
    });
    // Two lines for each of the 6 cells make 12, and the two far edges bring it to 14.
    ASSERT_EQ(lines.size(), 3u * 2u * 2u + 2u);
    // The far edges come last, first the one at the greatest z and then the one at the greatest x;
    // the cells' own lines do not close these sides.
    EXPECT_EQ(lines[lines.size() - 2], std::make_pair(vec3(0, 0, 2), vec3(3, 0, 2)));
    EXPECT_EQ(lines.back(), std::make_pair(vec3(3, 0, 0), vec3(3, 0, 2)));
}

}  // namespace
