// Something the UI draws: an image or a text. Graphics are also what touches hit, unless
// `raycastTarget` is off.
#pragma once

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Type.h"

namespace md {

class UiDrawList;
class UiRect;

/// What a graphic needs while it paints: where the canvas sits in the window.
struct UiPaintContext {
    float scale = 1;         // window pixels per canvas unit
    float windowHeight = 0;  // to turn canvas y (up) into window y (down)
    float alpha = 1;         // the product of the enclosing canvas groups
    glm::vec2 ToWindow(glm::vec2 canvas) const { return {canvas.x * scale, windowHeight - canvas.y * scale}; }
};

class Graphic : public Component {
public:
    static void Describe(Type<Graphic>& type);

    glm::vec4 colour{1, 1, 1, 1};
    bool raycastTarget = true;

    virtual void Paint(const UiRect& rect, const UiPaintContext& context, UiDrawList& draws) = 0;
};

}  // namespace md
