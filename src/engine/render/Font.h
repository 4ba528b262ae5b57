// Text: DejaVu Sans Bold at 12 px rendered without antialiasing, with Unifont at 16 px for
// what it lacks (and for Vietnamese, where it is used first). Glyphs are rendered once into a
// cache picture that keeps, beside each glyph, the glyph grown by a pixel: the outline. Sizes
// are in pixels at scale 1; the UI multiplies by a whole number.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/Text.h"
#include "engine/render/DrawList.h"
#include "engine/render/Gl.h"
#include "engine/render/Image.h"

namespace md {

class Font {
public:
    static constexpr int CacheSize = 512;
    static constexpr int PrimaryPixels = 12;
    static constexpr int FallbackPixels = 16;

    /// Opens the two faces from the system's fonts; null with the reason in `error`.
    static std::unique_ptr<Font> Open(std::string& error);
    ~Font();

    /// Unifont first, for a language that DejaVu's shapes do not suit.
    void SetFallbackFirst(bool value);
    bool HasGlyph(char32_t code) const;

    int LineHeight() const { return lineHeight; }
    int Ascent() const { return ascent; }
    int Advance(char32_t code);
    /// Width of the widest line and the height of all lines, in pixels at scale 1.
    glm::ivec2 Measure(std::string_view utf8);

    /// Adds the text to the screen list with its top-left at `topLeft` (window pixels), each
    /// font pixel `scale` window pixels; an outline of alpha 0 draws none.
    void Draw(DrawList& list, std::string_view utf8, glm::vec2 topLeft, int scale, glm::vec4 colour,
              glm::vec4 outline = {0, 0, 0, 0});

    /// A glyph's cell in the cache texture, the offset of the cell from the pen at the line's
    /// top (y down) and its advance, for layouts that place glyphs themselves.
    void GlyphCell(char32_t code, glm::ivec4& cell, glm::ivec2& offset, int& advance);

    /// The glyph cache as a texture, brought up to date; needs a current GL context.
    const GlTexture& Texture();
    const Image& CachePicture() const { return cache; }

    struct Glyph {
        glm::ivec4 cell{0};    // in the cache, with its one-pixel border
        glm::ivec2 offset{0};  // of the cell's top-left from the pen at the line's top, y down
        int advance = 0;
    };
    /// A glyph's place in the cache, rendering it on first use (for layouts of their own).
    const Glyph& GlyphOf(char32_t code) { return GetGlyph(code); }

private:
    struct Faces;
    Font() = default;
    const Glyph& GetGlyph(char32_t code);
    Glyph Render(char32_t code);

    std::unique_ptr<Faces> faces;
    bool fallbackFirst = false;
    int lineHeight = 14, ascent = 11;
    std::unordered_map<char32_t, Glyph> glyphs;
    Image cache;
    glm::ivec2 shelf{1, 1};
    int shelfHeight = 0;
    std::optional<GlTexture> texture;
    bool dirty = true;
};

}  // namespace md
