/*
 * Measures the text at a whole-number scale, centres it on the object's position in window
 * coordinates and has the font draw it.
 */
#include "engine/render/WorldText.h"

#include "engine/scene/Object.h"

namespace md {

void WorldText::Describe(Type<WorldText>& type) {
    type.Extends<Drawable>()
        .Field("text", &WorldText::text)
        .Field("outline", &WorldText::outline)
        .Field("scale", &WorldText::scale);
}
MD_COMPONENT(WorldText);

void WorldText::Collect(DrawList& list, Renderer& renderer) {
    Font* font = renderer.GetFont();
    if (!font || text.empty()) return;
    int pixels = scale > 0 ? scale : FrameRenderer::ScaleFor(renderer.WindowSize());
    glm::vec2 size = glm::vec2(font->Measure(text) * pixels);
    // Rounding lands the text on whole pixels: centre 100.2 less half of 25 is 87.7, which becomes
    // 88.
    glm::vec2 at = glm::round(renderer.WorldToWindow(GetObject().Position()) - size * 0.5f);
    font->Draw(list, text, at, pixels, colour, outline);
}

}  // namespace md
