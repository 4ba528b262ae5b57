// The unit that peers and the server exchange: a JSON text object with a type, a request id
// (0 for events; an answer repeats its request's id) and a body. Everything that arrives is
// checked here before it is parsed: its size and nesting depth, then the envelope's shape.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace md {

using Json = nlohmann::json;

struct Message {
    std::string type;
    int64_t id = 0;
    Json body = Json::object();
};

/// What a peer may send at most; larger or deeper texts are refused unparsed.
struct MessageLimits {
    size_t maxBytes = 128 * 1024;
    int maxDepth = 24;
    size_t maxTypeLength = 64;
};

/// A message (or a field of one) that breaks the protocol. The side that reads it closes the
/// offending link with the text as the reason.
class MessageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string EncodeMessage(const Message& message);

/// Checks the size and depth of the raw text, parses it and checks the envelope; throws
/// MessageError with the reason.
Message DecodeMessage(std::string_view text, const MessageLimits& limits = {});

}  // namespace md
