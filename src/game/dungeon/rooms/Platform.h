// A theme's rooms and the numbers that shape a level of it, read from content/data/rooms/.
// Each room template is a character map with its kind; the ordinary fight rooms and each
// special room are drawn by weight.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/dungeon/layout/MapBluePrint.h"
#include "game/dungeon/rooms/RoomMap.h"
#include "game/dungeon/rooms/WaveMonsterDesign.h"
#include "game/foundation/random/ObjectRate.h"

namespace md {

/// One room template: its map and what kind of room it is ("Fight", "Start", "End",
/// "SellRoom", "Treasure", "Cursed", "Boss").
struct RoomTemplate {
    std::string name;
    std::string tagNode;
    bool hard = false;  // a fight room made to be hard: more traps, less cover
    /// The template each `$` of the room holds (a shop's pedestal); empty: each is a prize
    /// point that lays out one of the theme's "Prize" templates.
    std::string prize;
    /// What each `d` of the room dresses itself with.
    struct Decoration {
        bool spawnUnit = true;
        bool SpawnDeco = false;
        std::string DecoTag;
        bool ChangeSprite = true;
        std::string SpriteTag = "Decal";
        bool RandomRotate = false;
    } decoration;
    RoomMap map;
};
using RoomTemplateRef = std::shared_ptr<const RoomTemplate>;

// In its own namespace: the engine has a Platform of its own (the device).
namespace MapGenerate {

class Platform {
public:
    struct OtherRoom {
        std::string tag;
        float rate = 0;
        ObjectRate<RoomTemplateRef> plats;
    };

    static inline const std::vector<std::string> Themes{"prison", "crypt", "desert", "forest", "ice"};
    /// The rooms of the tutorial, a scene of its own outside the run.
    static inline const std::string TutorialTheme = "tutorial";

    /// The theme from content/data/rooms/NAME.yaml; nothing after logging its fault.
    static std::optional<Platform> FromContent(const std::string& theme);
    /// The faults of every theme's rooms, one a line; empty when all are sound.
    static std::vector<std::string> CheckAll();
    /// `where` prefixes faults: "rooms/prison: rooms[3] \"cells\": row 4: ...".
    static std::optional<Platform> Read(const nlohmann::json& data, const std::string& where, std::string* error);

    std::string NameMap;
    /// The theme whose art draws the rooms: the theme itself unless the file names another.
    std::string look;
    int minRoom = 5;
    int maxRoom = 8;
    float offsetX = 0;
    float offsetY = 0;
    RoomTemplateRef startNode;
    RoomTemplateRef endNode;
    RoomTemplateRef bossRoom;
    std::vector<OtherRoom> otherRooms;
    ObjectRate<RoomTemplateRef> platfomBlueprints;

    // The fights of the theme: monsters a wave, waves a room (each a draw with the upper bound
    // left out), the wave recipes by tag and the bosses by difficulty name.
    struct BossEntry {
        std::string tag;
        int unit = -1;
    };
    int monsterNumMin = 3;
    int MonsterNumMax = 6;
    int minWave = 2;
    int maxWave = 4;
    std::vector<WaveMonsterDesign> waveMonsterDesign;
    std::vector<BossEntry> Boss;

    // What dresses the rooms: weighted tables of template names by tag ("Prize" is what a
    // prize point lays out, "BossDeco" dresses the boss room, the others are decoration
    // tags) and weighted tables of sprite names by tag.
    ObjectTag<ObjectRate<std::string>> GameOb;
    ObjectTag<ObjectRateWithID<std::string>> sprite;

    /// The table with that tag, its bag kept across draws; null when the theme has none.
    ObjectRate<std::string>* Templates(const std::string& tag);
    ObjectRateWithID<std::string>* Sprites(const std::string& tag);
    /// The templates that the tables and the rooms name and the content lacks.
    std::vector<std::string> MissingTemplates() const;

    /// The recipe with that tag ("Normal_0"); null when the theme has none.
    WaveMonsterDesign* Recipe(const std::string& tag);
    /// The boss units of a difficulty.
    std::vector<int> BossesOf(const std::string& tag) const;

    /// A room budget drawn in [minRoom, maxRoom].
    int mapNum() const;
    /// What the layout generator needs of the special rooms: tags, chances, weights and doors.
    std::vector<SpecialRoomChoice> SpecialRoomChoices() const;
};

}  // namespace MapGenerate

}  // namespace md
