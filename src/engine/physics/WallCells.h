// Turns a grid of solid cells into few boxes: runs of solid cells along a row are merged, and a
// run with the same extent in the row above joins it. Fewer boxes make fewer seams for actors
// to slide over and fewer shapes for bullets' rays.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace md {

struct CellBox {
    int x = 0, y = 0;           // first cell (column, row from the bottom)
    int width = 0, height = 0;  // in cells
};

/// `solid` holds width × height cells, row by row from the bottom.
std::vector<CellBox> MergeCells(const std::vector<bool>& solid, int width, int height);

}  // namespace md
