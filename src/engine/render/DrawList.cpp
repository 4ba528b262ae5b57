/*
 * Turns sprites, shapes, lights and UI rectangles into flat vertex arrays, plus records that say
 * which vertices belong together. World calls add the current shift and append one item with its
 * sort key, leaving the sorting to whoever draws. Screen calls keep their order and extend the
 * last run while its texture and clip still match. Clear empties it all for the next frame.
 */
#include "engine/render/DrawList.h"

namespace md {
namespace {
constexpr float UnitsPerPixel = 0.01f;  // one world unit is 100 art pixels
}

WorldVertex DrawList::Vertex(glm::vec2 position, glm::vec2 uv, glm::vec4 rect, const WorldStyle& style) const {
    const Material& m = style.material;
    // The light mode and the additive flag share one float, so mode 1 with additive becomes 5.
    // This can be undone only while the LightMode values stay below 4.
    float mode = static_cast<float>(style.light) + (style.additive ? 4.0f : 0.0f);
    return WorldVertex{position + shift,
                       uv,
                       rect,
                       style.colour,
                       m.tint,
                       {m.glow, m.outline, m.flash, m.dissolve},
                       {m.wave, m.fire, static_cast<float>(m.ramp), mode},
                       m.outlineColour};
}

void DrawList::Push(const WorldVertex (&quad)[4], SortKey key) {
    // The first index is taken before the vertices go in. The sequence number is the item's index
    // at insertion, which later settles ties between equal keys.
    auto first = static_cast<uint32_t>(worldVertices.size());
    // Two triangles share the diagonal from corner 0 to corner 2, so the corners must come in
    // order around the quad.
    for (int corner : {0, 1, 2, 0, 2, 3}) worldVertices.push_back(quad[corner]);
    items.push_back({key, static_cast<uint32_t>(items.size()), first, 6});
}

void DrawList::Sprite(const AtlasSprite& sprite, const glm::mat3& world, const WorldStyle& style, SortKey key,
                      bool flipX, bool flipY) {
    glm::vec4 rect(sprite.rect);
    float w = rect.z, h = rect.w;
    // Object space: the pivot at the origin, y up, in world units.
    float left = -sprite.pivot.x * UnitsPerPixel, right = (w - sprite.pivot.x) * UnitsPerPixel;
    // The pivot is counted in pixels from the sprite's top left, y down, so the signs turn over
    // here. A 16 by 24 sprite with pivot (8, 24) spans -0.08 to 0.08 across and 0 to 0.24 up: it
    // stands on its pivot.
    float top = sprite.pivot.y * UnitsPerPixel, bottom = -(h - sprite.pivot.y) * UnitsPerPixel;
    glm::vec2 local[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    float u0 = rect.x, u1 = rect.x + w, v0 = rect.y + h, v1 = rect.y;  // atlas y runs down
    // Flipping swaps only texture coordinates. The quad keeps its corners, so the picture turns
    // over within the same rectangle.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    glm::vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    WorldVertex quad[4];
    for (int i = 0; i < 4; ++i) {
        glm::vec3 placed = world * glm::vec3(local[i], 1);
        quad[i] = Vertex({placed.x, placed.y}, uv[i], rect, style);
    }
    Push(quad, key);
}

void DrawList::Quad(const glm::vec2 (&corners)[4], glm::vec4 atlasRect, const WorldStyle& style, SortKey key) {
    glm::vec2 uv[4] = {{atlasRect.x, atlasRect.y + atlasRect.w},
                       {atlasRect.x + atlasRect.z, atlasRect.y + atlasRect.w},
                       {atlasRect.x + atlasRect.z, atlasRect.y},
                       {atlasRect.x, atlasRect.y}};
    WorldVertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = Vertex(corners[i], uv[i], atlasRect, style);
    Push(quad, key);
}

void DrawList::Triangles(std::span<const glm::vec2> points, const WorldStyle& style, SortKey key) {
    // Every vertex samples the centre of the white atlas pixel, so the style's colour comes
    // through unchanged. The half keeps the sample off the pixel's edge.
    glm::vec2 texel = glm::vec2(white) + 0.5f;
    glm::vec4 rect(white.x, white.y, 1, 1);
    WorldStyle solid = style;
    solid.material.outline = 0;  // an outline needs a sprite's transparent border
    auto first = static_cast<uint32_t>(worldVertices.size());
    // Points that do not complete a triangle are dropped: 7 points give 6 vertices, and 2 give no
    // item at all.
    size_t whole = points.size() / 3 * 3;
    for (size_t i = 0; i < whole; ++i) worldVertices.push_back(Vertex(points[i], texel, rect, solid));
    auto count = static_cast<uint32_t>(worldVertices.size()) - first;
    if (count) items.push_back({key, static_cast<uint32_t>(items.size()), first, count});
}

void DrawList::ScreenQuad(glm::vec4 rect, glm::vec4 uvRect, glm::vec4 colour, bool glyphs, glm::vec4 outline) {
    // Only the last run may grow, because joining an earlier one would change what covers what. A
    // clipped run or a panel's run is closed to plain quads.
    if (screenRuns.empty() || screenRuns.back().glyphs != glyphs || screenRuns.back().clip.z != 0 ||
        screenRuns.back().panel >= 0)
        screenRuns.push_back({glyphs, static_cast<uint32_t>(screenVertices.size()), 0});
    glm::vec2 p0(rect.x, rect.y), p1(rect.x + rect.z, rect.y + rect.w);
    glm::vec2 t0(uvRect.x, uvRect.y), t1(uvRect.x + uvRect.z, uvRect.y + uvRect.w);
    ScreenVertex corners[4] = {{p0, t0, colour, outline},
                               {{p1.x, p0.y}, {t1.x, t0.y}, colour, outline},
                               {p1, t1, colour, outline},
                               {{p0.x, p1.y}, {t0.x, t1.y}, colour, outline}};
    for (int corner : {0, 1, 2, 0, 2, 3}) screenVertices.push_back(corners[corner]);
    screenRuns.back().count += 6;
}

void DrawList::ScreenTriangles(std::span<const ScreenVertex> vertices, bool glyphs, glm::vec4 clip) {
    if (vertices.empty()) return;
    // The whole clip rectangle has to match here, since a run is drawn under a single clip.
    if (screenRuns.empty() || screenRuns.back().glyphs != glyphs || screenRuns.back().clip != clip ||
        screenRuns.back().panel >= 0)
        screenRuns.push_back({glyphs, static_cast<uint32_t>(screenVertices.size()), 0, clip});
    screenVertices.insert(screenVertices.end(), vertices.begin(), vertices.end());
    screenRuns.back().count += static_cast<uint32_t>(vertices.size());
}

void DrawList::ScreenPanel(glm::vec4 rect, int panel, glm::ivec2 panelSize, glm::vec4 clip) {
    // The panel's rows run bottom to top, as GL draws them.
    glm::vec2 size(panelSize);
    glm::vec2 p0(rect.x, rect.y), p1(rect.x + rect.z, rect.y + rect.w);
    glm::vec4 white(1), none(0);
    ScreenVertex corners[4] = {{p0, {0, size.y}, white, none},
                               {{p1.x, p0.y}, {size.x, size.y}, white, none},
                               {p1, {size.x, 0}, white, none},
                               {{p0.x, p1.y}, {0, 0}, white, none}};
    // A panel has its own picture as texture, so it gets a run to itself. The run is recorded
    // before its six vertices so that its start is right.
    screenRuns.push_back({false, static_cast<uint32_t>(screenVertices.size()), 6, clip, panel});
    for (int corner : {0, 1, 2, 0, 2, 3}) screenVertices.push_back(corners[corner]);
}

void DrawList::Light(const LightShape& light) {
    LightShape& added = lights.emplace_back(light);
    added.position += shift;
    // A sprite light is placed by its matrix and a disc by its position, so both are shifted. The
    // added 0 leaves the matrix's bottom row intact.
    added.spriteMatrix[2] += glm::vec3(shift, 0);
}

void DrawList::Clear() {
    shift = {0, 0};
    worldVertices.clear();
    items.clear();
    lights.clear();
    shadowEdges.clear();
    screenVertices.clear();
    screenRuns.clear();
}

}  // namespace md
