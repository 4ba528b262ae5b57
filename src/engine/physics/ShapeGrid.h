// A uniform grid over shape bounds, rebuilt each step: it finds the pairs of shapes that may
// touch and the shapes inside a box, in an order that depends only on the shapes' order.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/Geometry.h"

namespace md {

class ShapeGrid {
public:
    /// Sorts every bound into the cells it covers. Cells grow past `cellSize` when the bounds
    /// span so far that the grid would exceed MaxCellsPerSide. Two bounds that are both
    /// `quiet` never make a pair (empty: none is).
    void Build(std::span<const Aabb> bounds, float cellSize, std::span<const uint8_t> quiet = {});

    /// Calls pair(i, j), i < j, once for each two bounds that overlap and are not both quiet.
    template <class F>
    void ForEachPair(F&& pair) const;

    /// Calls found(i) once for each bound that overlaps `area`.
    template <class F>
    void Query(const Aabb& area, F&& found);

    size_t Size() const { return boxes.size(); }

private:
    static constexpr int MaxCellsPerSide = 256;
    struct Range {
        int x0, y0, x1, y1;
    };
    Range CellsOf(const Aabb& box) const;

    /// A bound as a cell holds it, so that a cell's pairs are found in one run of memory.
    struct Entry {
        Aabb box;
        uint32_t index;
        int x0, y0;
        bool quiet;
    };
    std::vector<Aabb> boxes;
    std::vector<Range> ranges;
    std::vector<Entry> cellEntries;
    std::vector<uint32_t> cellStart;  // entries of cell c are [cellStart[c], cellStart[c + 1])
    std::vector<uint32_t> fill;
    std::vector<uint32_t> stamps;
    uint32_t stamp = 0;
    glm::vec2 origin{0, 0};
    float cell = 1;
    int width = 0, height = 0;
};

template <class F>
void ShapeGrid::ForEachPair(F&& pair) const {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int c = y * width + x;
            const Entry* begin = cellEntries.data() + cellStart[c];
            const Entry* end = cellEntries.data() + cellStart[c + 1];
            for (const Entry* a = begin; a < end; ++a) {
                if (a->quiet) break;  // the quiet come last in a cell: only quiet pairs are left
                for (const Entry* b = a + 1; b < end; ++b) {
                    // Report a pair only in the first cell that both cover.
                    if (std::max(a->x0, b->x0) != x || std::max(a->y0, b->y0) != y) continue;
                    if (!a->box.Overlaps(b->box)) continue;
                    if (a->index < b->index)
                        pair(a->index, b->index);
                    else
                        pair(b->index, a->index);
                }
            }
        }
    }
}

template <class F>
void ShapeGrid::Query(const Aabb& area, F&& found) {
    if (boxes.empty()) return;
    Range range = CellsOf(area);
    if (++stamp == 0) {
        std::fill(stamps.begin(), stamps.end(), 0);
        stamp = 1;
    }
    for (int y = range.y0; y <= range.y1; ++y)
        for (int x = range.x0; x <= range.x1; ++x) {
            int c = y * width + x;
            for (uint32_t i = cellStart[c]; i < cellStart[c + 1]; ++i) {
                uint32_t index = cellEntries[i].index;
                if (stamps[index] == stamp) continue;
                stamps[index] = stamp;
                if (boxes[index].Overlaps(area)) found(index);
            }
        }
}

}  // namespace md
