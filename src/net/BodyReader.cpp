/*
 * Checks and converts the fields of one message body. The getters look a key up through Find,
 * directly or by way of Require, and each mismatch ends in Fail, which throws. The reader keeps
 * only a reference to the message, so the message must outlive it and any array it hands out.
 */
#include "net/BodyReader.h"

#include <cmath>

#include <fmt/format.h>

namespace md {

// Never returns, and the callers rely on that: they use the value right after the check with no
// return of their own.
void BodyReader::Fail(std::string_view key, std::string_view problem) const {
    throw MessageError(fmt::format("{}: {} {}", message.type, key, problem));
}

const Json* BodyReader::Find(std::string_view key) const {
    auto found = message.body.find(key);
    // An explicit null counts as absent, so it takes the fallback in the optional getters and is
    // reported as missing in the required ones.
    return found == message.body.end() || found->is_null() ? nullptr : &*found;
}

const Json& BodyReader::Require(std::string_view key) const {
    const Json* value = Find(key);
    if (!value) Fail(key, "is missing");
    return *value;
}

bool BodyReader::Has(std::string_view key) const { return Find(key) != nullptr; }

std::string BodyReader::String(std::string_view key, size_t maxLength) const {
    const Json& value = Require(key);
    if (!value.is_string()) Fail(key, "is not text");
    const std::string& text = value.get_ref<const std::string&>();
    // The limit counts bytes, not characters: 64 bytes hold only 32 letters of two bytes each.
    if (text.size() > maxLength) Fail(key, fmt::format("is longer than {} bytes", maxLength));
    return text;
}

std::string BodyReader::String(std::string_view key, size_t maxLength, std::string fallback) const {
    // The fallback covers absence only. A field that is present with the wrong type or too long
    // still throws, and the fallback itself is not checked.
    return Has(key) ? String(key, maxLength) : std::move(fallback);
}

int64_t BodyReader::Int(std::string_view key, int64_t min, int64_t max) const {
    const Json& value = Require(key);
    // This tests how the number was written, not its value, so 3.0 is refused although it is
    // whole.
    if (!value.is_number_integer()) Fail(key, "is not a whole number");
    // Must come before the signed conversion, where a huge unsigned value would wrap:
    // 18446744073709551615 would become -1 and could pass a range that includes -1.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
        Fail(key, "is out of range");
    int64_t number = value.get<int64_t>();
    if (number < min || number > max) Fail(key, fmt::format("is outside {}..{}", min, max));
    return number;
}

int64_t BodyReader::Int(std::string_view key, int64_t min, int64_t max, int64_t fallback) const {
    // The fallback is not held to the range, so a caller can pass -1 with a range of 0..10 to
    // recognise an absent field.
    return Has(key) ? Int(key, min, max) : fallback;
}

double BodyReader::Number(std::string_view key, double min, double max) const {
    const Json& value = Require(key);
    if (!value.is_number()) Fail(key, "is not a number");
    double number = value.get<double>();
    // NaN compares false with both bounds and would slip through the range test alone, hence the
    // separate finite check.
    if (!std::isfinite(number) || number < min || number > max) Fail(key, fmt::format("is outside {}..{}", min, max));
    return number;
}

bool BodyReader::Bool(std::string_view key, bool fallback) const {
    const Json* value = Find(key);
    if (!value) return fallback;
    // There is no conversion: 1 or the text "true" throws instead of reading as true.
    if (!value->is_boolean()) Fail(key, "is not true or false");
    return value->get<bool>();
}

const Json& BodyReader::Array(std::string_view key, size_t maxEntries) const {
    // Static because the method returns a reference, which must stay valid after the call when the
    // field is absent.
    static const Json empty = Json::array();
    const Json* value = Find(key);
    if (!value) return empty;
    if (!value->is_array()) Fail(key, "is not a list");
    if (value->size() > maxEntries) Fail(key, fmt::format("has more than {} entries", maxEntries));
    return *value;
}

std::vector<std::string> BodyReader::Strings(std::string_view key, size_t maxEntries, size_t maxLength) const {
    std::vector<std::string> result;
    for (const Json& entry : Array(key, maxEntries)) {
        // The type test has to come first, since get_ref on an entry that is not text throws the
        // JSON library's own exception instead of MessageError. One bad entry rejects the whole
        // list.
        if (!entry.is_string() || entry.get_ref<const std::string&>().size() > maxLength)
            Fail(key, fmt::format("holds an entry that is not text of at most {} bytes", maxLength));
        result.push_back(entry.get<std::string>());
    }
    return result;
}

StringMap BodyReader::Strings(std::string_view key) const {
    StringMap result;
    const Json* value = Find(key);
    if (!value) return result;
    if (!value->is_object()) Fail(key, "is not a table");
    if (value->size() > FieldLimits::Properties)
        Fail(key, fmt::format("has more than {} entries", FieldLimits::Properties));
    for (auto& [name, entry] : value->items()) {
        // Names are checked as well as values, so the resulting map has no empty key and none
        // above the name limit.
        if (name.empty() || name.size() > FieldLimits::Name) Fail(key, "has a bad property name");
        if (!entry.is_string() || entry.get_ref<const std::string&>().size() > FieldLimits::Text)
            Fail(key, fmt::format("\"{}\" is not text of at most {} bytes", name, FieldLimits::Text));
        result[name] = entry.get<std::string>();
    }
    return result;
}

}  // namespace md
