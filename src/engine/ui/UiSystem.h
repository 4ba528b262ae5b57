// Runs the UI: lays out every canvas, routes fingers to the element under them (press, click,
// drag, drop, scroll), presses on-screen controls from their keys, and paints the canvases into
// a list that the renderer draws over the world. Works without a window: layout and touches
// then use a notional 1280×720 window, so a tool can play through the screens.
#pragma once

#include <map>
#include <vector>

#include "engine/scene/App.h"
#include "engine/scene/Signal.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiRect.h"

namespace md {

class Atlas;
class Canvas;
class DrawList;
class GlyphSource;
class Graphic;
class Renderer;

class UiSystem : public Service {
public:
    /// Movement in canvas units after which a press becomes a drag.
    static constexpr float DragThreshold = 8;

    explicit UiSystem(App& app);

    /// The renderer's atlas and font unless a test set others.
    void SetAtlas(const Atlas* value) { atlas = value; }
    const Atlas* GetAtlas() const;
    void SetFont(GlyphSource* value) { font = value; }
    GlyphSource* GetFont() const;

    /// Window pixels per canvas unit and the canvas size, for the current window.
    float CanvasScale() const;
    glm::vec2 CanvasSize() const;
    glm::vec2 WindowToCanvas(glm::vec2 window) const;
    glm::vec2 CanvasToWindow(glm::vec2 canvas) const;

    /// Lays out every active canvas. Runs before touches are routed and before painting; call
    /// it after changing layout fields to read the results in the same frame.
    void Layout();
    /// The topmost element that touches hit at a canvas point, or null.
    UiRect* HitTest(glm::vec2 canvasPoint) const;
    /// Whether a finger is on an element this frame (the world ignores such fingers).
    bool IsOverUi(int finger) const;

    /// Lays out and paints the canvases; the renderer draws the list after the world.
    const UiDrawList& Paint();

    void OnFrameStart() override;
    ~UiSystem() override;

    /// A canvas that went live, and one that is no longer; canvases call these themselves.
    void Enlist(Canvas& canvas);
    void Leave(Canvas& canvas);

private:
    /// Hands the painted canvases to the renderer's screen pass.
    void DrawInto(DrawList& list);
    /// Held by reference: a caller between two frames may hit-test after the element is gone.
    struct Target {
        Ref<UiRect> rect;
        Ref<Graphic> graphic;
        glm::vec4 clip;  // canvas bounds of the enclosing masks; z < 0: none
        bool interactable;
    };
    /// What one finger is doing to the UI; references, since the element may go meanwhile.
    struct Press {
        Ref<Component> pressed;
        Ref<Component> dragged;
        Ref<UiRect> pressedRect;
        bool dragging = false;
        glm::vec2 start{0, 0}, last{0, 0};
    };
    void LayoutChildren(Object& object, const Rect& rect, const glm::mat3& matrix, glm::vec4 clip, bool interactable,
                        float alpha, bool collect);
    void PaintObject(Object& object, float alpha, UiDrawList& draws);
    void Route();
    void PressKeys();
    /// The nearest component at or above the hit element that handles pointers (and drags).
    Component* HandlerFor(UiRect* hit, bool wantsDrag) const;
    /// The live canvases by order, and in the hierarchy's order where orders are equal.
    std::vector<Canvas*> SortedCanvases() const;

    App& app;
    Renderer& renderer;
    const Atlas* atlas = nullptr;
    mutable GlyphSource* font = nullptr;
    mutable std::unique_ptr<GlyphSource> rendererFont;
    Connection screenPass;
    std::vector<Ref<Canvas>> canvases;  // the live ones, in the order they went live
    std::vector<Target> targets;        // in drawing order
    std::map<int, Press> presses;
    UiDrawList draws;
    glm::vec2 lastPointer{0, 0};
};

}  // namespace md
