// Rich text as the UI lays it out: any text a translation, a name or a message may hold, split
// into runs by its tags and placed in a box, wrapped and shrunk to fit.
#include <cstddef>
#include <cstdint>

#include "engine/ui/TextLayout.h"
#include "fuzz/FuzzSupport.h"

namespace {

/// Glyphs of a fixed-pitch font, wide for the characters above Latin, none for controls.
class FixedGlyphs final : public md::GlyphSource {
public:
    int LineHeight() const override { return 12; }
    int Ascent() const override { return 10; }
    md::GlyphBox Glyph(char32_t code) override {
        if (code < 0x20) return {};
        int width = code > 0x2e80 ? 10 : 6;
        return {{0, 0, width, 10}, {0, -10}, width + 1};
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace md;
    if (size < 1) return 0;
    // The first byte picks the style: rich or plain, wrapping, alignment and the box's width.
    uint8_t style = data[0];
    std::string_view text = fuzz::Text(data + 1, size - 1);
    TextStyle textStyle;
    textStyle.rich = style & 1;
    textStyle.wrap = style & 2;
    textStyle.horizontal = static_cast<TextStyle::Align>((style >> 2) % 3);
    textStyle.vertical = static_cast<TextStyle::Align>((style >> 4) % 3);
    glm::vec2 box{static_cast<float>(style >> 6) * 80.0f, 60.0f};

    std::vector<TextRun> runs = ParseRichText(text, {1, 1, 1, 1}, textStyle.rich);
    fuzz::Require(runs.size() <= text.size(), "more characters than bytes");
    for (const TextRun& run : runs)
        for (int i = 0; i < 4; i++)
            fuzz::Require(run.colour[i] >= 0 && run.colour[i] <= 1, "a colour channel outside 0..1");
    FixedGlyphs font;
    int scale = FitScale(runs, font, 4, box, textStyle);
    fuzz::Require(scale >= 1 && scale <= 4, "a scale outside 1..preferred");
    TextLayoutResult laid = LayoutText(runs, font, scale, {0, 0}, box, textStyle);
    fuzz::Require(laid.glyphs.size() <= runs.size(), "more glyphs than characters");
    glm::vec4 colour;
    ParseColour(text, colour);
    return 0;
}
