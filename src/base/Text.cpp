/*
 * Converts between bytes and Base64, and between UTF-8, code points and UTF-16. The UTF-16
 * functions build on the UTF-8 ones, with code points as the common form. Malformed Unicode
 * becomes U+FFFD and decoding goes on, whereas malformed Base64 is refused as a whole.
 */
#include "base/Text.h"

namespace md {
namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    // Each started group of three bytes gives four characters: 4 bytes make (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to uint8_t keeps bytes from 0x80 up from being sign-extended over the rest of
        // the chunk. "Ma" gives 0x4D6100, whose sextets 19, 22 and 4 read "TWE", and "=" stands
        // for the missing third byte.
        uint32_t chunk = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) chunk |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) chunk |= static_cast<uint8_t>(bytes[i + 2]);
        out += Alphabet[(chunk >> 18) & 63];
        out += Alphabet[(chunk >> 12) & 63];
        out += i + 1 < bytes.size() ? Alphabet[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? Alphabet[chunk & 63] : '=';
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int padding = 0;
        uint32_t chunk = 0;
        for (size_t j = 0; j < 4; j++) {
            char c = text[i + j];
            // Padding counts only in the last two places of the last group; anywhere else Sextet
            // refuses the "=".
            if (c == '=' && last && j >= 2) {
                padding++;
                chunk <<= 6;
                continue;
            }
            int value = Sextet(c);
            // A character after padding is refused as well, as in "AB=C".
            if (value < 0 || padding > 0) return std::nullopt;
            chunk = chunk << 6 | static_cast<uint32_t>(value);
        }
        out += static_cast<char>(chunk >> 16 & 0xff);
        // Each "=" takes away one byte: "TWE=" has one and gives the two bytes of "Ma".
        if (padding < 2) out += static_cast<char>(chunk >> 8 & 0xff);
        if (padding < 1) out += static_cast<char>(chunk & 0xff);
    }
    return out;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto byte = static_cast<uint8_t>(text[i]);
        // The leading bits give the length of the sequence: 0xC3 >> 5 is 6, so two bytes. A
        // continuation byte or other invalid lead gives 0.
        int length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            out.push_back(0xFFFD);
            i++;
            continue;
        }
        // The shifted mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for two, three or
        // four bytes. C3 A9 gives 3 << 6 | 0x29 = 0xE9.
        char32_t code = length == 1 ? byte : byte & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; k++) {
            auto next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            code = code << 6 | (next & 0x3F);
        }
        // The smallest code point that needs each length, indexed by length. It catches overlong
        // forms: C0 80 decodes to 0, which is below 0x80.
        static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || code < Smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a valid character right after a broken lead byte is
            // still found. The bytes C0 80 therefore read as two U+FFFD.
            i++;
            continue;
        }
        out.push_back(code);
        i += static_cast<size_t>(length);
    }
    return out;
}

std::string EncodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string out;
    for (char32_t c : codePoints) out += EncodeUtf8(c);
    return out;
}

std::string Utf8ToUtf16Le(std::string_view text) {
    std::string out;
    auto unit = [&out](uint32_t u) {
        out += static_cast<char>(u & 0xff);
        out += static_cast<char>(u >> 8 & 0xff);
    };
    for (char32_t c : DecodeUtf8(text)) {
        if (c >= 0x10000) {
            // Code points above 0xFFFF take a surrogate pair. U+1F600 less 0x10000 is 0xF600: its
            // upper bits 0x3D give D83D and its lower ten bits 0x200 give DE00.
            c -= 0x10000;
            unit(0xD800 | (c >> 10));
            unit(0xDC00 | (c & 0x3FF));
        } else {
            unit(c);
        }
    }
    return out;
}

std::string Utf16LeToUtf8(std::string_view bytes) {
    std::string out;
    // An odd byte at the end is left out.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t u = static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            char32_t low = static_cast<uint8_t>(bytes[i + 2]) | static_cast<uint8_t>(bytes[i + 3]) << 8;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                out += EncodeUtf8(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                // Skips the low surrogate; the loop's own step skips the high one.
                i += 2;
                continue;
            }
        }
        // A surrogate without its partner has no valid UTF-8 form, so it becomes U+FFFD.
        out += EncodeUtf8(u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
    }
    return out;
}

}  // namespace md
