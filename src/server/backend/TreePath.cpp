/*
 * Validates and converts paths of the tree. A path read from a message goes through SegmentProblem
 * segment by segment, and JoinPath and SplitPath turn a path into a row's key and back. The round
 * trip holds because an accepted segment is neither empty nor holds '/'.
 */
#include "server/backend/TreePath.h"

#include <fmt/format.h>

#include "net/BodyReader.h"

namespace md {

std::optional<std::string> SegmentProblem(const std::string& segment) {
    if (segment.empty()) return "an empty segment";
    if (segment.find('/') != std::string::npos) return fmt::format("segment \"{}\" holds '/'", segment);
    if (segment.size() > TreeLimits::SegmentLength)
        return fmt::format("a segment longer than {} bytes", TreeLimits::SegmentLength);
    return std::nullopt;
}

TreePath ReadPath(const Message& message, const char* key) {
    BodyReader body(message);
    // The reader's limit is one byte above SegmentLength; the exact limit is applied by
    // SegmentProblem below.
    TreePath path = body.Strings(key, TreeLimits::Segments, TreeLimits::SegmentLength + 1);
    for (const std::string& segment : path)
        if (auto problem = SegmentProblem(segment))
            throw Refusal(fmt::format("{}: {} has {}", message.type, key, *problem));
    return path;
}

std::string JoinPath(const TreePath& path) {
    std::string joined;
    for (const std::string& segment : path) {
        if (!joined.empty()) joined += '/';
        joined += segment;
    }
    return joined;
}

TreePath SplitPath(const std::string& joined) {
    TreePath path;
    if (joined.empty()) return path;
    size_t start = 0;
    // With `<=`, a text that ends in '/' yields a last empty segment: "a/" gives "a" and "".
    while (start <= joined.size()) {
        size_t end = joined.find('/', start);
        if (end == std::string::npos) end = joined.size();
        path.push_back(joined.substr(start, end - start));
        start = end + 1;
    }
    return path;
}

bool IsWithin(const TreePath& path, const TreePath& prefix) {
    // The sizes are compared first, so that std::equal never reads past the end of path. Whole
    // segments are compared: "ab" is not within "a".
    return prefix.size() <= path.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

}  // namespace md
