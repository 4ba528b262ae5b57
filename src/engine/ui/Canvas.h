// The root of a UI tree. The canvas is 450 units high and as wide as the window's aspect gives
// (800 at 16:9), scaled by the window's height, so children anchored to its edges fit 4:3 and
// 21:9 alike. Canvases draw after the world, lowest `order` first. A live canvas enlists with
// the UI, so that the UI finds its canvases without searching the scene every frame.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Type.h"

namespace md {

class Canvas : public Component {
public:
    static constexpr float ReferenceHeight = 450;
    static constexpr float ReferenceWidth = 800;

    static void Describe(Type<Canvas>& type);

    int order = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// Window pixels per canvas unit, and the canvas's size, for a window of that size.
    static float ScaleFor(glm::ivec2 window) { return window.y > 0 ? window.y / ReferenceHeight : 1; }
    static glm::vec2 SizeFor(glm::ivec2 window) { return {window.x / ScaleFor(window), ReferenceHeight}; }
};

/// Fades a subtree and can make it ignore touches, as a group.
class CanvasGroup : public Component {
public:
    static void Describe(Type<CanvasGroup>& type);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace md
