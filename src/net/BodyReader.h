// Reads the fields of a message's body with their type and range checked where they enter, so
// that a handler never sees a value it did not ask for. A fault throws MessageError naming the
// message and the field; the reader of the link then closes it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "net/Message.h"

namespace md {

/// Limits of the values the protocol carries.
struct FieldLimits {
    static constexpr size_t Name = 64;         // room, player and region names, ids
    static constexpr size_t Text = 4096;       // property values and other free text
    static constexpr size_t Properties = 16;   // entries of a property table
    static constexpr size_t ListEntries = 64;  // ids in a lookup
};

using StringMap = std::map<std::string, std::string>;

class BodyReader {
public:
    explicit BodyReader(const Message& message) : message(message) {}

    bool Has(std::string_view key) const;
    std::string String(std::string_view key, size_t maxLength = FieldLimits::Name) const;
    std::string String(std::string_view key, size_t maxLength, std::string fallback) const;
    int64_t Int(std::string_view key, int64_t min, int64_t max) const;
    int64_t Int(std::string_view key, int64_t min, int64_t max, int64_t fallback) const;
    double Number(std::string_view key, double min, double max) const;
    bool Bool(std::string_view key, bool fallback) const;
    /// An array of at most maxEntries elements, unchecked inside (the receiver decodes them).
    const Json& Array(std::string_view key, size_t maxEntries) const;
    std::vector<std::string> Strings(std::string_view key, size_t maxEntries, size_t maxLength) const;
    /// An object of text values; absent reads as empty.
    StringMap Strings(std::string_view key) const;

    [[noreturn]] void Fail(std::string_view key, std::string_view problem) const;

private:
    const Json* Find(std::string_view key) const;
    const Json& Require(std::string_view key) const;

    const Message& message;
};

}  // namespace md
