#include "engine/physics/ShapeGrid.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace md {

ShapeGrid::Range ShapeGrid::CellsOf(const Aabb& box) const {
    // A bound that is not a finite number (a body whose position went bad) is filed in the first
    // cell instead of being turned into an undefined index.
    auto index = [&](float v, float from, int count) {
        float at = std::floor((v - from) / cell);
        if (!std::isfinite(at)) return 0;
        return static_cast<int>(std::clamp(at, 0.0f, static_cast<float>(count - 1)));
    };
    auto clampX = [&](float v) { return index(v, origin.x, width); };
    auto clampY = [&](float v) { return index(v, origin.y, height); };
    return {clampX(box.min.x), clampY(box.min.y), clampX(box.max.x), clampY(box.max.y)};
}

void ShapeGrid::Build(std::span<const Aabb> bounds, float cellSize, std::span<const uint8_t> quiet) {
    boxes.assign(bounds.begin(), bounds.end());
    ranges.resize(boxes.size());
    stamps.assign(boxes.size(), 0);
    stamp = 0;
    if (boxes.empty()) {
        width = height = 0;
        cellStart.assign(1, 0);
        cellEntries.clear();
        return;
    }
    // The grid spans the finite bounds only; a bad one would make the whole grid's size bad.
    std::optional<Aabb> spanned;
    for (const Aabb& box : boxes)
        if (std::isfinite(box.min.x) && std::isfinite(box.min.y) && std::isfinite(box.max.x) &&
            std::isfinite(box.max.y))
            spanned = spanned ? spanned->Union(box) : box;
    Aabb all = spanned.value_or(Aabb{});
    glm::vec2 span = all.max - all.min;
    cell = std::max({cellSize, span.x / MaxCellsPerSide, span.y / MaxCellsPerSide, 1e-6f});
    origin = all.min;
    width = std::clamp(static_cast<int>(span.x / cell) + 1, 1, MaxCellsPerSide);
    height = std::clamp(static_cast<int>(span.y / cell) + 1, 1, MaxCellsPerSide);

    cellStart.assign(static_cast<size_t>(width) * height + 1, 0);
    for (size_t i = 0; i < boxes.size(); ++i) {
        ranges[i] = CellsOf(boxes[i]);
        const Range& r = ranges[i];
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) cellStart[y * width + x + 1]++;
    }
    for (size_t c = 1; c < cellStart.size(); ++c) cellStart[c] += cellStart[c - 1];
    cellEntries.resize(cellStart.back());
    fill.assign(cellStart.begin(), cellStart.end() - 1);
    // The heard first, then the quiet, so that each cell holds them in that order.
    for (bool quietPass : {false, true})
        for (size_t i = 0; i < boxes.size(); ++i) {
            bool isQuiet = i < quiet.size() && quiet[i];
            if (isQuiet != quietPass) continue;
            const Range& r = ranges[i];
            for (int y = r.y0; y <= r.y1; ++y)
                for (int x = r.x0; x <= r.x1; ++x) {
                    uint32_t at = fill[y * width + x]++;
                    cellEntries[at] = Entry{boxes[i], static_cast<uint32_t>(i), r.x0, r.y0, isQuiet};
                }
        }
}

}  // namespace md
