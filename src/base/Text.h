// Text helpers shared by every module: Base64, UTF-8 decoding and UTF-16 conversion.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace md {

std::string Base64Encode(std::string_view bytes);
/// Standard alphabet with padding; nullopt when the text is not Base64.
std::optional<std::string> Base64Decode(std::string_view text);

/// The code points of UTF-8 text; a malformed sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(char32_t codePoint);
std::string EncodeUtf8(std::u32string_view codePoints);
/// UTF-16 little-endian bytes of UTF-8 text, and back.
std::string Utf8ToUtf16Le(std::string_view text);
std::string Utf16LeToUtf8(std::string_view bytes);

}  // namespace md
