/*
 * Checks the translations of a project against their English texts and returns one readable line
 * per problem. CheckContent loads the project and a font and hands both to Faults, which walks
 * grids, records and languages in turn. For each cell it tests presence first, then placeholders,
 * then glyphs, and a missing cell ends the tests for that language. The set of reported characters
 * spans the whole walk, so a character without a glyph is named once, at the first place it turns
 * up.
 */
#include "game/devtools/TextCheck.h"

#include <map>
#include <regex>
#include <set>

#include <fmt/format.h>

#include "base/Text.h"
#include "engine/render/Font.h"
#include "game/foundation/text/CorvixLocal.h"

namespace md {

namespace {

using Corvix::Project;

constexpr std::string_view English = "enUS";

/// What the game reads in a text rather than shows: format slots and printf conversions.
std::multiset<std::string> Placeholders(const std::string& text) {
    // The space flag of printf is left out on purpose of matching: "50% damage" yields nothing,
    // while "{0} deals %d" yields "{0}" and "%d". Static, so the pattern is compiled once.
    static const std::regex pattern(R"(\{[^{}]*\}|%(?:[-+#0]*\d*(?:\.\d+)?[sdifxXoeEgGcu]))");
    // A multiset ignores order but keeps counts: "{1} {0}" equals "{0} {1}", while a translation
    // that uses "{0}" once where the English has it twice differs.
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

bool Shown(char32_t code) { return code != '\n' && code != '\r' && code != '\t' && code != ' '; }

}  // namespace

std::vector<std::string> TextCheck::Faults(const Project& project, Font* font) {
    std::vector<std::string> faults;
    std::set<char32_t> reported;
    for (const auto& grid : project.grids) {
        for (const auto& record : grid.records) {
            // The values point into the project's own columns, so they hold only while the project
            // is unchanged.
            std::map<std::string, const std::string*, std::less<>> cells;
            for (const auto& column : record.columns) cells[column.columnID] = &column.text;
            auto english = cells.find(English);
            // Without an English cell there is nothing to compare with, so the whole record is
            // skipped.
            if (english == cells.end()) continue;
            auto wanted = Placeholders(*english->second);
            for (const auto& language : project.langSupports) {
                std::string code(NameOf(language.languagesSuport));
                auto cell = cells.find(code);
                if (cell == cells.end()) {
                    faults.push_back(fmt::format("text {}: {}.{} is missing", code, grid.nameGrid, record.recordID));
                    continue;
                }
                if (Placeholders(*cell->second) != wanted)
                    faults.push_back(fmt::format("text {}: {}.{} lost a placeholder of the English", code,
                                                 grid.nameGrid, record.recordID));
                if (!font) continue;
                // The insert stands last in the condition, so a character enters the set only once
                // it has proved to have no glyph.
                for (char32_t c : DecodeUtf8(*cell->second))
                    if (Shown(c) && !font->HasGlyph(c) && reported.insert(c).second)
                        faults.push_back(fmt::format("text {}: {}.{} has U+{:04X}, which no font has", code,
                                                     grid.nameGrid, record.recordID, static_cast<uint32_t>(c)));
            }
        }
    }
    return faults;
}

std::vector<std::string> TextCheck::CheckContent() {
    std::shared_ptr<Project> project = Project::Read(false);
    std::string error;
    std::unique_ptr<Font> font = Font::Open(error);
    std::vector<std::string> faults = Faults(*project, font.get());
    if (!font) faults.push_back(fmt::format("text: no font to check the characters with ({})", error));
    return faults;
}

}  // namespace md
