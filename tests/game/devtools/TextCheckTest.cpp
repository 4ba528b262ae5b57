// The check of the translations finds a missing record, a lost placeholder and a character that
// no font has, and finds nothing in the game's own texts.
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "game/devtools/TextCheck.h"
#include "game/foundation/text/CorvixLocal.h"
#include "support/GameFixture.h"

namespace md {
namespace {

TEST(TextCheck, TheGamesOwnTextsHaveEveryRecordPlaceholderAndCharacter) {
    GameFixture game;
    std::vector<std::string> faults = TextCheck::CheckContent();
    std::string all;
    // Joined into one text, so that a failure prints every fault at once.
    for (const std::string& fault : faults) all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

TEST(TextCheck, FindsAMissingRecordALostPlaceholderAndACharacterNoFontHas) {
    ContentOverlay content({
        {"text/zz/enUS.yaml", "Probe:\n  Gone: \"Here\"\n  Count: \"{0} gems, %d left\"\n  Odd: \"Fine\"\n"},
        {"text/zz/deDE.yaml", "Probe:\n  Count: \"{0} Edelsteine\"\n  Odd: \"Gut \xF4\x8F\xBF\xBD\"\n"},
    });
    GameFixture game(GameOptions().WithContent(content.Path()));
    std::string error;
    std::unique_ptr<Font> font = Font::Open(error);
    ASSERT_NE(font, nullptr) << error;
    auto project = Corvix::Project::Read(false);
    // Gone exists only in English; Count keeps {0} in German but loses %d; Odd has a character
    // outside every font. These give one fault each.
    std::vector<std::string> faults = TextCheck::Faults(*project, font.get());
    auto has = [&](const std::string& line) { return std::find(faults.begin(), faults.end(), line) != faults.end(); };
    EXPECT_TRUE(has("text deDE: Probe.Gone is missing"));
    EXPECT_TRUE(has("text deDE: Probe.Count lost a placeholder of the English"));
    EXPECT_TRUE(has("text deDE: Probe.Odd has U+10FFFD, which no font has"));
    // The overlay has no French file, so French has no text for Odd whose characters could be
    // faulted.
    EXPECT_FALSE(has("text frFR: Probe.Odd has U+10FFFD, which no font has"));
}

}  // namespace
}  // namespace md
