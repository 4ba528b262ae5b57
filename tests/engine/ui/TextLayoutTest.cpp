#include <gtest/gtest.h>

#include "engine/ui/TextLayout.h"

namespace md {
namespace {

/// Every glyph 6 pixels wide, lines 10 high.
class EvenFont : public GlyphSource {
public:
    int LineHeight() const override { return 10; }
    int Ascent() const override { return 8; }
    GlyphBox Glyph(char32_t) override { return {{0, 0, 6, 10}, {0, -8}, 6}; }
};

// Shrinking to fit picks the largest scale whose lines break only between words (or between
// Chinese and Japanese characters), not one at which a word is cut in two.
TEST(TextLayout, ShrinkingToFitNeverCutsAWord) {
    EvenFont font;
    struct Case {
        const char* text;
        glm::vec2 box;
        int scale;
    };
    for (Case c : {Case{"Wiederbelebung", {120, 40}, 1},  // at 2 it would fit only as "Wiederbele" / "bung"
                   Case{"Give up", {60, 40}, 2},          // two words, one a line
                   Case{"Revive", {90, 40}, 2}, Case{"復活する", {30, 40}, 2}}) {  // between any two characters
        std::vector<TextRun> runs = ParseRichText(c.text, {1, 1, 1, 1}, false);
        EXPECT_EQ(FitScale(runs, font, 3, c.box, TextStyle{}), c.scale) << c.text;
    }
}

// Chinese and Japanese break between any two characters, but never before a closing mark.
TEST(TextLayout, AClosingMarkStaysOnTheLineOfTheCharacterBeforeIt) {
    EvenFont font;
    TextStyle style;
    // Four characters to a line: the break would fall before "、", so it falls one earlier.
    std::vector<TextRun> runs = ParseRichText("あいうえ、お", {1, 1, 1, 1}, false);
    TextLayoutResult layout = LayoutText(runs, font, 1, {0, 0}, {24, 100}, style);
    ASSERT_EQ(layout.lines, 2);
    std::vector<float> rows;
    for (const PlacedGlyph& glyph : layout.glyphs) rows.push_back(glyph.topLeft.y);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[2], rows[0]) << "three on the first line";
    EXPECT_GT(rows[3], rows[2]) << "the fourth goes down with the mark after it";
    EXPECT_EQ(rows[4], rows[3]);
}

}  // namespace
}  // namespace md
