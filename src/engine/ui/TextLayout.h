// Lays out UI text: `<color=#rrggbb>` / `<color=name>` and `<b>` runs, line breaks at spaces
// (and between any two Chinese or Japanese characters, which have none), alignment, and the
// largest whole font scale that fits when shrinking is asked for. Works in window pixels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace md {

/// One glyph as the font's cache holds it, in font pixels at scale 1.
struct GlyphBox {
    glm::ivec4 cell{0};    // in the glyph texture: x, y, width, height
    glm::ivec2 offset{0};  // of the cell's top-left from the pen on the baseline, y down
    int advance = 0;
};

/// What layout needs of a font; the renderer's font provides it.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    virtual int LineHeight() const = 0;
    virtual int Ascent() const = 0;
    virtual GlyphBox Glyph(char32_t code) = 0;
};

struct TextStyle {
    enum class Align { Start, Centre, End };
    Align horizontal = Align::Start;
    Align vertical = Align::Start;  // Start is the top
    bool wrap = true;
    bool rich = true;
    glm::vec4 colour{1, 1, 1, 1};
};

struct PlacedGlyph {
    GlyphBox box;
    glm::vec2 topLeft;  // window pixels of the cell's top-left
    glm::vec4 colour;
    bool bold = false;
};

struct TextRun {
    char32_t code;
    glm::vec4 colour;
    bool bold;
};

/// The text split into characters with their colour and weight; unknown tags stay as text.
std::vector<TextRun> ParseRichText(std::string_view text, glm::vec4 colour, bool rich);
/// A named or #rrggbb(aa) colour of a `<color=...>` tag.
bool ParseColour(std::string_view text, glm::vec4& colour);

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    glm::ivec2 size{0};  // of all lines, window pixels
    int scale = 1;
    int lines = 0;
};

/// Places the runs in a box of `boxSize` window pixels whose top-left is `origin`.
TextLayoutResult LayoutText(const std::vector<TextRun>& runs, GlyphSource& font, int scale, glm::vec2 origin,
                            glm::vec2 boxSize, const TextStyle& style);
/// The largest scale from `preferred` down to 1 at which the text fits the box; 1 if none.
int FitScale(const std::vector<TextRun>& runs, GlyphSource& font, int preferred, glm::vec2 boxSize,
             const TextStyle& style);

}  // namespace md
