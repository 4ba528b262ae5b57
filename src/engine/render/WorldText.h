// Text that stands in the world but is drawn at the window's resolution: the numbers over
// heads. Centred on the object's position, outlined.
#pragma once

#include <string>

#include "engine/render/Renderer.h"

namespace md {

class WorldText final : public Drawable {
public:
    WorldText() { light = LightMode::Unlit; }
    static void Describe(Type<WorldText>& type);
    void Collect(DrawList& list, Renderer& renderer) override;

    std::string text;
    glm::vec4 outline{0.05f, 0.04f, 0.08f, 1};
    int scale = 0;  // font pixels to window pixels; 0: the world's own scale
};

}  // namespace md
