// The drawing service: it holds the atlas, the font and the frame's settings (darkness,
// lighting, bloom, tilt-shift, colour correction), gathers every enabled drawing component
// into one DrawList and draws it through the platform's window. Without a window, or when the
// App does not draw, components are still kept and animated; nothing touches GL.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Atlas.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderFields.h"
#include "engine/scene/App.h"
#include "engine/scene/Signal.h"
#include "engine/scene/Type.h"

namespace md {

class Camera;
class Window;

/// A component that adds something to the frame's DrawList, registered while enabled. It
/// carries what every drawn thing has: sorting layer and order, colour, lighting, blending and
/// material values. A subclass that overrides OnEnable or OnDisable calls these.
class Drawable : public Component {
public:
    static void Describe(Type<Drawable>& type);
    void OnEnable() override;
    void OnDisable() override;
    /// Adds this frame's triangles, lights or screen quads.
    virtual void Collect(DrawList& list, class Renderer& renderer) = 0;

    WorldStyle Style() const { return {colour, material, light, additive}; }
    /// Sorted by the object's height unless told otherwise.
    SortKey Key() const;

    DrawOrder layer;
    DrawOrder order;
    glm::vec4 colour{1, 1, 1, 1};
    LightMode light = LightMode::Lit;
    bool additive = false;
    Material material;
};

class Renderer final : public Service {
public:
    explicit Renderer(App& app);
    ~Renderer() override;

    FrameSettings& Settings() { return settings; }
    void SetAmbient(glm::vec3 darkness) { settings.ambient = darkness; }
    void SetLighting(bool on) { settings.lighting = on; }
    void SetBloom(bool on) { settings.bloom = on; }
    void SetTiltShift(bool on) { settings.tiltShift = on; }
    void SetColourCorrection(bool on) { settings.colourCorrection = on; }

    /// The baked atlas (<baked>/art); an empty one when the bake has not run.
    const Atlas& GetAtlas() const { return *atlas; }
    /// Replaces the atlas, e.g. with one a test made.
    void SetAtlas(std::unique_ptr<Atlas> replacement);
    /// Null when the system's fonts are missing (logged once).
    Font* GetFont() { return font.get(); }
    /// A colour ramp swap for Material::ramp: each colour of `from` becomes the one beside it.
    int DefineRamp(std::vector<glm::vec3> from, std::vector<glm::vec3> to);

    /// The camera that draws the world: the first enabled one.
    Camera* MainCamera() const;
    /// The view of the last drawn frame (or of the main camera before any).
    CameraView View() const;
    glm::ivec2 WindowSize() const;
    glm::vec2 WorldToWindow(glm::vec2 world) const;
    glm::vec2 WindowToWorld(glm::vec2 pixel) const;

    /// Adds the picture of a panel camera to the screen in a window rectangle (x, y, width,
    /// height, y down), clipped to `clip` when its width is not 0. For the UI, inside onScreen.
    void ShowPanel(DrawList& into, const Camera& camera, glm::vec4 rect, glm::vec4 clip = {});

    /// Called in OnDraw after the world is gathered, to add screen quads (the UI).
    Signal<DrawList&> onScreen;

    /// Effects that only look (particles, shake) take their chances from here, so that the
    /// game's own random sequence does not depend on what is drawn.
    Random& EffectsRandom() { return effectsRandom; }

    void OnDraw() override;
    /// Saves the last drawn frame as a PNG; false when nothing was drawn or it failed.
    bool Screenshot(const std::filesystem::path& file);
    /// The last drawn frame's pixels; empty when nothing was drawn.
    Image CaptureFrame();
    /// Frames drawn so far.
    int64_t FramesDrawn() const { return framesDrawn; }

private:
    friend class Drawable;
    Window* GetWindow() const;
    std::vector<Camera*> PanelCameras() const;
    friend class Camera;
    App& app;
    std::unique_ptr<Atlas> atlas;
    std::unique_ptr<Font> font;
    std::unique_ptr<FrameRenderer> frame;
    FrameSettings settings;
    DrawList list;
    std::vector<Ref<Drawable>> drawables;
    std::vector<Ref<Camera>> cameras;
    std::vector<std::pair<std::vector<glm::vec3>, std::vector<glm::vec3>>> ramps;
    Random effectsRandom;
    CameraView lastView;
    int64_t framesDrawn = 0;
    bool failed = false;
};

}  // namespace md
