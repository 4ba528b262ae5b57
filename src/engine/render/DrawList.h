// What one frame draws, gathered before any GL call: world triangles with their sort keys,
// lights for the light map, and screen quads (UI and text) in window pixels. Components fill
// it; FrameRenderer draws it. Keeping the two apart lets a test draw without a scene.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Atlas.h"
#include "engine/render/Material.h"

namespace md {

/// What the world is sorted by: sorting layer, then order, then height (lower y in front).
struct SortKey {
    int layer = 0;
    int order = 0;
    float y = 0;
};

/// How a world quad or shape looks.
struct WorldStyle {
    glm::vec4 colour{1, 1, 1, 1};
    Material material;
    LightMode light = LightMode::Lit;
    bool additive = false;
};

struct WorldVertex {
    glm::vec2 position;  // world units
    glm::vec2 uv;        // atlas pixels
    glm::vec4 rect;      // the sprite's atlas rectangle, so effects stay inside it
    glm::vec4 colour;
    glm::vec4 tint;
    glm::vec4 effects0;  // glow, outline, flash, dissolve
    glm::vec4 effects1;  // wave, fire, ramp, light mode + 4 when additive
    glm::vec4 outlineColour;
};

struct LightShape {
    glm::vec2 position;  // world units
    float radius = 0.55f;
    glm::vec3 colour{265 / 255.f, 130 / 255.f, -25 / 255.f};  // added to the ambient multiplier
    float intensity = 1;
    int bands = 7;                        // steps of the falloff; 0 is smooth
    const AtlasSprite* sprite = nullptr;  // a light sprite: its alpha shapes the light
    glm::mat3 spriteMatrix{1};            // world placement of a light sprite
};

struct ScreenVertex {
    glm::vec2 position;  // window pixels, y down
    glm::vec2 uv;        // pixels of the texture
    glm::vec4 colour;
    glm::vec4 outline;  // text only: the outline's colour
};

class DrawList {
public:
    // World.
    /// A sprite placed by `world` (object space in world units; the sprite's pivot at the
    /// origin, one art pixel 0.01), flipped on request.
    void Sprite(const AtlasSprite& sprite, const glm::mat3& world, const WorldStyle& style, SortKey key,
                bool flipX = false, bool flipY = false);
    /// A quad from four world corners (bottom-left, bottom-right, top-right, top-left) showing
    /// an atlas rectangle.
    void Quad(const glm::vec2 (&corners)[4], glm::vec4 atlasRect, const WorldStyle& style, SortKey key);
    /// Solid triangles in one colour (lines, discs, arcs, shadows).
    void Triangles(std::span<const glm::vec2> points, const WorldStyle& style, SortKey key);
    void Light(const LightShape& light);
    /// An edge that blocks light: each light's shadow falls behind it.
    void ShadowEdge(glm::vec2 a, glm::vec2 b) { shadowEdges.push_back({a + shift, b + shift}); }
    /// Moves everything added to the world from now on: the renderer sets it, for each thing it
    /// collects, to how far the thing is drawn from where it stands (between physics steps).
    void SetShift(glm::vec2 value) { shift = value; }

    // Screen.
    void ScreenQuad(glm::vec4 rect, glm::vec4 uvRect, glm::vec4 colour, bool glyphs, glm::vec4 outline = {});
    /// Screen triangles (three vertices each), shown only inside `clip` (x, y, width, height in
    /// window pixels, y down) unless its width is 0.
    void ScreenTriangles(std::span<const ScreenVertex> vertices, bool glyphs, glm::vec4 clip = {});

    /// The picture of panel camera `panel` in a window rectangle (x, y, width, height, y down).
    void ScreenPanel(glm::vec4 rect, int panel, glm::ivec2 panelSize, glm::vec4 clip = {});

    void Clear();
    void SetWhitePixel(glm::ivec2 pixel) { white = pixel; }

    struct Item {
        SortKey key;
        uint32_t sequence;
        uint32_t first;
        uint32_t count;
    };
    struct ScreenRun {
        bool glyphs;
        uint32_t first;
        uint32_t count;
        glm::vec4 clip{0, 0, 0, 0};  // width 0: none
        int panel = -1;              // 0 and up: shows that panel camera's picture
    };
    std::vector<WorldVertex> worldVertices;
    std::vector<Item> items;
    std::vector<LightShape> lights;
    struct Edge {
        glm::vec2 a, b;
    };
    std::vector<Edge> shadowEdges;
    std::vector<ScreenVertex> screenVertices;
    std::vector<ScreenRun> screenRuns;

private:
    void Push(const WorldVertex (&quad)[4], SortKey key);
    WorldVertex Vertex(glm::vec2 position, glm::vec2 uv, glm::vec4 rect, const WorldStyle& style) const;
    glm::ivec2 white{0, 0};
    glm::vec2 shift{0, 0};
};

}  // namespace md
