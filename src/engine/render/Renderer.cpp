/*
 * Runs a frame from the registered components to the window. Drawables add and remove themselves
 * as they are enabled and disabled; OnDraw lets each one fill the shared list, lets onScreen
 * listeners add to it, renders the panel cameras, then the main view, and presents. The GL side is
 * built on the first draw and again after the atlas is replaced, so whatever it must know, such as
 * the ramps, is also kept here. The list and settings outlive the frame, which lets a capture draw
 * it again.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"

namespace md {
namespace {

// Stands in when no baked atlas could be loaded: one transparent pixel and no sprites. GetAtlas
// dereferences the pointer unchecked, so there has to be an atlas.
std::unique_ptr<Atlas> EmptyAtlas() {
    Image image;
    image.size = {1, 1};
    image.pixels.assign(4, 0);
    std::string error;
    return Atlas::FromImage(std::move(image), {{"sprites", nlohmann::json::object()}}, error);
}

// Also sweeps out references whose target is gone; a target that is not in the list does no harm.
template <class T>
void Drop(std::vector<Ref<T>>& list, const T* target) {
    std::erase_if(list, [&](const Ref<T>& ref) { return !ref || ref.Get() == target; });
}

}  // namespace

void Drawable::Describe(Type<Drawable>& type) {
    type.Field("layer", &Drawable::layer)
        .Field("order", &Drawable::order)
        .Field("colour", &Drawable::colour)
        .Field("light", &Drawable::light)
        .Field("additive", &Drawable::additive)
        .Field("material", &Drawable::material);
}

SortKey Drawable::Key() const { return {layer.value, order.value, GetObject().Position().y}; }

void Drawable::OnEnable() { GetApp().Get<Renderer>().drawables.emplace_back(this); }

void Drawable::OnDisable() { Drop(GetApp().Get<Renderer>().drawables, this); }

Renderer::Renderer(App& app) : app(app), effectsRandom(app.Config().seed * 0x9E3779B97F4A7C15ull + 1) {
    auto folder = app.Config().bakedFolder / "art";
    std::string error;
    // A missing file leaves the error empty, so an atlas that was never baked is not logged, while
    // one that fails to load is.
    if (std::filesystem::exists(folder / "atlas.json")) atlas = Atlas::Load(folder, error);
    if (!atlas) {
        if (!error.empty()) Log::Error("{}", error);
        atlas = EmptyAtlas();
    }
    std::string fontError;
    font = Font::Open(fontError);
    if (!font) Log::Error("text: {}", fontError);
}

// Members are destroyed after this body has run, so the context made current here is still current
// when frame goes.
Renderer::~Renderer() {
    // GL objects are freed in the context they were made in.
    if (Window* window = GetWindow(); window && frame) window->MakeCurrent();
}

// The replacement must not be null, since GetAtlas and OnDraw dereference it.
void Renderer::SetAtlas(std::unique_ptr<Atlas> replacement) {
    // The GL side holds a texture of the old picture: make it again on the next draw.
    frame.reset();
    atlas = std::move(replacement);
}

int Renderer::DefineRamp(std::vector<glm::vec3> from, std::vector<glm::vec3> to) {
    // Ids start at 1 because the world shader takes ramp 0 as no swap, so row 0 is never handed
    // out and a refused ramp returns 0, which leaves colours as they are.
    if (static_cast<int>(ramps.size()) + 1 >= FrameRenderer::RampRows) {
        Log::Error("too many colour ramps: at most {}", FrameRenderer::RampRows - 1);
        return 0;
    }
    ramps.emplace_back(std::move(from), std::move(to));
    int id = static_cast<int>(ramps.size());
    // Without a frame the ramp only waits in the list; OnDraw uploads it when it builds one.
    if (frame) frame->SetRamp(id, ramps.back().first, ramps.back().second);
    return id;
}

Camera* Renderer::MainCamera() const {
    for (const Ref<Camera>& camera : cameras)
        if (Camera* c = camera.Get(); c && c->IsActiveAndEnabled() && !c->panel) return c;
    return nullptr;
}

std::vector<Camera*> Renderer::PanelCameras() const {
    std::vector<Camera*> result;
    for (const Ref<Camera>& camera : cameras)
        if (Camera* c = camera.Get(); c && c->IsActiveAndEnabled() && c->panel) result.push_back(c);
    return result;
}

void Renderer::ShowPanel(DrawList& into, const Camera& camera, glm::vec4 rect, glm::vec4 clip) {
    std::vector<Camera*> panels = PanelCameras();
    // The panel is known by its place among the enabled panel cameras, and OnDraw counts them
    // again to render them. That set must not change between the two, or the quad shows another
    // camera's picture.
    auto found = std::find(panels.begin(), panels.end(), &camera);
    if (found == panels.end()) return;
    into.ScreenPanel(rect, static_cast<int>(found - panels.begin()), glm::ivec2(camera.panelSize), clip);
}

CameraView Renderer::View() const {
    if (framesDrawn > 0) return lastView;
    Camera* camera = MainCamera();
    return camera ? camera->View() : CameraView{};
}

Window* Renderer::GetWindow() const { return app.Config().platform ? app.Config().platform->GetWindow() : nullptr; }

glm::ivec2 Renderer::WindowSize() const {
    Window* window = GetWindow();
    return window ? window->Size() : glm::ivec2(1208, 680);
}

glm::vec2 Renderer::WorldToWindow(glm::vec2 world) const {
    glm::ivec2 window = WindowSize();
    CameraView view = View();
    int scale = FrameRenderer::ScaleFor(window);
    glm::vec2 target(FrameRenderer::TargetSizeFor(window));
    // view.size is half the visible height in world units. A target 180 high with size 5, zoom 1
    // and scale 4 gives 180 / 10 * 4 = 72 window pixels per unit. The floor on zoom avoids
    // dividing by zero.
    float perUnit = target.y / (2 * view.size / std::max(view.zoom, 0.01f)) * static_cast<float>(scale);
    glm::ivec2 drawn = glm::ivec2(target) * scale;
    // Where the composite puts the drawn area: centred, in whole pixels.
    glm::ivec2 origin = (window - drawn) / 2;
    // The origin counts from the bottom and window y from the top, hence the subtraction. With a
    // window 101 high and 100 drawn, the origin is 0 and the middle is at 51, so the spare row is
    // at the top.
    glm::vec2 middle(origin.x + drawn.x * 0.5f, window.y - origin.y - drawn.y * 0.5f);
    glm::vec2 offset = (world - view.centre) * perUnit;
    return {middle.x + offset.x, middle.y - offset.y};
}

// Inverts WorldToWindow by measuring it at the view's centre and one unit to the right, so a
// change to the mapping there carries over. One scale serves both axes, and y is flipped.
glm::vec2 Renderer::WindowToWorld(glm::vec2 pixel) const {
    glm::vec2 origin = WorldToWindow(View().centre);
    glm::vec2 oneRight = WorldToWindow(View().centre + glm::vec2(1, 0));
    float perUnit = oneRight.x - origin.x;
    return View().centre + glm::vec2(pixel.x - origin.x, origin.y - pixel.y) / perUnit;
}

void Renderer::OnDraw() {
    if (!app.Config().draw || failed) return;
    Window* window = GetWindow();
    if (!window) return;
    window->MakeCurrent();
    if (!frame) {
        try {
            frame = std::make_unique<FrameRenderer>(*atlas);
        } catch (const GlError& fault) {
            Log::Error("drawing is off: {}", fault.what());
            // Later frames return at once instead of trying, and logging, again.
            failed = true;
            return;
        }
        for (size_t i = 0; i < ramps.size(); ++i)
            frame->SetRamp(static_cast<int>(i) + 1, ramps[i].first, ramps[i].second);
    }
    list.Clear();
    list.SetWhitePixel(atlas->WhitePixel());
    Camera* camera = MainCamera();
    settings.camera = camera ? camera->View() : CameraView{};
    settings.time = static_cast<float>(app.Time().UnscaledTime());
    // Set before anything is collected, so from the second frame on View() already gives this
    // frame's camera to components and listeners.
    lastView = settings.camera;
    std::erase_if(drawables, [](const Ref<Drawable>& ref) { return !ref; });
    auto current = drawables;  // a component may enable another while it collects
    // A body moves in physics steps, which do not fall on frames: each thing is drawn between
    // its body's last two steps, or it would stand still on some frames and jump on others.
    const Physics* physics = app.Find<Physics>();
    float alpha = physics ? physics->Alpha() : 0.0f;
    for (const Ref<Drawable>& drawable : current) {
        Drawable* d = drawable.Get();
        if (!d || !d->IsActiveAndEnabled()) continue;
        // A component that throws is logged and the rest are still drawn; what it had already
        // added stays in the list.
        try {
            const Object& object = d->GetObject();
            // Collect works from the object's real position, and the shift moves the result: at x
            // 2.0 with an interpolated 1.9, it is -0.1.
            list.SetShift(physics ? physics->InterpolatedPosition(object, alpha) - object.Position() : glm::vec2(0));
            d->Collect(list, *this);
        } catch (const std::exception& fault) {
            Log::Exception(fmt::format("{} on {}", d->GetType().name, d->GetObject().Name()), fault.what());
        }
    }
    // Otherwise the last component's shift would still be set while the listeners add to the list.
    list.SetShift({0, 0});
    try {
        onScreen.Emit(list);
    } catch (const std::exception& fault) {
        Log::Exception("drawing the screen", fault.what());
    }
    // Panels come after the list is complete and before the main render. They share the list and
    // settings, and only the camera differs.
    std::vector<Camera*> panels = PanelCameras();
    for (size_t i = 0; i < panels.size(); ++i) {
        FrameSettings panelSettings = settings;
        panelSettings.camera = panels[i]->View();
        frame->RenderPanel(static_cast<int>(i), list, panelSettings, glm::ivec2(panels[i]->panelSize));
    }
    frame->Render(list, settings, window->Size(), font ? &font->Texture() : nullptr);
    window->Present();
    framesDrawn++;
}

Image Renderer::CaptureFrame() {
    Window* window = GetWindow();
    // There is also no frame between SetAtlas and the next draw, so a capture then comes back
    // empty.
    if (!frame || !window || framesDrawn == 0) return {};
    window->MakeCurrent();
    // What was presented may be gone from the back buffer, so the kept list is drawn again.
    frame->Render(list, settings, window->Size(), font ? &font->Texture() : nullptr);
    return frame->ReadBack(window->Size());
}

bool Renderer::Screenshot(const std::filesystem::path& file) {
    Image image = CaptureFrame();
    if (image.pixels.empty()) return false;
    std::error_code error;
    // A failure here is not checked on its own; it shows up when SavePng cannot write.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (!image.SavePng(file)) {
        Log::Error("could not save a screenshot to {}", file.string());
        return false;
    }
    return true;
}

}  // namespace md
