/*
 * Reads a theme's data into a Platform and answers questions about it afterwards. Read goes
 * through the rooms, the fights, the dressing and the special rooms in that order and gives up at
 * the first fault, so a caller gets a whole platform or none. The helpers write the fault to a
 * shared error string and return false or null, which Read passes up; FromContent logs it, while
 * CheckAll gathers the faults of each theme. Recipe, Templates and Sprites hand out pointers into
 * the platform's own tables, so those last only as long as it does.
 */
#include "game/dungeon/rooms/Platform.h"

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/scene/App.h"
#include "game/foundation/random/RandV2.h"

namespace md {
namespace {

// Writes the fault only if the caller wants it. The false suits the bool readers; the others
// return "Fail(...), nullptr" or "std::nullopt", where the comma operator drops the false and
// yields the empty value.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

RoomTemplateRef ReadRoom(const nlohmann::json& room, const std::string& where, const std::string& kind,
                         std::string* error) {
    // Also catches an absent key: Read passes a null value for it, which is no object, so a theme
    // without a start room reports "rooms/prison: start: no map".
    if (!room.is_object() || !room.contains("map") || !room["map"].is_string())
        return Fail(error, where + ": no map"), nullptr;
    auto made = std::make_shared<RoomTemplate>();
    made->name = room.value("name", kind);
    made->tagNode = kind;
    made->hard = room.value("hard", false);
    // Tested by hand because value() throws on a present field of the wrong type, which would lose
    // the place named in the fault.
    if (room.contains("prize") && !room["prize"].is_string())
        return Fail(error, where + ": prize: not a name"), nullptr;
    made->prize = room.value("prize", std::string());
    if (room.contains("decoration")) {
        const nlohmann::json& deco = room["decoration"];
        if (!deco.is_object()) return Fail(error, where + ": decoration: not a mapping"), nullptr;
        RoomTemplate::Decoration& d = made->decoration;
        // Each default is the field's own initial value, so an absent key leaves it as declared.
        // value() throws when a present key has another type; the catch turns that into an
        // ordinary fault.
        try {
            d.spawnUnit = deco.value("spawnUnit", d.spawnUnit);
            d.SpawnDeco = deco.value("SpawnDeco", d.SpawnDeco);
            d.DecoTag = deco.value("DecoTag", d.DecoTag);
            d.ChangeSprite = deco.value("ChangeSprite", d.ChangeSprite);
            d.SpriteTag = deco.value("SpriteTag", d.SpriteTag);
            d.RandomRotate = deco.value("RandomRotate", d.RandomRotate);
        } catch (const nlohmann::json::exception&) {
            return Fail(error, where + ": decoration: a field of the wrong kind"), nullptr;
        }
    }
    std::string why;
    auto map = RoomMap::Parse(room["map"].get<std::string>(), &why);
    if (!map) return Fail(error, where + " \"" + made->name + "\": " + why), nullptr;
    made->map = std::move(*map);
    return made;
}

/// A list of rooms with weights into a table.
bool ReadTable(const nlohmann::json& list, const std::string& where, const std::string& kind,
               ObjectRate<RoomTemplateRef>& table, std::string* error) {
    if (!list.is_array() || list.empty()) return Fail(error, where + ": no rooms");
    for (size_t i = 0; i < list.size(); i++) {
        RoomTemplateRef room = ReadRoom(list[i], where + "[" + std::to_string(i) + "]", kind, error);
        if (!room) return false;
        if (room->map.doors.empty() || room->map.DoorNumbers().empty())
            return Fail(error, where + "[" + std::to_string(i) + "]: a room with no door");
        // ReadRoom has shown that list[i] is an object, so value() can be called on it. A room
        // without a rate weighs 1: beside a single room of rate 3 it holds a quarter of the total
        // weight.
        table.ObjectList.push_back({list[i].value("rate", 1.0f), room});
    }
    return true;
}

bool ReadFights(const nlohmann::json& data, const std::string& where, MapGenerate::Platform& platform,
                std::string* error) {
    platform.monsterNumMin = data.value("monsterNumMin", platform.monsterNumMin);
    platform.MonsterNumMax = data.value("MonsterNumMax", platform.MonsterNumMax);
    platform.minWave = data.value("minWave", platform.minWave);
    platform.maxWave = data.value("maxWave", platform.maxWave);
    // The upper bound is left out of the draw, so equal bounds would leave nothing to draw: 3 and
    // 6 give 3, 4 or 5 monsters, while 3 and 3 are refused. The wave bounds below follow the same
    // rule.
    if (platform.monsterNumMin < 1 || platform.MonsterNumMax <= platform.monsterNumMin)
        return Fail(error, where + ": monsterNumMin must be at least 1 and below MonsterNumMax");
    if (platform.minWave < 0 || platform.maxWave <= platform.minWave)
        return Fail(error, where + ": minWave must be at least 0 and below maxWave");
    // value() returns a copy, and the named reference keeps it alive while items() walks it.
    // Without the key the copy is an empty mapping, and the theme simply has no recipes.
    const nlohmann::json& waves = data.value("waves", nlohmann::json::object());
    if (!waves.is_object()) return Fail(error, where + ": waves: not a mapping");
    for (const auto& [tag, recipe] : waves.items()) {
        std::string at = where + ": waves." + tag;
        if (!recipe.is_object() || !recipe.contains("monster") || !recipe["monster"].is_array())
            return Fail(error, at + ": no monster list");
        WaveMonsterDesign design;
        design.tag = tag;
        design.minNumTypeMonster = recipe.value("minNumTypeMonster", design.minNumTypeMonster);
        design.maxNumTypeMonster = recipe.value("maxNumTypeMonster", design.maxNumTypeMonster);
        for (const nlohmann::json& entry : recipe["monster"]) {
            if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number_integer() || !entry[1].is_number())
                return Fail(error, at + ": an entry is not [unit, weight]");
            // The file lists unit then weight, the table holds weight then unit: [12, 2.5] is
            // stored as {2.5, 12}.
            design.monster.ObjectList.push_back({entry[1].get<float>(), entry[0].get<int>()});
        }
        // Check needs the finished recipe, so it runs after the monsters are in and before the
        // move below empties design.
        if (std::string fault = design.Check(); !fault.empty()) return Fail(error, where + ": waves." + fault);
        platform.waveMonsterDesign.push_back(std::move(design));
    }
    const nlohmann::json& bosses = data.value("bosses", nlohmann::json::object());
    if (!bosses.is_object()) return Fail(error, where + ": bosses: not a mapping");
    for (const auto& [tag, units] : bosses.items()) {
        if (!units.is_array()) return Fail(error, where + ": bosses." + tag + ": not a list");
        for (const nlohmann::json& unit : units) {
            if (!unit.is_number_integer()) return Fail(error, where + ": bosses." + tag + ": not a unit id");
            // Flattened to one entry per unit: a tag with two units yields two entries, which
            // BossesOf collects again.
            platform.Boss.push_back({tag, unit.get<int>()});
        }
    }
    return true;
}

/// A mapping of tags to lists of [name, weight] into the entries of a tagged table.
template <class Add>
bool ReadNamed(const nlohmann::json& data, const std::string& key, const std::string& where, std::string* error,
               Add add) {
    const nlohmann::json& tables = data.value(key, nlohmann::json::object());
    if (!tables.is_object()) return Fail(error, where + ": " + key + ": not a mapping");
    for (const auto& [tag, list] : tables.items()) {
        std::string at = where + ": " + key + "." + tag;
        if (!list.is_array() || list.empty()) return Fail(error, at + ": not a list of [name, weight]");
        for (const nlohmann::json& entry : list) {
            if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_number() ||
                entry[1].get<float>() <= 0)
                return Fail(error, at + ": an entry is not [name, weight above 0]");
            add(tag, entry[0].get<std::string>(), entry[1].get<float>());
        }
    }
    return true;
}

bool ReadDressing(const nlohmann::json& data, const std::string& where, MapGenerate::Platform& platform,
                  std::string* error) {
    auto& templates = platform.GameOb.ObjectList;
    auto& sprites = platform.sprite.ObjectList;
    return ReadNamed(data, "GameOb", where, error,
                     [&](const std::string& tag, const std::string& name, float rate) {
                         // ReadNamed hands over a tag's entries in one run, and a mapping holds
                         // each tag once, so comparing with the last table is enough: three names
                         // under one tag make one table of three.
                         if (templates.empty() || templates.back().Tag != tag) templates.push_back({tag, {}});
                         templates.back().Object.ObjectList.push_back({rate, name});
                     }) &&
           ReadNamed(data, "sprite", where, error, [&](const std::string& tag, const std::string& name, float rate) {
               if (sprites.empty() || sprites.back().Tag != tag) sprites.push_back({tag, {}});
               sprites.back().Object.ObjectList.push_back({tag, 0, rate, name});
           });
}

bool AllFourDoors(const RoomTemplateRef& room) { return room->map.DoorNumbers().size() == 4; }

}  // namespace

std::optional<MapGenerate::Platform> MapGenerate::Platform::FromContent(const std::string& theme) {
    const nlohmann::json* data = App::Current().GetContent().Table("rooms/" + theme);
    if (!data) {
        Log::Error("no rooms for the theme \"{}\"", theme);
        return std::nullopt;
    }
    std::string error;
    auto platform = Read(*data, "rooms/" + theme, &error);
    // Read only reports its fault; the logging is done here, so CheckAll can use Read without
    // writing to the log.
    if (!platform) Log::Error("{}", error);
    return platform;
}

std::vector<std::string> MapGenerate::Platform::CheckAll() {
    std::vector<std::string> faults;
    // A copy, because the tutorial is added for this check and Themes is const.
    std::vector<std::string> files = Themes;
    files.push_back(TutorialTheme);
    for (const std::string& theme : files) {
        const nlohmann::json* data = App::Current().GetContent().Table("rooms/" + theme);
        std::string error;
        // A theme gives at most one read fault, since Read stops at the first. Missing templates
        // are listed one by one, and only for a theme that could be read; platform is still in
        // scope in the last else.
        if (!data)
            faults.push_back("content/data/rooms/" + theme + ".yaml: missing");
        else if (auto platform = Read(*data, "content/data/rooms/" + theme + ".yaml", &error); !platform)
            faults.push_back(error);
        else
            for (std::string& fault : platform->MissingTemplates())
                faults.push_back("content/data/rooms/" + theme + ".yaml: " + fault);
    }
    return faults;
}

std::optional<MapGenerate::Platform> MapGenerate::Platform::Read(const nlohmann::json& data, const std::string& where,
                                                                 std::string* error) {
    MapGenerate::Platform platform;
    if (!data.is_object()) return Fail(error, where + ": not a mapping"), std::nullopt;
    platform.NameMap = data.value("name", std::string());
    platform.look = data.value("look", platform.NameMap);
    platform.minRoom = data.value("minRoom", 5);
    platform.maxRoom = data.value("maxRoom", 8);
    // Equal bounds are allowed here, unlike for monsters and waves, because mapNum adds one to the
    // upper bound before drawing.
    if (platform.minRoom < 0 || platform.maxRoom < platform.minRoom || platform.maxRoom > 9)
        return Fail(error, where + ": room budget outside 0 to 9"), std::nullopt;
    // Stands for an absent key: being null, it is neither object nor list, so ReadRoom and
    // ReadTable refuse it with their own fault.
    const nlohmann::json noRoom;
    platform.startNode = ReadRoom(data.value("start", noRoom), where + ": start", "Start", error);
    if (!platform.startNode) return std::nullopt;
    platform.endNode = ReadRoom(data.value("end", noRoom), where + ": end", "End", error);
    if (!platform.endNode) return std::nullopt;
    platform.bossRoom = ReadRoom(data.value("boss", noRoom), where + ": boss", "Boss", error);
    if (!platform.bossRoom) return std::nullopt;
    // The start and the exit are reached from any side, and so are the fight rooms, which
    // must take any set of linked doors.
    if (!AllFourDoors(platform.startNode) || !AllFourDoors(platform.endNode))
        return Fail(error, where + ": the start and the exit need doors on all four sides"), std::nullopt;
    if (!ReadTable(data.value("rooms", noRoom), where + ": rooms", "Fight", platform.platfomBlueprints, error))
        return std::nullopt;
    for (const auto& entry : platform.platfomBlueprints.ObjectList)
        if (!AllFourDoors(entry.Object))
            return Fail(error, where + ": rooms \"" + entry.Object->name + "\" needs doors on all four sides"),
                   std::nullopt;
    if (!ReadFights(data, where, platform, error)) return std::nullopt;
    if (!ReadDressing(data, where, platform, error)) return std::nullopt;
    const nlohmann::json& special = data.value("special", nlohmann::json::array());
    for (size_t i = 0; i < special.size(); i++) {
        OtherRoom other;
        other.tag = special[i].value("tag", std::string());
        other.rate = special[i].value("rate", 0.0f);
        std::string at = where + ": special[" + std::to_string(i) + "]";
        // A special node is tagged "entry.index", so the dot is kept for that and refused in a
        // room's tag.
        if (other.tag.empty() || other.tag.find('.') != std::string::npos)
            return Fail(error, at + ": bad tag"), std::nullopt;
        // Special rooms need only one door, not four; SpecialRoomChoices passes their door numbers
        // on to the layout.
        if (!ReadTable(special[i].value("rooms", noRoom), at, other.tag, other.plats, error)) return std::nullopt;
        platform.otherRooms.push_back(std::move(other));
    }
    return platform;
}

// The first match wins. The pointer refers into waveMonsterDesign and must not be kept once that
// vector grows or the platform goes away.
WaveMonsterDesign* MapGenerate::Platform::Recipe(const std::string& tag) {
    for (WaveMonsterDesign& design : waveMonsterDesign)
        if (design.tag == tag) return &design;
    return nullptr;
}

std::vector<std::string> MapGenerate::Platform::MissingTemplates() const {
    std::vector<std::string> missing;
    Content& content = App::Current().GetContent();
    auto check = [&](const std::string& name, const std::string& where) {
        // An empty name means none was given, as for a room without a prize. A name used in two
        // places is listed twice, each time with its place.
        if (!name.empty() && !content.Template(name)) missing.push_back(where + ": no template \"" + name + "\"");
    };
    for (const auto& table : GameOb.ObjectList)
        for (const auto& entry : table.Object.ObjectList) check(entry.Object, "GameOb." + table.Tag);
    auto rooms = [&](const ObjectRate<RoomTemplateRef>& list) {
        for (const auto& entry : list.ObjectList) check(entry.Object->prize, entry.Object->name + ": prize");
    };
    rooms(platfomBlueprints);
    for (const OtherRoom& other : otherRooms) rooms(other.plats);
    return missing;
}

ObjectRate<std::string>* MapGenerate::Platform::Templates(const std::string& tag) {
    for (auto& entry : GameOb.ObjectList)
        if (entry.Tag == tag) return &entry.Object;
    return nullptr;
}

ObjectRateWithID<std::string>* MapGenerate::Platform::Sprites(const std::string& tag) {
    for (auto& entry : sprite.ObjectList)
        if (entry.Tag == tag) return &entry.Object;
    return nullptr;
}

std::vector<int> MapGenerate::Platform::BossesOf(const std::string& tag) const {
    std::vector<int> units;
    for (const BossEntry& entry : Boss)
        if (entry.tag == tag) units.push_back(entry.unit);
    return units;
}

// EngineRange leaves out its upper bound, so one is added: 5 and 8 become a draw from 5 up to but
// not including 9.
int MapGenerate::Platform::mapNum() const { return RandV2::EngineRange(minRoom, maxRoom + 1); }

// Reduces each room to its weight and door numbers. Order is kept in both lists, so a position in
// a choice points to the same room in otherRooms; sorting or filtering here would break that
// match.
std::vector<SpecialRoomChoice> MapGenerate::Platform::SpecialRoomChoices() const {
    std::vector<SpecialRoomChoice> choices;
    for (const OtherRoom& other : otherRooms) {
        SpecialRoomChoice choice{other.tag, other.rate, {}};
        for (const auto& entry : other.plats.ObjectList)
            choice.plats.ObjectList.push_back({entry.rate, entry.Object->map.DoorNumbers()});
        choices.push_back(std::move(choice));
    }
    return choices;
}

}  // namespace md
