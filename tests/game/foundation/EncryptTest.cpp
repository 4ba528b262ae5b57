/*
 * Checks the text encodings by round trip: plain Base64 for setting names, AES with a key given by
 * the caller, and a form that takes its key material from the settings file. It also covers two
 * small debug helpers. Bad Base64 reads as an empty string, while the keyed forms throw.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/foundation/log/DebugMaster.h"
#include "game/foundation/text/Encrypt.h"
#include "support/GameFixture.h"

namespace md {
namespace {

TEST(Encrypt, Base64KeysRoundTripAndBadInputReadsEmpty) {
    EXPECT_EQ(Encrypt::Enrypt(""), "");
    EXPECT_EQ(Encrypt::Decrypt(""), "");
    EXPECT_EQ(Encrypt::Enrypt("setting.music"), "c2V0dGluZy5tdXNpYw==");
    EXPECT_EQ(Encrypt::Decrypt(Encrypt::Enrypt("setting.SFX")), "setting.SFX");
    // The accented letter is two bytes in UTF-8 but comes back as a single question mark, so text
    // outside ASCII is lost per character and cannot be recovered.
    EXPECT_EQ(Encrypt::Decrypt(Encrypt::Enrypt("café")), "caf?");
    EXPECT_EQ(Encrypt::Decrypt("not base64!"), "");
}

TEST(Encrypt, AesWithAKeyRoundTripsAndRefusesAWrongKeyLength) {
    std::string cipher = Encrypt::EncryptWithKey("Tiếng Việt", "0123456789abcdef");
    EXPECT_NE(cipher, "Tiếng Việt");
    EXPECT_EQ(Encrypt::DecryptWithKey(cipher, "0123456789abcdef"), "Tiếng Việt");
    // Five characters are not a valid AES key length. The call below has a valid length but the
    // wrong key, and must throw rather than return garbage.
    EXPECT_THROW(Encrypt::EncryptWithKey("x", "short"), std::runtime_error);
    EXPECT_THROW(Encrypt::DecryptWithKey(cipher, "fedcba9876543210"), std::runtime_error);
}

TEST(Encrypt, TheSettingsKeyedFormSurvivesFormDecoding) {
    // The settings are edited in a temporary copy, so the repository's own content stays
    // untouched.
    TempFolder content;
    std::filesystem::copy(GameFixture::RepositoryContent(), content.Path(), std::filesystem::copy_options::recursive);
    std::ifstream original(content / "settings.yaml");
    std::string settings((std::istreambuf_iterator<char>(original)), std::istreambuf_iterator<char>());
    settings.replace(settings.find("password: \"\""), 12, "password: K7X9E2K7P3P1M0P7V4X8H3V7G5D4O7A4E6K2");
    settings.replace(settings.find("salt: \"\""), 8, "salt: s4lt-for-test1");
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the game below loads it.
    std::ofstream(content / "settings.yaml") << settings;
    GameFixture game(GameOptions().WithContent(content.Path()));
    std::string cipher = Encrypt::Encrypt2("gems: 120");
    std::string mangled = cipher;
    // Form decoding turns each plus sign, which Base64 may contain, into a space. Decrypt2 has to
    // accept the text in that state.
    std::replace(mangled.begin(), mangled.end(), '+', ' ');
    EXPECT_EQ(Encrypt::Decrypt2(mangled), "gems: 120");
}

TEST(Encrypt, TheSettingsKeyedFormRefusesToRunWithoutItsSettings) {
    GameFixture game;
    EXPECT_THROW(Encrypt::Encrypt2("x"), std::runtime_error);
}

TEST(DebugMaster, RomanNumeralsAndTheLoopGuard) {
    EXPECT_EQ(DebugMaster::CovertToRomandNumber(4), "IV");
    EXPECT_EQ(DebugMaster::CovertToRomandNumber(6), "");
    // The guard tests the counter before lowering it, so a start value of 1 allows exactly one
    // pass: true at 1, false at 0, leaving -1.
    int counter = 1;
    EXPECT_TRUE(LogControll::AntiInfinityLoop(counter));
    EXPECT_EQ(counter, 0);
    EXPECT_FALSE(LogControll::AntiInfinityLoop(counter));
    EXPECT_EQ(counter, -1);
}

}  // namespace
}  // namespace md
