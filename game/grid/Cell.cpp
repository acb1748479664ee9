/*
 * Stores a cell's fixed grid indices; occupancy starts out free.
 */
#include "game/grid/Cell.h"

namespace oatvale {

Cell::Cell(int x, int y) : x(x), y(y) {}

}  // namespace oatvale
