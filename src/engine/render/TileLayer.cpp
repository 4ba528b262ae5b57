/*
 * Stores tile names row by row, resolves them to atlas entries and submits one quad per resolved
 * cell. Resize and SetTile mark the grid dirty, and the next Collect looks the names up again
 * before drawing; later frames reuse the pointers. Cells are laid out in the object's space with y
 * falling row by row, then moved by its world transform.
 */
#include "engine/render/TileLayer.h"

#include "base/Log.h"
#include "engine/scene/Object.h"

namespace md {

void TileLayer::Describe(Type<TileLayer>& type) {
    type.Extends<Drawable>()
        .Field("tileSize", &TileLayer::tileSize)
        .Field("columns", &TileLayer::columns)
        .Field("tiles", &TileLayer::tiles);
}
MD_COMPONENT(TileLayer);

void TileLayer::Resize(int newColumns, int newRows) {
    columns = std::max(newColumns, 0);
    tiles.assign(static_cast<size_t>(columns) * std::max(newRows, 0), SpriteName());
    dirty = true;
}

// Counts whole rows: 5 tiles in 2 columns are 2 rows. Zero columns must be caught before the
// division.
int TileLayer::Rows() const { return columns > 0 ? static_cast<int>(tiles.size()) / columns : 0; }

void TileLayer::SetTile(int column, int row, const std::string& name) {
    if (column < 0 || row < 0 || column >= columns || row >= Rows()) return;
    tiles[static_cast<size_t>(row) * columns + column] = name;
    dirty = true;
}

const std::string& TileLayer::TileAt(int column, int row) const {
    // Static, so that the returned reference outlives the call.
    static const std::string none;
    if (column < 0 || row < 0 || column >= columns || row >= Rows()) return none;
    return tiles[static_cast<size_t>(row) * columns + column];
}

glm::vec2 TileLayer::CellCentre(int column, int row) const {
    // With a tile size of 0.16, cell (0,0) has its centre at (0.08,-0.08) in the object's space.
    return GetObject().ToWorld({(column + 0.5f) * tileSize, -(row + 0.5f) * tileSize});
}

void TileLayer::Collect(DrawList& list, Renderer& renderer) {
    const Atlas& atlas = renderer.GetAtlas();
    // The size check notices a tiles list assigned directly with another length; an edit of the
    // same length is noticed through the dirty flag that SetTile sets.
    if (dirty || resolvedIn != &atlas || resolved.size() != tiles.size()) {
        resolved.assign(tiles.size(), nullptr);
        std::vector<std::string> missing;
        for (size_t i = 0; i < tiles.size(); ++i) {
            if (tiles[i].empty()) continue;
            resolved[i] = atlas.Sprite(tiles[i]);
            // Names are gathered without repeats, so a tile missing from many cells is logged once
            // per rebuild.
            if (!resolved[i] && std::find(missing.begin(), missing.end(), tiles[i]) == missing.end())
                missing.push_back(tiles[i]);
        }
        for (const std::string& name : missing)
            Log::Error("{}: TileLayer.tiles: no sprite \"{}\" in the atlas", GetObject().Name(), name);
        resolvedIn = &atlas;
        dirty = false;
    }
    const glm::mat3& world = GetObject().WorldMatrix();
    WorldStyle style = Style();
    SortKey key = Key();
    for (size_t i = 0; i < resolved.size(); ++i) {
        const AtlasSprite* tile = resolved[i];
        if (!tile || columns <= 0) continue;
        int cell = static_cast<int>(i);
        // Undoes the row-by-row index: with 4 columns, index 6 is column 2 of row 1.
        auto column = static_cast<float>(cell % columns);
        auto row = static_cast<float>(cell / columns);  // NOLINT(bugprone-integer-division): whole rows
        // Corners run counter-clockwise from the bottom left, the bottom edge being one row
        // further down.
        glm::vec2 local[4] = {{column * tileSize, -(row + 1) * tileSize},
                              {(column + 1) * tileSize, -(row + 1) * tileSize},
                              {(column + 1) * tileSize, -row * tileSize},
                              {column * tileSize, -row * tileSize}};
        glm::vec2 corners[4];
        for (int c = 0; c < 4; ++c) {
            glm::vec3 placed = world * glm::vec3(local[c], 1);
            corners[c] = {placed.x, placed.y};
        }
        list.Quad(corners, glm::vec4(tile->rect), style, key);
    }
}

}  // namespace md
