/*
 * Checks the text conversions: Base64, UTF-8 and UTF-16, both for round trips and for malformed
 * input.
 */
#include <gtest/gtest.h>

#include "base/Text.h"

namespace md {

TEST(Base64, RoundTripsEveryPaddingLength) {
    // Lengths 0 to 4 cover each remainder by three; "setting.music" has 13 bytes, one over a
    // multiple of three, hence its two '='.
    for (std::string text : {"", "a", "ab", "abc", "abcd", "setting.music"}) {
        EXPECT_EQ(Base64Decode(Base64Encode(text)), text) << text;
    }
    EXPECT_EQ(Base64Encode("setting.music"), "c2V0dGluZy5tdXNpYw==");
}

TEST(Base64, RejectsWhatIsNotBase64) {
    for (std::string_view bad : {"abc", "ab!=", "a===", "=abc", "ab=c", "YQ==YQ=="}) {
        EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
    }
}

TEST(Utf8, MalformedSequencesReadAsReplacement) {
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9"), std::u32string(U"a\u00e9"));
    EXPECT_EQ(DecodeUtf8("\xC3"), std::u32string(U"\ufffd"));
    // Each of the two bytes is replaced on its own.
    EXPECT_EQ(DecodeUtf8("\xC0\x80"), std::u32string(U"\ufffd\ufffd"));  // overlong
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("Tiếng Việt ∞ ➔ 🐉")), "Tiếng Việt ∞ ➔ 🐉");
}

TEST(Utf16, RoundTripsOutsideTheBasicPlane) {
    std::string text = "Ä→🐉";
    // Two units for the first two characters and a surrogate pair for the third: 4 units of 2
    // bytes.
    EXPECT_EQ(Utf8ToUtf16Le(text).size(), 8u);
    EXPECT_EQ(Utf16LeToUtf8(Utf8ToUtf16Le(text)), text);
}

}  // namespace md
