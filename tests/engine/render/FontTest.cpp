/*
 * Covers text from bytes to pixels: decoding UTF-8, measuring lines, choosing between the two
 * fonts, and drawing with an outline. The measuring tests need only a Font, while the drawing test
 * also uses the render fixture to read back a frame.
 */
#include "engine/render/Font.h"

#include "RenderFixture.h"

namespace md::testing {
namespace {

// May return null: a fatal assertion cannot be used in a function that returns a value, so callers
// assert the result before using it.
std::unique_ptr<Font> OpenFont() {
    std::string error;
    auto font = Font::Open(error);
    EXPECT_TRUE(font) << error;
    return font;
}

TEST(Utf8, DecodesEveryLengthAndReplacesWhatIsMalformed) {
    // One character each of one, two, three and four bytes; C3 A9, for instance, gives 0xE9.
    EXPECT_EQ(DecodeUtf8("A\xC3\xA9\xE2\x88\x9E\xF0\x9F\x98\x80"), (std::u32string{U'A', 0xE9, 0x221E, 0x1F600}));
    EXPECT_EQ(DecodeUtf8("\xC3"), std::u32string{0xFFFD});                                   // cut short
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));                     // over-long slash
    // Each bad byte gets its own replacement character, and decoding picks up again at the z.
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80z"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD, U'z'}));  // a surrogate
}

TEST(Font, MeasuresLinesByTheirAdvances) {
    auto font = OpenFont();
    ASSERT_TRUE(font);
    int hi = font->Advance(U'H') + font->Advance(U'i');
    EXPECT_GT(hi, 8);
    EXPECT_EQ(font->Measure("Hi"), glm::ivec2(hi, font->LineHeight()));
    // A line break adds a full line height, and the width is that of the widest line, here "Hi".
    EXPECT_EQ(font->Measure("Hi\nH").y, 2 * font->LineHeight());
    EXPECT_EQ(font->Measure("Hi\nH").x, hi);
    EXPECT_EQ(font->Measure("").x, 0);
}

TEST(Font, FallsBackToUnifontForWhatDejaVuLacks) {
    auto font = OpenFont();
    ASSERT_TRUE(font);
    for (char32_t code : {U'ệ', U'∞', U'➔', U'Ж', U'ñ'}) EXPECT_TRUE(font->HasGlyph(code)) << static_cast<int>(code);
    // Unifont's glyphs are 8 or 16 pixels wide.
    font->SetFallbackFirst(true);
    // Once Unifont comes first, the measurements change too, so text measured before the switch
    // has to be measured again.
    EXPECT_EQ(font->Advance(U'V'), 8);
    EXPECT_EQ(font->LineHeight(), 16);
}

TEST_F(RenderTest, TextRendersItsGlyphsWithAnOutline) {
    auto font = OpenFont();
    ASSERT_TRUE(font);
    font->Draw(list, "Hi ∞ Việt", {20, 20}, 2, {1, 1, 0, 1}, {0, 0, 0, 1});
    Image frame = Frame(&font->Texture());
    Keep(frame, "text.png");
    // Measure works at scale 1, and the text is drawn at scale 2.
    glm::ivec2 size = font->Measure("Hi ∞ Việt") * 2;
    int yellow = 0, black = 0, rightOfText = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 400; ++x) {
            Rgba p = PixelAt(frame, x, y);
            bool isYellow = p.r > 200 && p.g > 200 && p.b < 50;
            yellow += isYellow;
            // Compared exactly with 0, because the background (10, 9, 18) is nearly black and
            // would be counted under a looser test.
            black += p.r == 0 && p.g == 0 && p.b == 0;
            // Leaves two window pixels of slack, one font pixel at this scale, beyond the measured
            // width.
            rightOfText += isYellow && x > 20 + size.x + 2;
        }
    EXPECT_GT(yellow, 300);
    EXPECT_GT(black, 300);  // the outline, darker than the background
    EXPECT_EQ(rightOfText, 0);
    // Mono rendering: only the two colours and the background, nothing in between.
    for (int y = 20; y < 20 + size.y; ++y)
        for (int x = 20; x < 20 + size.x; ++x) {
            Rgba p = PixelAt(frame, x, y);
            bool known = (p.r > 250 && p.g > 250 && p.b == 0) || (p.r == 0 && p.g == 0 && p.b == 0) ||
                         (p.r == 10 && p.g == 9 && p.b == 18);
            ASSERT_TRUE(known) << x << "," << y << ": " << p.r << " " << p.g << " " << p.b;
        }
}

}  // namespace
}  // namespace md::testing
