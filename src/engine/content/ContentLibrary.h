// What Content holds once loaded: the parsed files, the template descriptions with `extends`
// resolved, the built templates, and every fault found. Shared by Content's files only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Yaml.h"
#include "engine/content/Content.h"
#include "engine/content/ObjectDef.h"

namespace md {

struct Content::Library {
    std::filesystem::path folder;      // content/
    std::filesystem::path dataFolder;  // the player's, for settings.yaml
    nlohmann::json settings = nlohmann::json::object();
    std::vector<std::string> faults;
    std::set<std::pair<const nlohmann::json*, std::string>> faultsSeen;  // a node's fault is told once
    size_t faultsFound = 0;                                              // told or not
    bool loaded = false;
    bool scenesChecked = false;

    std::vector<std::unique_ptr<YamlDocument>> templateDocuments;
    std::map<std::string, ObjectDef, std::less<>> ownDefinitions;  // as written, before `extends`
    std::map<std::string, ObjectDef, std::less<>> resolved;
    std::set<std::string, std::less<>> resolving;
    std::map<std::string, Object*, std::less<>> templates;
    std::map<std::string, std::unique_ptr<YamlDocument>, std::less<>> tables;
    std::map<std::string, std::filesystem::path, std::less<>> scenes;

    /// "content/templates/x.yaml": how a content file is named in messages.
    std::string DisplayName(const std::filesystem::path& path) const;
    void Fault(const Source& at, const std::string& path, const std::string& message);
    void Fault(std::string line);
    FaultSink Sink() {
        return
            [this](const Source& at, const std::string& path, const std::string& message) { Fault(at, path, message); };
    }

    void LoadSettings();
    /// Parses templates and tables (on a few threads). Templates are built on first use.
    void LoadAll();
    /// The built template, building it (and what it names) first; null when there is none.
    Object* BuildTemplate(App& app, std::string_view name);
    /// A template's description with `extends` applied; null when there is no such template.
    const ObjectDef* Resolve(std::string_view name);
    /// Replaces each child (at any depth) that names a template by that template with the
    /// child's own values over it.
    void ExpandChildren(ObjectDef& def, const std::string& path, std::string_view baseKey);
    /// The objects of a scene file, with their templates applied.
    std::vector<ObjectDef> SceneObjects(const YamlDocument& doc);
};

/// Every *.yaml under folder, sorted, so that the order never depends on the file system.
std::vector<std::filesystem::path> YamlFilesUnder(const std::filesystem::path& folder);

}  // namespace md
