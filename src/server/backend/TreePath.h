// A place in the backend's JSON tree or document store: a list of segments. A segment that is
// empty or holds '/' is refused, so that a key taken from a player (an id, an e-mail key) can
// never name a node above or beside the one it was meant for.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/Message.h"

namespace md {

struct TreeLimits {
    static constexpr size_t Segments = 16;
    static constexpr size_t SegmentLength = 128;
};

using TreePath = std::vector<std::string>;

/// Why a segment is refused, or nothing when it is sound.
std::optional<std::string> SegmentProblem(const std::string& segment);

/// The path a message carries under `key`, as an array of segments. Throws MessageError for
/// anything but a list of at most TreeLimits::Segments texts; a refused segment throws
/// Refusal.
TreePath ReadPath(const Message& message, const char* key);

/// A request that the backend turns down: it answers "backend.error" with the code and keeps
/// the peer. The code tells a client what to show ("refused", "wrongCredentials"...).
class Refusal : public std::runtime_error {
public:
    explicit Refusal(const std::string& message, std::string code = "refused")
        : std::runtime_error(message), code(std::move(code)) {}
    const std::string& Code() const { return code; }

private:
    std::string code;
};

/// The segments joined by '/', which no segment holds: the key of a row in the database.
std::string JoinPath(const TreePath& path);
/// The segments of a joined path; none for the empty text, the root.
TreePath SplitPath(const std::string& joined);

/// Whether `prefix` is `path` or one of its ancestors.
bool IsWithin(const TreePath& path, const TreePath& prefix);

}  // namespace md
