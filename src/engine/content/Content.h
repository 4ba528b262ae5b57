// The game's data: settings, templates, tables and scene sources, read from content/ (and the
// player's settings.yaml in the data folder). Every mistake is reported with file, line and
// path, e.g.
//   content/templates/monsters/slime.yaml:14: SlimeAI.spawnDeath: no template "slime_smal"
//
// Templates are content/templates/**/*.yaml, each top-level key a template: a mapping whose
// capitalised keys are components (fields by name) and whose own keys are children, tag,
// layer, active, position, rotation, scale and turned; `extends: other` overlays another.
// Scenes are content/scenes/NAME.yaml: a list or mapping of objects, each possibly naming a
// `template` to overlay. Tables are content/data/**/*.yaml, by their path without extension.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Yaml.h"
#include "engine/scene/App.h"

namespace md {

class Object;

class Content : public Service {
public:
    /// Reads the settings at once (their faults are in Faults()); everything else on first use.
    explicit Content(App& app);
    ~Content() override;

    /// content/settings.yaml with the data folder's settings.yaml over it.
    const nlohmann::json& Settings() const;
    /// A setting by dotted key ("stores.android"); fallback when absent or of another type.
    template <class T>
    T Setting(std::string_view key, T fallback) const {
        const nlohmann::json* value = FindSetting(key);
        if (!value) return fallback;
        try {
            return value->get<T>();
        } catch (const nlohmann::json::exception&) {
            return fallback;
        }
    }

    /// A template: an inactive object tree outside the scene whose components can be read.
    const Object* Template(std::string_view name);
    std::vector<std::string> TemplateNames();
    /// content/data/NAME.yaml as JSON; null when absent.
    const nlohmann::json* Table(std::string_view name);
    /// The same table with its lines, for callers that check it and report faults.
    const YamlDocument* TableDocument(std::string_view name);
    std::vector<std::string> TableNames();
    /// Builds the named scene's objects at the scene root; all references are set before the
    /// first OnCreate. False after reporting a fault (what is sound is built).
    bool BuildScene(std::string_view name);
    bool HasScene(std::string_view name) const;
    std::vector<std::string> SceneNames() const;

    /// Loads every file and cross-checks everything that refers to something else. Returns
    /// the faults, one line each; empty when the content is sound.
    std::vector<std::string> CheckAll();
    /// Every fault found so far (settings at once, the rest as it is loaded).
    const std::vector<std::string>& Faults() const;

    /// Where the content comes from: the App's content folder, else $MORROWDEEP_CONTENT, else
    /// ./content.
    static std::filesystem::path FolderFor(const App& app);

    struct Library;

    /// A setting by dotted key; null when there is none.
    const nlohmann::json* FindSetting(std::string_view key) const;

private:
    void EnsureLoaded();

    std::unique_ptr<Library> library;
    App& app;
};

}  // namespace md
