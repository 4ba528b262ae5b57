/*
 * Turns a string into glyph quads in window pixels, and measures a string for layout. Both paths
 * take the font from UiSystem, split the text into coloured runs, pick a whole-number scale and
 * hand the runs to LayoutText. Painting then emits one quad per placed glyph, or two for a bold
 * one. Without a font, painting draws nothing and measuring gives zero.
 */
#include "engine/ui/UiText.h"

#include "base/Text.h"

#include <cmath>

#include "engine/scene/App.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace md {

template <>
struct EnumNames<TextStyle::Align> {
    static constexpr std::pair<TextStyle::Align, std::string_view> names[] = {
        {TextStyle::Align::Start, "Start"}, {TextStyle::Align::Centre, "Centre"}, {TextStyle::Align::End, "End"}};
};

void UiText::Describe(Type<UiText>& type) {
    type.Extends<Graphic>()
        .Field("text", &UiText::text)
        .Field("size", &UiText::size)
        .Field("align", &UiText::align)
        .Field("verticalAlign", &UiText::verticalAlign)
        .Field("wrap", &UiText::wrap)
        .Field("rich", &UiText::rich)
        .Field("shrinkToFit", &UiText::shrinkToFit)
        .Field("outline", &UiText::outline)
        .Field("hidden", &UiText::hidden);
}
MD_COMPONENT(UiText);

// Rounds to the nearest whole scale, but never below 1, so tiny text still shows. With size 14, a
// canvas scale of 2 and a font line of 10, 28 / 10 = 2.8 gives scale 3.
int UiText::ScaleFor(float canvasScale, GlyphSource& font) const {
    return std::max(1, static_cast<int>(std::lround(size * canvasScale / font.LineHeight())));
}

void UiText::Paint(const UiRect& rect, const UiPaintContext& context, UiDrawList& draws) {
    GlyphSource* font = GetApp().Get<UiSystem>().GetFont();
    if (!font || text.empty()) return;
    glm::vec4 tint = colour;
    tint.a *= context.alpha;
    // The mask has one asterisk per decoded character, not per byte. Tag parsing is off for hidden
    // text, so typed tags are masked like other characters.
    std::string shown = hidden ? std::string(DecodeUtf8(text).size(), '*') : text;
    std::vector<TextRun> runs = ParseRichText(shown, tint, rich && !hidden);
    TextStyle style{align, verticalAlign, wrap, rich, tint};

    // Text is laid out axis-aligned in window pixels from the rectangle's bounds: UI text
    // is never turned, and snapping to whole pixels keeps the pixel font crisp.
    Rect bounds = rect.CanvasBounds();
    // Canvas y grows upward and window y downward, so the top edge is max.y here.
    glm::vec2 topLeft = glm::floor(context.ToWindow({bounds.min.x, bounds.max.y}));
    glm::vec2 box = bounds.Size() * context.scale;
    int scale = ScaleFor(context.scale, *font);
    if (shrinkToFit) scale = FitScale(runs, *font, scale, box, style);
    TextLayoutResult layout = LayoutText(runs, *font, scale, topLeft, box, style);
    glm::vec4 edge = outline;
    edge.a *= context.alpha;
    for (const PlacedGlyph& glyph : layout.glyphs) {
        glm::vec2 at = glyph.topLeft;
        glm::vec2 extent = glm::vec2(glyph.box.cell.z, glyph.box.cell.w) * float(scale);
        std::array<glm::vec2, 4> corners{glm::vec2{at.x, at.y + extent.y}, at + extent,
                                         glm::vec2{at.x + extent.x, at.y}, at};
        draws.Quad(UiTexture::Glyphs, corners, glm::vec4(glyph.box.cell), glyph.colour, edge);
        if (glyph.bold) {
            // The face is bold already; a bolder run is struck twice, a font pixel apart.
            for (auto& corner : corners) corner.x += scale;
            draws.Quad(UiTexture::Glyphs, corners, glm::vec4(glyph.box.cell), glyph.colour, edge);
        }
    }
}

glm::vec2 UiText::PreferredSize(float width, float canvasScale) {
    GlyphSource* font = GetApp().Get<UiSystem>().GetFont();
    if (!font) return {0, 0};
    std::vector<TextRun> runs = ParseRichText(text, colour, rich);
    TextStyle style{align, verticalAlign, wrap, rich, colour};
    int scale = ScaleFor(canvasScale, *font);
    // The height of 1e6 pixels is practically unbounded, so only the width limits the layout.
    // Dividing by canvasScale, which must not be zero, returns to canvas units.
    TextLayoutResult layout = LayoutText(runs, *font, scale, {0, 0}, {width * canvasScale, 1e6f}, style);
    return glm::vec2(layout.size) / canvasScale;
}

}  // namespace md
