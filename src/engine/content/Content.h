// The game's data: settings, templates, tables, scene sources and the baked art and sound
// index, read from content/ (and the player's settings.yaml in the data folder). Every mistake
// is reported with file, line and path, e.g.
//   content/templates/monsters/slime.yaml:14: SlimeAI.spawnDeath: no template "slime_smal"
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/App.h"

namespace md {

class Object;

class Content : public Service {
public:
    explicit Content(App& app);
    ~Content() override;

    /// content/settings.yaml with the data folder's settings.yaml over it; a dotted key.
    const nlohmann::json& Settings() const;
    template <class T>
    T Setting(std::string_view key, T fallback) const;

    /// A template: an inactive object tree outside the scene whose components can be read.
    const Object* Template(std::string_view name) const;
    std::vector<std::string> TemplateNames() const;
    /// content/data/NAME.yaml as JSON; null when absent.
    const nlohmann::json* Table(std::string_view name) const;
    /// Builds the named scene's objects under the App's scene root; false after reporting.
    bool BuildScene(std::string_view name);
    bool HasScene(std::string_view name) const;

    /// Loads every file and cross-checks everything that refers to something else. Returns
    /// the faults, one line each; empty when the content is sound.
    std::vector<std::string> CheckAll();

private:
    struct Library;
    std::unique_ptr<Library> library;
    App& app;
};

}  // namespace md
