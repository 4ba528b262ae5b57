/*
 * Builds a path's segments, keeping the first bad one as its problem, and joins them into text.
 */
#include "engine/online/backend/BackendPath.h"

#include <fmt/format.h>

namespace md {

void BackendPath::Add(const std::string& segment) {
    if (!problem) {
        // Text() is read before the push below, so the message names only the segments that came
        // earlier.
        if (segment.empty())
            problem = fmt::format("an empty segment after \"{}\"", Text());
        else if (segment.find('/') != std::string::npos)
            problem = fmt::format("segment \"{}\" holds '/'", segment);
    }
    segments.push_back(segment);
}

std::string BackendPath::Text() const {
    std::string text;
    for (const std::string& segment : segments) {
        if (!text.empty()) text += '/';
        text += segment;
    }
    return text;
}

}  // namespace md
