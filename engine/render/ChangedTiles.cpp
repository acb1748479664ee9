/*
 * Marks the grid tiles that changed rectangles touch, one byte per tile in row order, and joins
 * marked tiles into few pixel rectangles. Reset sets the size and clears the marks; before it the
 * picture is empty and Add drops everything.
 */
#include "engine/render/ChangedTiles.h"

#include <algorithm>

namespace engine {

void ChangedTiles::Reset(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Rounds up so a partial tile at the edge counts: a width of 100 needs 7 columns.
    columns_ = (width_ + kTile - 1) / kTile;
    rows_ = (height_ + kTile - 1) / kTile;
    tiles_.assign(size_t(columns_) * size_t(rows_), 0);
}

void ChangedTiles::Add(const Rect& rect, int margin) {
    const int x0 = std::max(0, rect.x0 - margin), y0 = std::max(0, rect.y0 - margin);
    const int x1 = std::min(width_, rect.x1 + margin), y1 = std::min(height_, rect.y1 + margin);
    // Nothing is left after clipping, or the rectangle was empty.
    if (x1 <= x0 || y1 <= y0) return;
    // Ends are exclusive, hence the minus one: x from 10 to 32 marks tiles 0 and 1, not 2.
    for (int row = y0 / kTile; row <= (y1 - 1) / kTile; ++row)
        std::fill_n(tiles_.begin() + row * columns_ + x0 / kTile, (x1 - 1) / kTile - x0 / kTile + 1, uint8_t(1));
}

void ChangedTiles::AddEdges(int margin) {
    Add({0, 0, width_, margin}, 0);
    Add({0, height_ - margin, width_, height_}, 0);
    Add({0, 0, margin, height_}, 0);
    Add({width_ - margin, 0, width_, height_}, 0);
}

bool ChangedTiles::Empty() const { return std::find(tiles_.begin(), tiles_.end(), 1) == tiles_.end(); }

int ChangedTiles::ChangedCount() const { return int(std::count(tiles_.begin(), tiles_.end(), 1)); }

std::vector<ChangedTiles::Rect> ChangedTiles::Runs() const {
    std::vector<Rect> runs;
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_;) {
            if (!tiles_[size_t(row * columns_ + column)]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns_ && tiles_[size_t(row * columns_ + column)]) ++column;
            // Edge tiles may reach past the picture, so the far sides are clipped.
            const Rect run{first * kTile, row * kTile, std::min(width_, column * kTile),
                           std::min(height_, (row + 1) * kTile)};
            // A run just like the one below it makes that one taller.
            auto below = std::find_if(runs.begin(), runs.end(), [&](const Rect& r) {
                return r.x0 == run.x0 && r.x1 == run.x1 && r.y1 == run.y0;
            });
            // Columns 1 and 2 marked in rows 0 and 1 give one rectangle, x 16 to 48 and y 0 to 32.
            if (below != runs.end())
                below->y1 = run.y1;
            else
                runs.push_back(run);
        }
    return runs;
}

}  // namespace engine
