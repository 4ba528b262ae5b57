/*
 * Writes messages as JSON texts and reads them back. DecodeMessage checks in order of cost: the
 * byte size, a flat scan for nesting, then the parse and the envelope's fields. The first failure
 * throws, so a returned message has passed every check.
 */
#include "net/Message.h"

#include <fmt/format.h>

namespace md {

namespace {

constexpr int64_t MaxRequestId = int64_t{1} << 53;  // exact in every JSON reader

/// The deepest nesting of arrays and objects, counted on the raw text so that a hostile text
/// never reaches the recursive parser. Brackets inside strings do not count.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
            deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}')
            depth--;
    }
    return deepest;
}

}  // namespace

std::string EncodeMessage(const Message& message) {
    Json envelope = {{"type", message.type}, {"body", message.body}};
    // An id of 0 is left out, and DecodeMessage gives 0 back when it is absent.
    if (message.id != 0) envelope["id"] = message.id;
    // Invalid UTF-8 is replaced rather than making dump throw.
    return envelope.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Message DecodeMessage(std::string_view text, const MessageLimits& limits) {
    if (text.size() > limits.maxBytes)
        throw MessageError(fmt::format("message of {} bytes is over the limit of {}", text.size(), limits.maxBytes));
    if (int depth = NestingDepth(text); depth > limits.maxDepth)
        throw MessageError(fmt::format("message nested {} deep is over the limit of {}", depth, limits.maxDepth));
    Json envelope = Json::parse(text, nullptr, false);
    if (envelope.is_discarded()) throw MessageError("message is not JSON");
    if (!envelope.is_object()) throw MessageError("message is not an object");

    Message message;
    auto type = envelope.find("type");
    if (type == envelope.end() || !type->is_string() || type->get_ref<const std::string&>().empty())
        throw MessageError("message has no type");
    message.type = type->get<std::string>();
    if (message.type.size() > limits.maxTypeLength) throw MessageError("message type is too long");
    if (auto id = envelope.find("id"); id != envelope.end()) {
        // An unsigned value too large for int64_t turns negative in get, as 2^64 - 1 becomes -1,
        // and is refused by the first range test.
        if (!id->is_number_integer() || id->get<int64_t>() < 0 || id->get<int64_t>() > MaxRequestId)
            throw MessageError(fmt::format("{}: id is not a request id", message.type));
        message.id = id->get<int64_t>();
    }
    // A missing or null body leaves the default empty object.
    if (auto body = envelope.find("body"); body != envelope.end() && !body->is_null()) {
        if (!body->is_object()) throw MessageError(fmt::format("{}: body is not an object", message.type));
        message.body = std::move(*body);
    }
    return message;
}

}  // namespace md
