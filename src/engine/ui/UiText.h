// Text on a UI element: UTF-8, wrapped in its rectangle, with `<color>` and `<b>` runs, an
// outline, and optionally shrunk to fit. Pixel fonts only scale by whole numbers, so `size`
// (canvas units of line height) is met by the nearest whole scale of the font.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace md {

class UiText : public Graphic {
public:
    static void Describe(Type<UiText>& type);

    std::string text;
    float size = 14;  // canvas units of line height wanted
    TextStyle::Align align = TextStyle::Align::Start;
    TextStyle::Align verticalAlign = TextStyle::Align::Centre;
    bool wrap = true;
    bool rich = true;
    bool shrinkToFit = false;
    glm::vec4 outline{0.09f, 0.07f, 0.15f, 1};  // alpha 0: none
    bool hidden = false;                        // draws dots in place of the characters (passwords)

    void Paint(const UiRect& rect, const UiPaintContext& context, UiDrawList& draws) override;
    /// The laid-out size in canvas units for the rectangle's width, at the scale it would use.
    glm::vec2 PreferredSize(float width, float canvasScale);

private:
    int ScaleFor(float canvasScale, GlyphSource& font) const;
};

}  // namespace md
