// Draws a DrawList with OpenGL ES 3: the light map and the world (sorted by layer, order and
// y) into a low-resolution target, bloom from the glowing parts, then the whole scaled up by
// a whole number into the window, and the screen quads (UI, text) at the window's own size.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "engine/render/DrawList.h"
#include "engine/render/Gl.h"

namespace md {

/// What the camera shows: its centre and half its height in world units (0.85 shows 170 art
/// pixels), divided by zoom.
struct CameraView {
    glm::vec2 centre{0, 0};
    float size = 0.85f;
    float zoom = 1;
};

struct FrameSettings {
    CameraView camera;
    glm::vec3 ambient{170 / 255.f, 166 / 255.f, 218 / 255.f};  // the darkness: what the room is multiplied by
    float vignette = 0.3f;                                     // how much darker the corners are
    bool lighting = true;
    bool bloom = true;
    float bloomStrength = 1;
    bool tiltShift = false;
    bool colourCorrection = false;
    glm::vec4 background{0.04f, 0.035f, 0.07f, 1};
    float time = 0;  // seconds, for the wave and fire effects
};

class FrameRenderer {
public:
    /// The low-resolution target is about this tall.
    static constexpr int TargetHeight = 340;
    static constexpr int RampRows = 64;
    static constexpr int RampLength = 16;

    /// Needs a current GL ES 3 context; throws GlError when a shader does not build.
    explicit FrameRenderer(const Atlas& atlas);
    ~FrameRenderer();

    /// Whole-number scale and target size for a window.
    static int ScaleFor(glm::ivec2 window);
    static glm::ivec2 TargetSizeFor(glm::ivec2 window);

    /// Renders into the window's framebuffer (of `window` pixels); `glyphs` serves the
    /// screen runs that are text.
    void Render(DrawList& list, const FrameSettings& settings, glm::ivec2 window, const GlTexture* glyphs);
    /// Draws the world as `settings.camera` sees it, lit but without bloom, into panel
    /// `index`'s picture of `size` pixels, for DrawList::ScreenPanel. Call before Render.
    void RenderPanel(int index, DrawList& list, const FrameSettings& settings, glm::ivec2 size);

    /// The window's pixels as drawn by the last Render, top row first.
    Image ReadBack(glm::ivec2 window) const;
    /// The low-resolution world target of the last Render, top row first.
    Image ReadTarget() const;

    /// Sets ramp row `id` (1..RampRows-1): each colour in `from` becomes the one beside it in `to`.
    void SetRamp(int id, std::span<const glm::vec3> from, std::span<const glm::vec3> to);

    /// World units to target pixels and back, for the last frame's camera.
    float PixelsPerUnit() const { return pixelsPerUnit; }
    glm::ivec2 TargetSize() const { return targetSize; }

private:
    void EnsureTargets(glm::ivec2 window);
    /// The light map and the world into the current targets, seen by the settings' camera.
    void DrawLitWorld(DrawList& list, const FrameSettings& settings);
    void DrawLightMap(const DrawList& list, const FrameSettings& settings);
    void DrawWorld(DrawList& list, const FrameSettings& settings);
    void DrawBloom(const FrameSettings& settings);
    void Composite(const FrameSettings& settings, glm::ivec2 window);
    void DrawScreen(const DrawList& list, glm::ivec2 window, const GlTexture* glyphs);
    void Blur(const GlTarget& source, int attachment, const GlTarget& across, const GlTarget& out);
    void SetCamera(const GlProgram& program);
    void PlaceCamera(const CameraView& camera);

    GlTexture atlasTexture;
    std::vector<uint8_t> rampPixels;
    GlTexture rampTexture;
    bool rampsDirty = false;
    GlProgram world, light, ambient, blur, composite, screen;
    GLuint worldVao = 0, worldBuffer = 0, lightVao = 0, lightBuffer = 0, screenVao = 0, screenBuffer = 0, emptyVao = 0;
    glm::ivec2 targetSize{0, 0};
    struct Targets {
        GlTarget scene, lightMap, bloomA, bloomB, blurA, blurB;
    };
    static std::unique_ptr<Targets> MakeTargets(glm::ivec2 size);
    std::unique_ptr<Targets> mainTargets;  // made for the window's size on the first frame
    std::vector<std::pair<glm::ivec2, std::unique_ptr<Targets>>> panels;
    Targets* targets = nullptr;  // the ones being drawn into
    std::vector<WorldVertex> sorted;
    glm::vec2 cameraCentre{0, 0};
    float pixelsPerUnit = 100;
};

}  // namespace md
