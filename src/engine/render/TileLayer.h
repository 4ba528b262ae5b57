// A grid of tiles from the atlas, drawn as one batch: a room's floor or walls. The object's
// position is the grid's top-left corner; rows run down from there.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace md {

class TileLayer final : public Drawable {
public:
    static constexpr float DefaultTileSize = 0.16f;

    TileLayer() { order.value = DrawOrder::Floor; }
    static void Describe(Type<TileLayer>& type);
    void Collect(DrawList& list, Renderer& renderer) override;

    /// Empties the grid to columns × rows.
    void Resize(int newColumns, int newRows);
    /// An empty name leaves the cell bare; outside the grid does nothing.
    void SetTile(int column, int row, const std::string& name);
    const std::string& TileAt(int column, int row) const;
    int Rows() const;
    /// The world position of a cell's centre.
    glm::vec2 CellCentre(int column, int row) const;

    float tileSize = DefaultTileSize;
    int columns = 0;
    std::vector<SpriteName> tiles;  // row by row from the top; "" is no tile

private:
    std::vector<const AtlasSprite*> resolved;
    const Atlas* resolvedIn = nullptr;
    bool dirty = true;
};

}  // namespace md
