// YAML read into JSON, with the source line of every node kept beside it, so that a fault can
// name its file and line. Anchors, aliases and merge keys are supported; tags are ignored.
// Plain scalars are typed (null, true/false, integers, floats); quoted and block scalars stay
// strings. JSON objects sort their keys, so the document also keeps the order in which nodes
// appeared: OrderedItems gives a mapping's entries as they were written.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace md {

struct YamlDocument {
    std::string file;  // as given, for messages
    nlohmann::json root;
    int rootLine = 0;
    // Node -> 1-based line and position in the document. The root is kept apart because the
    // document may move; every other node lives in heap storage that moving does not touch.
    std::unordered_map<const nlohmann::json*, std::pair<int, int>> marks;

    YamlDocument() = default;
    YamlDocument(YamlDocument&&) = default;
    YamlDocument& operator=(YamlDocument&&) = default;

    /// The line a node started on; 0 for a node that is not part of this document.
    int LineOf(const nlohmann::json& node) const;
    /// A mapping's entries in the order they were written (merged keys where the merge was).
    std::vector<std::pair<std::string, const nlohmann::json*>> OrderedItems(const nlohmann::json& mapping) const;
    /// "file:line" for a node, for messages.
    std::string Where(const nlohmann::json& node) const;
};

class YamlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;  // "file:line: message"
};

YamlDocument ParseYaml(std::string_view text, std::string file);
/// Reads and parses a file; throws YamlError (also when the file cannot be read).
YamlDocument LoadYaml(const std::filesystem::path& path, std::string displayName);

}  // namespace md
