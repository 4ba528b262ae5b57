// A place in the backend's JSON tree or document store, built a segment at a time:
//     BackendPath("player").Child(playerKey).Child("social")
// A segment that is empty or holds '/' makes the path refused: a request on it fails without
// being sent, so that a key taken from elsewhere can never reach another node.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/Message.h"

namespace md {

class BackendPath {
public:
    BackendPath() = default;
    explicit BackendPath(const std::string& segment) { Add(segment); }

    BackendPath Child(const std::string& segment) const {
        BackendPath child = *this;
        child.Add(segment);
        return child;
    }

    const std::vector<std::string>& Segments() const { return segments; }
    /// Why the path is refused; nothing when it is sound.
    const std::optional<std::string>& Problem() const { return problem; }
    /// Segments joined by '/', for logs.
    std::string Text() const;
    Json ToJson() const { return segments; }

private:
    void Add(const std::string& segment);

    std::vector<std::string> segments;
    std::optional<std::string> problem;
};

}  // namespace md
