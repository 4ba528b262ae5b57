/*
 * Turns the master data's JSON table into a GameData and keeps one shared, constant copy.
 * GameData::s looks the table up and hands it to FromJson, which takes each part through Member,
 * so absent parts become empty defaults and wrong kinds throw. Those exceptions stop in s, which
 * logs them and returns null; direct callers of FromJson must catch them themselves.
 */
#include "game/foundation/startup/GameData.h"

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/scene/App.h"

namespace md {

std::string PrefPath::GetPath(int id) const {
    for (const ObjectID& entry : prefs)
        if (entry.id == id) return entry.path;
    Log::Error("cant find object with id {}", id);
    return "";
}

namespace {

using Json = nlohmann::json;

/// The table's value under key, which must be of the kind of fallback when present.
Json Member(const Json& json, const char* key, Json fallback) {
    auto found = json.find(key);
    if (found == json.end() || found->is_null()) return fallback;
    // The fallback doubles as the type check: passing Json::array() means a present value must be
    // an array, so a text under "pets" throws while a missing or null "pets" gives an empty array.
    if (found->type() != fallback.type())
        throw Json::type_error::create(302, std::string(key) + " has the wrong kind", &*found);
    return *found;
}

}  // namespace

GameData GameData::FromJson(const Json& json) {
    if (!json.is_object()) throw Json::type_error::create(302, "the master data is not a mapping", &json);
    GameData data;
    data.players = Member(json, "players", Json::array());
    data.skillPlayerManager = Member(json, "skillPlayerManager", Json::object());
    data.pets = Member(json, "pets", Json::array());
    data.effs = Member(json, "effs", Json::array());
    data.sprites = Member(json, "sprites", Json::array()).get<std::vector<std::string>>();
    data.colors = Member(json, "colors", Json::array());
    data.achievements = Member(json, "achievements", Json::array());
    data.animatorTagManager = Member(json, "animatorTagManager", Json::object());
    data.HeathColorStackManager = Member(json, "HeathColorStackManager", Json::object());
    data.ItemRareTyeDataManager = Member(json, "ItemRareTyeDataManager", Json::object());
    Json paths = Member(json, "prefPath", Json::object());
    for (const Json& entry : Member(paths, "prefs", Json::array()))
        data.prefPath.prefs.push_back({entry.at("id").get<int>(), entry.at("path").get<std::string>()});
    data.prefPath.emp = Member(paths, "emp", Json::array()).get<std::vector<std::string>>();
    data.prefPath.playerPath = Member(paths, "playerPath", Json("")).get<std::string>();
    data.prefPath.multiplaySessionPath = Member(paths, "multiplaySessionPath", Json("")).get<std::string>();
    return data;
}

const GameData* GameData::s() {
    if (*cache) return cache->get();
    const Json* table = App::Current().GetContent().Table(ResourcePath);
    if (!table) {
        Log::Error("cant find game data");
        return nullptr;
    }
    // The data is built completely before the cache is assigned, so a throw leaves the cache
    // empty, never half filled.
    try {
        *cache = std::make_shared<const GameData>(FromJson(*table));
    } catch (const Json::exception& error) {
        Log::Error("cant find game data: {}", error.what());
        return nullptr;
    }
    return cache->get();
}

}  // namespace md
