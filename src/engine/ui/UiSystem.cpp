/*
 * Lays out, hit-tests and paints the enlisted canvases, and sends fingers and the wheel to pointer
 * handlers. At frame start Layout places the elements and fills `targets`, then Route tests
 * fingers against them and keeps a Press per finger until it ends. When the renderer's onScreen
 * signal fires, DrawInto calls Paint, which lays out again, walks the same canvases into `draws`
 * and passes the result on. Layout and painting visit objects in the same order, so the last
 * target is the topmost one.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextLayout.h"

namespace md {
namespace {

// A negative width means no limit. An empty overlap has width 0 and so stays distinct from it.
// These clips are in canvas units, unlike the window pixels of UiDrawList.
constexpr glm::vec4 NoClip{0, 0, -1, -1};

// Clip (0, 0, 100, 100) with bounds from (60, 0) to (160, 50) gives (60, 0, 40, 50).
glm::vec4 Intersect(glm::vec4 clip, const Rect& bounds) {
    if (clip.z < 0) return {bounds.min.x, bounds.min.y, bounds.Size().x, bounds.Size().y};
    float x0 = std::max(clip.x, bounds.min.x), y0 = std::max(clip.y, bounds.min.y);
    float x1 = std::min(clip.x + clip.z, bounds.max.x), y1 = std::min(clip.y + clip.w, bounds.max.y);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool InsideClip(glm::vec4 clip, glm::vec2 point) {
    return clip.z < 0 ||
           (point.x >= clip.x && point.x <= clip.x + clip.z && point.y >= clip.y && point.y <= clip.y + clip.w);
}

}  // namespace

/// The renderer's font as the text layout sees it: offsets from the baseline.
class RendererGlyphs final : public GlyphSource {
public:
    // Holds only a reference, so the font must outlive this object.
    explicit RendererGlyphs(Font& font) : font(font) {}
    int LineHeight() const override { return font.LineHeight(); }
    int Ascent() const override { return font.Ascent(); }
    GlyphBox Glyph(char32_t code) override {
        const Font::Glyph& glyph = font.GlyphOf(code);
        // Taking off the ascent moves the origin from the top of the line to the baseline: y 3
        // with ascent 10 becomes -7.
        return {glyph.cell, glyph.offset - glm::ivec2(0, font.Ascent()), glyph.advance};
    }

private:
    Font& font;
};

UiSystem::UiSystem(App& app) : app(app), renderer(app.Get<Renderer>()) {
    app.Get<Input>();
    screenPass = renderer.onScreen.Connect([this](DrawList& list) { DrawInto(list); });
    // Picks up canvases that were enabled before this system existed.
    for (Canvas* canvas : app.FindAll<Canvas>())
        if (canvas->IsEnabled()) Enlist(*canvas);
}

UiSystem::~UiSystem() = default;

const Atlas* UiSystem::GetAtlas() const { return atlas ? atlas : &renderer.GetAtlas(); }

// A font set on this system wins. Otherwise the wrapper is made at first need and kept; while the
// renderer has no font the result is null and the next call tries again.
GlyphSource* UiSystem::GetFont() const {
    if (font) return font;
    if (!rendererFont)
        if (Font* own = renderer.GetFont()) rendererFont = std::make_unique<RendererGlyphs>(*own);
    return rendererFont.get();
}

void UiSystem::DrawInto(DrawList& list) {
    const UiDrawList& painted = Paint();
    // Half a pixel in is the centre of the white pixel, so solid shapes sample pure white and show
    // just their own colour.
    glm::vec2 white = glm::vec2(GetAtlas()->WhitePixel()) + glm::vec2(0.5f);
    std::vector<ScreenVertex> vertices;
    for (const UiDraw& draw : painted.Draws()) {
        if (draw.texture == UiTexture::Panel) {
            if (draw.camera) renderer.ShowPanel(list, *draw.camera, draw.rect, draw.clip);
            continue;
        }
        vertices.clear();
        for (const UiVertex& vertex : draw.triangles)
            vertices.push_back(
                {vertex.position, draw.texture == UiTexture::Solid ? white : vertex.uv, draw.colour, draw.outline});
        list.ScreenTriangles(vertices, draw.texture == UiTexture::Glyphs, draw.clip);
    }
}

float UiSystem::CanvasScale() const { return Canvas::ScaleFor(app.Get<Input>().WindowSize()); }
glm::vec2 UiSystem::CanvasSize() const { return Canvas::SizeFor(app.Get<Input>().WindowSize()); }

// Flips y as well as scaling. At scale 2 in a window 900 high, window (100, 900) is canvas (50,
// 0), the bottom left being the origin.
glm::vec2 UiSystem::WindowToCanvas(glm::vec2 window) const {
    float scale = CanvasScale();
    return {window.x / scale, (app.Get<Input>().WindowSize().y - window.y) / scale};
}

glm::vec2 UiSystem::CanvasToWindow(glm::vec2 canvas) const {
    float scale = CanvasScale();
    return {canvas.x * scale, app.Get<Input>().WindowSize().y - canvas.y * scale};
}

// Enlisting twice is harmless: a canvas is held once, or it would be laid out and painted twice.
void UiSystem::Enlist(Canvas& canvas) {
    for (const Ref<Canvas>& listed : canvases)
        if (listed.Get() == &canvas) return;
    canvases.emplace_back(&canvas);
}

// Also sweeps out references whose canvas is gone.
void UiSystem::Leave(Canvas& canvas) {
    std::erase_if(canvases, [&canvas](const Ref<Canvas>& listed) { return listed.Get() == &canvas || !listed; });
}

namespace {
/// Where an object stands in the hierarchy: its sibling index at each depth from its root's.
/// These compare as the hierarchy's depth-first order.
std::vector<int> HierarchyPlace(const Object& object) {
    std::vector<int> place;
    for (const Object* at = &object; at; at = at->Parent()) place.push_back(at->SiblingIndex());
    // Gathered from the object up, but comparison has to start at the root. A parent's place is
    // the beginning of its child's, so {2} sorts before {2, 0}.
    std::reverse(place.begin(), place.end());
    return place;
}
}  // namespace

// Lowest `order` first, ties by hierarchy, so later canvases paint over earlier ones. Places are
// worked out once per canvas rather than in each comparison.
std::vector<Canvas*> UiSystem::SortedCanvases() const {
    struct Ranked {
        Canvas* canvas;
        std::vector<int> place;
    };
    std::vector<Ranked> ranked;
    for (const Ref<Canvas>& listed : canvases)
        if (Canvas* canvas = listed.Get(); canvas && canvas->IsEnabled() && canvas->GetObject().IsActive())
            ranked.push_back({canvas, HierarchyPlace(canvas->GetObject())});
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.canvas->order != b.canvas->order ? a.canvas->order < b.canvas->order : a.place < b.place;
    });
    std::vector<Canvas*> sorted;
    sorted.reserve(ranked.size());
    for (const Ranked& entry : ranked) sorted.push_back(entry.canvas);
    return sorted;
}

void UiSystem::Layout() {
    targets.clear();
    Rect canvasRect{{0, 0}, CanvasSize()};
    for (Canvas* canvas : SortedCanvases()) {
        if (auto* rect = canvas->Get<UiRect>()) {
            // A canvas's own rectangle is reset to the full canvas on each pass, so layout values
            // set on it do not last.
            rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
            rect->position = {0, 0};
            rect->size = canvasRect.Size();
            rect->Place(canvasRect, glm::mat3(1));
        }
        LayoutChildren(canvas->GetObject(), canvasRect, glm::mat3(1), NoClip, true, 1, true);
    }
}

void UiSystem::LayoutChildren(Object& object, const Rect& rect, const glm::mat3& matrix, glm::vec4 clip,
                              bool interactable, float alpha, bool collect) {
    if (auto* own = object.Get<UiRect>()) {
        if (auto* group = object.Get<LayoutGroup>(); group && group->IsEnabled()) {
            // Arrange may resize the element, so the old size is kept to tell whether it must be
            // placed again.
            glm::vec2 before = own->size;
            group->Arrange(*own);
            if (own->size != before && object.Parent()) {
                // The group grew its element: place it again in its parent before the children.
                Object* parent = object.Parent();
                if (auto* parentRect = parent->Get<UiRect>())
                    own->Place(parentRect->LocalRect(), parentRect->CanvasMatrix());
            }
        }
    }
    for (Object* child : object.Children()) {
        if (!child->IsActiveSelf()) continue;
        // A child without a UiRect passes its parent's rectangle and matrix straight on to its own
        // children.
        Rect childRect = rect;
        glm::mat3 childMatrix = matrix;
        glm::vec4 childClip = clip;
        bool childInteractable = interactable;
        UiRect* own = child->Get<UiRect>();
        if (own) {
            own->Place(rect, matrix);
            childRect = own->LocalRect();
            childMatrix = own->CanvasMatrix();
        }
        // Once off, the flag stays off for everything below. Such targets are still listed, but
        // HitTest passes over them, so a press reaches what lies behind.
        if (auto* group = child->Get<CanvasGroup>())
            childInteractable = childInteractable && group->interactable && group->blocksRaycasts;
        // The target takes the clip from above, not its own mask's: a mask limits its children,
        // not itself. PaintObject does the same.
        if (collect && own)
            for (auto* graphic : child->GetAll<Graphic>())
                if (graphic->IsEnabled() && graphic->raycastTarget)
                    targets.push_back({own, graphic, clip, childInteractable});
        if (own)
            if (auto* mask = child->Get<Mask>(); mask && mask->clips) childClip = Intersect(clip, own->CanvasBounds());
        LayoutChildren(*child, childRect, childMatrix, childClip, childInteractable, alpha, collect);
    }
}

// Goes backwards to meet the topmost target first. The list dates from the last Layout, and
// handlers may have removed or switched off elements since, hence the checks on each rectangle.
UiRect* UiSystem::HitTest(glm::vec2 point) const {
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        UiRect* rect = it->rect.Get();
        if (!it->interactable || !rect || !rect->GetObject().IsActive()) continue;
        if (InsideClip(it->clip, point) && rect->ContainsCanvasPoint(point)) return rect;
    }
    return nullptr;
}

// True from a press that began on a UI target until that finger ends, wherever it moves meanwhile.
bool UiSystem::IsOverUi(int finger) const { return presses.contains(finger); }

// Climbs from the hit element to the nearest enabled handler and stops after the canvas object.
// With a label in a button in a scroll view, a press finds the button, while a search for a drag
// handler passes it and finds the scroll view.
Component* UiSystem::HandlerFor(UiRect* hit, bool wantsDrag) const {
    for (Object* at = hit ? &hit->GetObject() : nullptr; at; at = at->Parent()) {
        for (auto& component : at->Components()) {
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            if (handler && component->IsEnabled() && (!wantsDrag || handler->WantsDrag())) return component.get();
        }
        if (at->Get<Canvas>()) break;
    }
    return nullptr;
}

// Layout comes first so that fingers are tested against this frame's positions.
void UiSystem::OnFrameStart() {
    Layout();
    Route();
}

void UiSystem::Route() {
    Input& input = app.Get<Input>();
    for (const Finger& finger : input.Fingers()) {
        glm::vec2 at = WindowToCanvas(finger.position);
        lastPointer = at;
        PointerEvent event{finger.id, at, WindowToCanvas(finger.start), {0, 0}, nullptr};
        if (finger.began) {
            UiRect* hit = HitTest(at);
            // A finger that begins off the UI gets no Press, so sliding onto an element later does
            // not press it.
            if (!hit) continue;
            Press press;
            press.start = press.last = at;
            press.pressedRect = hit;
            event.hit = hit;
            press.pressed = HandlerFor(hit, false);
            if (auto* handler = dynamic_cast<PointerHandler*>(press.pressed.Get())) {
                handler->OnPointerDown(event);
                // Such a handler starts dragging without waiting for the threshold, and its press
                // ends in OnEndDrag, not in a click.
                if (handler->WantsDrag() && handler->DragsAtOnce()) {
                    press.dragged = press.pressed;
                    press.dragging = true;
                    handler->OnBeginDrag(event);
                }
            }
            presses[finger.id] = press;
        }
        // A finger that began above carries on here, so a tap that begins and ends within one
        // frame still gets its down, up and click.
        auto found = presses.find(finger.id);
        if (found == presses.end()) continue;
        input.Claim(finger.id);
        Press& press = found->second;
        event.delta = at - press.last;
        event.hit = HitTest(at);
        press.last = at;
        // Measured from the start of the press, so a slow drag counts too. If nothing above wants
        // drags, the press stays as it was and can still end in a click.
        if (!press.dragging && glm::length(at - press.start) > DragThreshold) {
            if (Component* dragger = HandlerFor(press.pressedRect.Get(), true)) {
                press.dragged = dragger;
                press.dragging = true;
                // A drag takes the press from a button inside a scroll view: it will not click.
                if (press.pressed.Get() != dragger)
                    if (auto* pressed = dynamic_cast<PointerHandler*>(press.pressed.Get())) pressed->OnPointerUp(event);
                press.pressed = nullptr;
                dynamic_cast<PointerHandler*>(dragger)->OnBeginDrag(event);
            }
        } else if (press.dragging && event.delta != glm::vec2(0)) {
            // The frame that begins a drag sends OnBeginDrag alone; OnDrag follows in later
            // frames, when the finger has moved.
            if (auto* dragger = dynamic_cast<PointerHandler*>(press.dragged.Get())) dragger->OnDrag(event);
        }
        if (finger.ended) {
            if (press.dragging) {
                if (auto* dragger = dynamic_cast<PointerHandler*>(press.dragged.Get())) {
                    dragger->OnEndDrag(event);
                    // The drop goes to the nearest handler under the finger, unless that is the
                    // dragger itself.
                    if (auto* drop = dynamic_cast<PointerHandler*>(HandlerFor(event.hit, false));
                        drop && drop != dragger)
                        drop->OnDrop(event, *dragger);
                }
            } else if (auto* pressed = dynamic_cast<PointerHandler*>(press.pressed.Get())) {
                pressed->OnPointerUp(event);
                UiRect* rect = press.pressedRect.Get();
                // A click needs the release to fall on the element first pressed. It is looked up
                // again because OnPointerUp may have removed it or switched it off.
                if (rect && rect->GetObject().IsActive() && rect->ContainsCanvasPoint(at) && press.pressed.Get())
                    pressed->OnPointerClick(event);
            }
            presses.erase(found);
        }
    }
    // The wheel has no finger, so it goes to the last finger position seen. The nearest object
    // with a handler that wants drags takes it, and its parents get nothing.
    if (float lines = input.Wheel(); lines != 0)
        for (Object* at = HitTest(lastPointer) ? &HitTest(lastPointer)->GetObject() : nullptr; at; at = at->Parent()) {
            bool handled = false;
            for (auto& component : at->Components())
                if (auto* handler = dynamic_cast<PointerHandler*>(component.get()); handler && handler->WantsDrag()) {
                    handler->OnScroll(lastPointer, lines);
                    handled = true;
                }
            if (handled) break;
        }
}

const UiDrawList& UiSystem::Paint() {
    draws.Clear();
    // Objects may have moved since the frame began, so painting does not rely on the earlier
    // layout.
    Layout();
    for (Canvas* canvas : SortedCanvases()) PaintObject(canvas->GetObject(), 1, draws);
    return draws;
}

void UiSystem::PaintObject(Object& object, float alpha, UiDrawList& list) {
    if (!object.IsActiveSelf()) return;
    // Alpha multiplies down the tree: a group at 0.5 inside another at 0.5 paints at 0.25. At 0
    // the whole subtree is skipped.
    if (auto* group = object.Get<CanvasGroup>(); group && group->IsEnabled()) alpha *= group->alpha;
    if (alpha <= 0) return;
    UiRect* rect = object.Get<UiRect>();
    Input& input = app.Get<Input>();
    UiPaintContext context{CanvasScale(), static_cast<float>(input.WindowSize().y), alpha};
    if (rect)
        for (auto* graphic : object.GetAll<Graphic>())
            if (graphic->IsEnabled()) graphic->Paint(*rect, context, list);
    bool clipped = false;
    if (rect)
        if (auto* mask = object.Get<Mask>(); mask && mask->clips) {
            // The clip is upright even for a rotated mask, as it comes from the bounds.
            Rect bounds = rect->CanvasBounds();
            glm::vec2 topLeft = context.ToWindow({bounds.min.x, bounds.max.y});
            list.PushClip({topLeft.x, topLeft.y, bounds.Size().x * context.scale, bounds.Size().y * context.scale});
            clipped = true;
        }
    for (Object* child : object.Children()) PaintObject(*child, alpha, list);
    // Popped only if pushed here; otherwise an outer mask's clip would be lost for the siblings
    // that follow.
    if (clipped) list.PopClip();
}

}  // namespace md
