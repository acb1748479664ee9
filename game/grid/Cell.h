#pragma once

namespace oatvale {

// One square of the grid and the object occupying it. Never moves.
class Cell {
public:
    Cell(int x, int y);

    int X() const { return x; }
    int Y() const { return y; }

    bool IsOccupied = false;
    // Instance identifier of the occupying object: 0 when created, -1 once freed.
    int OccupiedById = 0;

private:
    int x;
    int y;
};

}  // namespace oatvale
