// YAML read into JSON, with the source line of every node kept beside it, so that a fault can
// name its file and line. Anchors, aliases and merge keys are supported; tags are ignored.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace md {

struct YamlDocument {
    std::string file;  // as given, for messages
    nlohmann::json root;
    std::unordered_map<const nlohmann::json*, int> lines;  // node -> 1-based line

    int LineOf(const nlohmann::json& node) const;
};

class YamlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;  // "file:line: message"
};

YamlDocument ParseYaml(std::string_view text, std::string file);
YamlDocument LoadYaml(const std::filesystem::path& path, std::string displayName);

}  // namespace md
