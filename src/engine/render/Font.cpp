/*
 * Picks a face for each character, rasterises the glyph once into a shelf-packed picture, and lays
 * text out from the stored cells. Measure, Draw and GlyphCell all go through GetGlyph, which calls
 * Render on the first use of a code. Render marks the picture dirty, and Texture uploads it when
 * next asked. Texture must therefore be called after the text of a frame is laid out, or its new
 * glyphs will be missing from the GPU copy.
 */
#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstring>

#include "base/Log.h"

namespace md {
namespace {

const std::array<const char*, 1> PrimaryPaths = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
const std::array<const char*, 4> FallbackPaths = {
    "/usr/share/fonts/opentype/unifont/unifont.otf", "/usr/share/fonts/truetype/unifont/unifont.ttf",
    "/usr/share/fonts/X11/misc/unifont.pcf.gz", "/usr/share/fonts/truetype/unifont/unifont_sample.ttf"};

template <size_t N>
FT_Face OpenFace(FT_Library library, const std::array<const char*, N>& paths, int pixels) {
    for (const char* path : paths) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, path, 0, &face) != 0) continue;
        // A bitmap font may not offer the requested size; then its first fixed size is taken
        // instead.
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0 && face->num_fixed_sizes > 0)
            FT_Select_Size(face, 0);
        return face;
    }
    return nullptr;
}

}  // namespace

// Owns the FreeType handles. The faces go before the library, because FT_Done_FreeType also
// destroys the faces still open and would leave these pointers dangling. The null tests let a
// half-finished Open clean up.
struct Font::Faces {
    FT_Library library = nullptr;
    FT_Face primary = nullptr;
    FT_Face fallback = nullptr;
    ~Faces() {
        if (primary) FT_Done_Face(primary);
        if (fallback) FT_Done_Face(fallback);
        if (library) FT_Done_FreeType(library);
    }
};

// Only a missing primary face is an error; without the fallback the font still works with fewer
// letters.
std::unique_ptr<Font> Font::Open(std::string& error) {
    std::unique_ptr<Font> font(new Font());
    font->faces = std::make_unique<Faces>();
    Faces& faces = *font->faces;
    if (FT_Init_FreeType(&faces.library) != 0) {
        error = "FreeType did not start";
        return nullptr;
    }
    faces.primary = OpenFace(faces.library, PrimaryPaths, PrimaryPixels);
    faces.fallback = OpenFace(faces.library, FallbackPaths, FallbackPixels);
    if (!faces.primary) {
        error = fmt::format("no font at {} (package fonts-dejavu-core)", PrimaryPaths[0]);
        return nullptr;
    }
    if (!faces.fallback) Log::Warn("no Unifont found (package fonts-unifont): some letters will show as boxes");
    font->cache.size = {CacheSize, CacheSize};
    font->cache.pixels.assign(static_cast<size_t>(CacheSize) * CacheSize * 4, 0);
    // Comes after both faces are open, because it reads their metrics to set the ascent and line
    // height.
    font->SetFallbackFirst(false);
    return font;
}

// Defined here because Faces is incomplete in the header, and unique_ptr needs the full type to
// delete it.
Font::~Font() = default;

void Font::SetFallbackFirst(bool value) {
    // The request has no effect when no fallback face was found, so the code below may use the
    // fallback without another test.
    fallbackFirst = value && faces->fallback;
    FT_Face face = fallbackFirst ? faces->fallback : faces->primary;
    // FreeType metrics count in 1/64 pixel; the shift gives whole pixels, so 800 becomes 12.
    ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    lineHeight = static_cast<int>(face->size->metrics.height >> 6);
    if (faces->fallback && !fallbackFirst) {
        // Keep lines as tall as a fallback glyph, which a line may well contain.
        lineHeight = std::max(lineHeight, static_cast<int>(faces->fallback->size->metrics.height >> 6) - 1);
    }
}

bool Font::HasGlyph(char32_t code) const {
    return FT_Get_Char_Index(faces->primary, code) != 0 ||
           (faces->fallback && FT_Get_Char_Index(faces->fallback, code) != 0);
}

Font::Glyph Font::Render(char32_t code) {
    FT_Face first = fallbackFirst ? faces->fallback : faces->primary;
    FT_Face second = fallbackFirst ? faces->primary : faces->fallback;
    FT_Face face = first;
    FT_UInt index = FT_Get_Char_Index(first, code);
    // Index 0 means the face lacks the character. If the second face lacks it too, index 0 of the
    // first face is drawn: its missing-glyph shape.
    if (index == 0 && second) {
        FT_UInt other = FT_Get_Char_Index(second, code);
        if (other != 0) {
            index = other;
            face = second;
        }
    }
    Glyph glyph;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return glyph;
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.advance = static_cast<int>(slot->advance.x >> 6);
    int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
    int cellWidth = width + 2, cellHeight = height + 2;
    // Starts a new shelf below the tallest cell of this one when the row is full. The comma keeps
    // both assignments under the condition, and the old height is used before it is reset.
    if (shelf.x + cellWidth + 1 > CacheSize) shelf = {1, shelf.y + shelfHeight + 1}, shelfHeight = 0;
    // A blank such as a space, or a glyph that no longer fits, returns with an empty cell but its
    // real advance, so the text keeps its spacing.
    if (shelf.y + cellHeight + 1 > CacheSize || width == 0 || height == 0) {
        if (width && height) Log::Warn("the glyph cache is full");
        return glyph;
    }
    glyph.cell = {shelf.x, shelf.y, cellWidth, cellHeight};
    // The cell starts one pixel left of and above the bitmap because of its border. With an ascent
    // of 11 and a bitmap top of 9, the glyph begins at row 2 and the cell at row 1.
    glyph.offset = {slot->bitmap_left - 1, ascent - slot->bitmap_top - 1};
    // A fallback glyph sits on the same baseline as the primary face's.
    auto filled = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        // Mono bitmaps hold eight pixels a byte, highest bit first: x = 10 is bit 5 of byte 1.
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return ((row[x >> 3] >> (7 - (x & 7))) & 1) != 0;
        return row[x] >= 128;
    };
    for (int y = 0; y < cellHeight; ++y)
        for (int x = 0; x < cellWidth; ++x) {
            int gx = x - 1, gy = y - 1;
            bool fill = filled(gx, gy);
            bool edge = fill;
            // A pixel belongs to the outline channel if it or one of its eight neighbours is
            // filled. Neighbours outside the bitmap count as empty.
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx) edge = filled(gx + dx, gy + dy);
            uint8_t* pixel = cache.At(shelf.x + x, shelf.y + y);
            pixel[0] = fill ? 255 : 0;
            pixel[1] = edge ? 255 : 0;
            pixel[2] = 0;
            pixel[3] = 255;
        }
    shelf.x += cellWidth + 1;
    shelfHeight = std::max(shelfHeight, cellHeight);
    dirty = true;
    return glyph;
}

// Failed and blank glyphs are stored as well, so each code is rendered once. The reference
// survives later insertions, since unordered_map does not move its elements.
const Font::Glyph& Font::GetGlyph(char32_t code) {
    auto found = glyphs.find(code);
    if (found != glyphs.end()) return found->second;
    return glyphs.emplace(code, Render(code)).first->second;
}

int Font::Advance(char32_t code) { return GetGlyph(code).advance; }

glm::ivec2 Font::Measure(std::string_view utf8) {
    // Empty text still counts as one line. With advances of 7 and a line height of 14, "ab\nc"
    // measures 14 by 28.
    int widest = 0, width = 0, lines = 1;
    for (char32_t code : DecodeUtf8(utf8)) {
        if (code == U'\n') {
            widest = std::max(widest, width);
            width = 0;
            ++lines;
            continue;
        }
        width += Advance(code);
    }
    return {std::max(widest, width), lines * lineHeight};
}

void Font::Draw(DrawList& list, std::string_view utf8, glm::vec2 topLeft, int scale, glm::vec4 colour,
                glm::vec4 outline) {
    glm::vec2 pen = topLeft;
    auto s = static_cast<float>(scale);
    for (char32_t code : DecodeUtf8(utf8)) {
        if (code == U'\n') {
            pen = {topLeft.x, pen.y + static_cast<float>(lineHeight) * s};
            continue;
        }
        const Glyph& glyph = GetGlyph(code);
        if (glyph.cell.z > 0) {
            glm::vec2 at = pen + glm::vec2(glyph.offset) * s;
            list.ScreenQuad({at.x, at.y, glyph.cell.z * s, glyph.cell.w * s}, glm::vec4(glyph.cell), colour, true,
                            outline);
        }
        pen.x += static_cast<float>(glyph.advance) * s;
    }
}

void Font::GlyphCell(char32_t code, glm::ivec4& cell, glm::ivec2& offset, int& advance) {
    const Glyph& glyph = GetGlyph(code);
    cell = glyph.cell;
    offset = glyph.offset;
    advance = glyph.advance;
}

const GlTexture& Font::Texture() {
    // The texture is made on first use, so the font itself can be opened and can measure text
    // without GL.
    if (!texture) {
        texture.emplace(cache.size, cache.pixels.data(), false);
        dirty = false;
    } else if (dirty) {
        texture->Upload({0, 0}, cache.size, cache.pixels.data());
        dirty = false;
    }
    return *texture;
}

}  // namespace md
