// What the UI draws in one frame, in window pixels: textured quads (atlas sprites or glyphs),
// solid triangles and clip rectangles. The renderer turns this list into GL calls after the
// world, so the UI needs to know nothing of GL.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace md {

enum class UiTexture { Atlas, Glyphs, Solid, Panel };

class Camera;

struct UiVertex {
    glm::vec2 position;  // window pixels, y down
    glm::vec2 uv;        // pixels of the texture
};

struct UiDraw {
    UiTexture texture = UiTexture::Solid;
    std::vector<UiVertex> triangles;  // three vertices each
    glm::vec4 colour{1, 1, 1, 1};
    glm::vec4 outline{0, 0, 0, 0};   // glyphs: the outline's colour; alpha 0 for none
    glm::vec4 clip{0, 0, 0, 0};      // x, y, width, height in window pixels; empty: none
    const Camera* camera = nullptr;  // Panel: the camera whose picture fills `rect`
    glm::vec4 rect{0, 0, 0, 0};      // Panel: x, y, width, height in window pixels
};

class UiDrawList {
public:
    /// A quad by its four corners (any rotation) and a texture rectangle (x, y, w, h).
    void Quad(UiTexture texture, const std::array<glm::vec2, 4>& corners, glm::vec4 uvRect, glm::vec4 colour,
              glm::vec4 outline = {});
    void Triangles(std::vector<UiVertex> triangles, UiTexture texture, glm::vec4 colour);
    /// The picture of a panel camera in a window rectangle (x, y, width, height, y down).
    void Panel(const Camera& camera, glm::vec4 rect);
    void PushClip(glm::vec4 rect);
    void PopClip();
    void Clear();

    const std::vector<UiDraw>& Draws() const { return draws; }

private:
    glm::vec4 CurrentClip() const { return clips.empty() ? glm::vec4{} : clips.back(); }
    std::vector<UiDraw> draws;
    std::vector<glm::vec4> clips;
};

}  // namespace md
