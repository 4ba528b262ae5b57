/*
 * Turns marked-up text into placed glyphs. ParseRichText makes one run per character, FitScale can
 * then pick a font scale for the box, and LayoutText places the runs at a given scale. The last
 * two share BreakLines, so with the same box and style the lines FitScale measured are the ones
 * LayoutText draws. Runs are referred to by index throughout, so a line is just a range of them.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cctype>

#include "base/Text.h"

namespace md {
namespace {

/// Scripts written without spaces, where a line may break between any two characters.
bool BreaksAnywhere(char32_t c) {
    // Hangul syllables lie outside these ranges, so Korean text breaks at its spaces.
    return (c >= 0x3040 && c <= 0x30FF) ||  // kana
           (c >= 0x3400 && c <= 0x9FFF) ||  // ideographs
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

/// Marks that close a phrase, which Chinese and Japanese never put at the start of a line.
bool NeverStartsALine(char32_t c) {
    // The loop also visits the literal's terminating zero, which must not count as a mark.
    for (char32_t mark : U"、。，．！？：；）」』】〉》ー")
        if (mark != 0 && c == mark) return true;
    return false;
}

struct Line {
    size_t begin, end;  // runs, end excluded, trailing spaces dropped
    int width;
    bool cutsWord = false;  // a word too long for the line goes on in the next
};

// Fills lines greedily and remembers the last place where a break was allowed, with the width up
// to there. When a character does not fit, the line ends at that place and scanning resumes from
// it, so some runs are measured twice. Empty text still gives one empty line.
std::vector<Line> BreakLines(const std::vector<TextRun>& runs, GlyphSource& font, int scale, float maxWidth,
                             bool wrap) {
    std::vector<Line> lines;
    size_t begin = 0;
    // `begin` may equal the size: text that ends in a newline has one more, empty line after it.
    while (begin <= runs.size()) {
        int width = 0;
        size_t i = begin, lastBreak = begin;
        int widthAtBreak = 0;
        bool broke = false;
        for (; i < runs.size(); i++) {
            char32_t c = runs[i].code;
            if (c == '\n') break;
            int advance = font.Glyph(c).advance * scale;
            // The first character of a line is accepted even if it is wider than the box. Without
            // `i > begin` the line would be empty and the loop would never advance.
            if (wrap && width + advance > maxWidth && i > begin) {
                if (lastBreak > begin) {
                    lines.push_back({begin, lastBreak, widthAtBreak});
                    begin = lastBreak;
                } else {
                    // The flag lets FitScale turn this scale down and try a smaller one.
                    lines.push_back({begin, i, width, true});  // one long word: cut it
                    begin = i;
                }
                while (begin < runs.size() && runs[begin].code == ' ') begin++;
                broke = true;
                break;
            }
            width += advance;
            if (c == ' ') {
                // With advances of 10 and room for 35, "ab cd" breaks here: the c would reach 40,
                // so the line is "ab", 20 wide, and the next starts at c.
                lastBreak = i;
                widthAtBreak = width - advance;
                // The space itself is dropped at a break, so the next line starts after it.
            } else if ((BreaksAnywhere(c) || (i + 1 < runs.size() && BreaksAnywhere(runs[i + 1].code))) &&
                       !(i + 1 < runs.size() && NeverStartsALine(runs[i + 1].code))) {
                // Unlike a space, this character stays on the line, so the break comes after it
                // and the width includes it. One such character on either side is enough, so Latin
                // text may part from a neighbouring ideograph.
                lastBreak = i + 1;
                widthAtBreak = width;
            }
        }
        // The wrapped line is already stored and `begin` moved on.
        if (broke) continue;
        lines.push_back({begin, i, width});
        if (i >= runs.size()) break;
        begin = i + 1;  // past the newline
    }
    return lines;
}

}  // namespace

// On failure it returns false and leaves `colour` untouched. Names must match exactly, in lower
// case; hex digits may be in either case.
bool ParseColour(std::string_view text, glm::vec4& colour) {
    static constexpr std::pair<std::string_view, glm::vec4> Named[] = {
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},         {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},      {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},    {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},
        {"lime", {0, 1, 0, 1}},
    };
    for (auto& [name, value] : Named)
        if (text == name) return colour = value, true;
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    // Alpha stays 1 when only six digits are given.
    float parts[4] = {0, 0, 0, 1};
    // `i` steps over digit pairs and `k` over channels: "#ff8000" gives 255, 128 and 0, so 1,
    // about 0.5 and 0.
    for (size_t i = 1, k = 0; i < text.size(); i += 2, k++) {
        int value = 0;
        for (size_t j = i; j < i + 2; j++) {
            int digit = std::isdigit(static_cast<unsigned char>(text[j])) ? text[j] - '0'
                        : std::isxdigit(static_cast<unsigned char>(text[j]))
                            ? std::tolower(static_cast<unsigned char>(text[j])) - 'a' + 10
                            : -1;
            if (digit < 0) return false;
            value = value * 16 + digit;
        }
        parts[k] = value / 255.0f;
    }
    colour = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

std::vector<TextRun> ParseRichText(std::string_view text, glm::vec4 colour, bool rich) {
    std::vector<TextRun> runs;
    // A stack, so that a closing tag brings back the colour around it. The base colour at the
    // bottom is never popped, which keeps `back()` valid when there are too many closing tags.
    std::vector<glm::vec4> colours{colour};
    // A depth rather than a flag: after two opening tags, one closing tag leaves the text bold.
    int bold = 0;
    std::u32string codes = DecodeUtf8(text);
    for (size_t i = 0; i < codes.size(); i++) {
        if (rich && codes[i] == '<') {
            // A '<' with no '>' after it is ordinary text.
            size_t close = codes.find('>', i);
            if (close != std::u32string::npos) {
                std::string tag = EncodeUtf8(std::u32string_view(codes).substr(i + 1, close - i - 1));
                glm::vec4 tagColour;
                bool known = true;
                if (tag == "b")
                    bold++;
                else if (tag == "/b")
                    bold = std::max(0, bold - 1);
                else if (tag == "/color") {
                    if (colours.size() > 1) colours.pop_back();
                } else if (tag.rfind("color=", 0) == 0) {
                    std::string value = tag.substr(6);
                    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
                        value = value.substr(1, value.size() - 2);
                    // The tag's alpha is multiplied by the base alpha, so text faded to 0.5 stays
                    // faded inside a coloured part. An unreadable colour leaves the tag in the
                    // text.
                    if (ParseColour(value, tagColour))
                        colours.push_back({tagColour.r, tagColour.g, tagColour.b, tagColour.a * colour.a});
                    else
                        known = false;
                } else
                    known = false;
                if (known) {
                    // The loop's own increment then steps past the '>'.
                    i = close;
                    continue;
                }
            }
        }
        // An unknown tag arrives here with only its '<'; the characters after it follow one by
        // one.
        runs.push_back({codes[i], colours.back(), bold > 0});
    }
    return runs;
}

TextLayoutResult LayoutText(const std::vector<TextRun>& runs, GlyphSource& font, int scale, glm::vec2 origin,
                            glm::vec2 boxSize, const TextStyle& style) {
    TextLayoutResult result;
    result.scale = scale;
    std::vector<Line> lines = BreakLines(runs, font, scale, boxSize.x, style.wrap);
    int lineHeight = font.LineHeight() * scale;
    result.lines = static_cast<int>(lines.size());
    result.size.y = lineHeight * result.lines;
    for (const Line& line : lines) result.size.x = std::max(result.size.x, line.width);
    auto offset = [](TextStyle::Align align, float room) {
        return align == TextStyle::Align::Start ? 0.0f : align == TextStyle::Align::Centre ? room / 2 : room;
    };
    // Rounded down to keep glyphs on whole pixels when the origin is whole: 59 spare pixels,
    // centred, give 29. If the text is taller than the box, the room is negative and centred text
    // sticks out at both ends.
    float y = origin.y + std::floor(offset(style.vertical, boxSize.y - result.size.y));
    for (const Line& line : lines) {
        float x = origin.x + std::floor(offset(style.horizontal, boxSize.x - line.width));
        // Glyph offsets are measured from the baseline, not from the top of the line.
        float baseline = y + font.Ascent() * scale;
        for (size_t i = line.begin; i < line.end; i++) {
            GlyphBox box = font.Glyph(runs[i].code);
            // Spaces and glyphs without an image draw nothing, but the pen still advances past
            // them.
            if (runs[i].code != ' ' && box.cell.z > 0)
                result.glyphs.push_back(
                    {box, {x + box.offset.x * scale, baseline + box.offset.y * scale}, runs[i].colour, runs[i].bold});
            x += box.advance * scale;
        }
        y += lineHeight;
    }
    return result;
}

int FitScale(const std::vector<TextRun>& runs, GlyphSource& font, int preferred, glm::vec2 boxSize,
             const TextStyle& style) {
    // Lines are broken afresh at each scale, because smaller glyphs wrap in other places.
    for (int scale = std::max(1, preferred); scale > 1; scale--) {
        auto lines = BreakLines(runs, font, scale, boxSize.x, style.wrap);
        int widest = 0;
        bool cuts = false;
        for (const Line& line : lines) {
            // Needed besides `cuts`: with wrapping off, or a single glyph wider than the box, a
            // line can be too wide without being cut.
            widest = std::max(widest, line.width);
            cuts = cuts || line.cutsWord;
        }
        // A smaller text is better than a word cut in two ("Wiederbeleb" / "ung").
        if (!cuts && widest <= boxSize.x && static_cast<float>(lines.size()) * font.LineHeight() * scale <= boxSize.y)
            return scale;
    }
    // Scale 1 is returned unmeasured, so the text may still overflow the box.
    return 1;
}

}  // namespace md
