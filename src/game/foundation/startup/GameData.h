// The master data: the game's shared tables (characters, perks, pets, character effects,
// achievements, the network template paths and a few colour tables), read once from the table
// "GameData" (content/data/GameData.yaml) and never changed. Each table is read by the part of
// the game that owns its records; a table still empty in the content is filled by that part.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/AppLocal.h"

namespace md {

/// The resource paths of the templates that are spawned on every client by unit id.
struct PrefPath {
    struct ObjectID {
        int id = 0;
        std::string path;
    };
    std::vector<ObjectID> prefs;
    std::vector<std::string> emp;  // template names
    std::string playerPath;
    std::string multiplaySessionPath;

    /// The path of the first entry with this id; logs and returns the empty text without one.
    std::string GetPath(int id) const;
};

class GameData {
public:
    static constexpr const char* ResourcePath = "GameData";

    nlohmann::json players = nlohmann::json::array();
    nlohmann::json skillPlayerManager = nlohmann::json::object();
    nlohmann::json pets = nlohmann::json::array();
    nlohmann::json effs = nlohmann::json::array();
    std::vector<std::string> sprites;  // atlas sprite names
    nlohmann::json colors = nlohmann::json::array();
    nlohmann::json achievements = nlohmann::json::array();
    PrefPath prefPath;
    nlohmann::json animatorTagManager = nlohmann::json::object();
    nlohmann::json HeathColorStackManager = nlohmann::json::object();
    nlohmann::json ItemRareTyeDataManager = nlohmann::json::object();

    /// The master data, read on first use and kept; null (logging "cant find game data") when
    /// the table is missing or malformed, and read again on the next use.
    static const GameData* s();
    /// Reads the master data from its table's JSON; throws nlohmann::json::exception when a
    /// table has the wrong kind.
    static GameData FromJson(const nlohmann::json& json);

    /// The achievement at this position; the caller keeps the index within the list.
    const nlohmann::json& FindAchi(int id) const { return achievements.at(static_cast<size_t>(id)); }

private:
    static inline AppLocal<std::shared_ptr<const GameData>> cache{};
};

}  // namespace md
