/*
 * Walks the grid row by row, splitting each row into unbroken runs. A run either raises a box that
 * ended in the row below or starts one of height 1.
 */
#include "engine/physics/WallCells.h"

namespace md {

std::vector<CellBox> MergeCells(const std::vector<bool>& solid, int width, int height) {
    std::vector<CellBox> boxes;
    std::vector<int> open;  // boxes that end in the previous row and may grow upwards
    for (int y = 0; y < height; ++y) {
        std::vector<int> next;
        for (int x = 0; x < width;) {
            if (!solid[y * width + x]) {
                ++x;
                continue;
            }
            int start = x;
            while (x < width && solid[y * width + x]) ++x;
            int run = x - start;
            int grown = -1;
            // Start and width must both match: rows 110, 110, 111 from the bottom give {0,0,2,2}
            // and {0,2,3,1}.
            for (int index : open)
                if (boxes[index].x == start && boxes[index].width == run) grown = index;
            if (grown >= 0) {
                boxes[grown].height++;
                next.push_back(grown);
            } else {
                boxes.push_back({start, y, run, 1});
                next.push_back(static_cast<int>(boxes.size()) - 1);
            }
        }
        // Boxes not raised in this row drop out here, so a gap ends their growth.
        open = std::move(next);
    }
    return boxes;
}

}  // namespace md
