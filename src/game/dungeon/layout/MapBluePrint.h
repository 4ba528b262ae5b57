// Grows a level's room graph from a seed: a start room in the centre cell, further rooms by a
// random walk that sometimes links to an occupied neighbour, the theme's special rooms attached
// by chance and one exit room. The nodes and the grid that maps cells to nodes outlive scene
// loads; the map assembly and the minimap read them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/AppLocal.h"
#include "game/dungeon/layout/PlatNode.h"
#include "game/foundation/core/Singleton.h"
#include "game/foundation/random/ObjectRate.h"

namespace md {

class MapBuilder;

/// What the generator needs of one special-room entry of the theme: its tag, its chance and,
/// per template, the weight and the door numbers the template has.
struct SpecialRoomChoice {
    std::string tag;
    float rate = 0;
    ObjectRate<std::vector<int>> plats;
};

/// Cells to nodes; an empty cell holds none.
struct PlatGrid {
    int width = 0;
    int height = 0;
    std::vector<PlatNode*> cells;

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    /// Throws std::out_of_range outside the grid.
    PlatNode*& At(int x, int y);
    void Reset(int newWidth, int newHeight);
};

class MapBluePrint : public Singleton<MapBluePrint> {
public:
    static void Describe(Type<MapBluePrint>& type);

    static inline AppLocal<PlatGrid> map{};
    static inline AppLocal<std::vector<std::shared_ptr<PlatNode>>> platNodes{};
    static inline AppLocal<int> maxRoom{0};
    static inline AppLocal<bool> mapMultiplayGenerated{false};
    /// The grid a client makes when it has none.
    static constexpr int ClientGridSide = 20;
    /// Passes that may end without an exit room before one is accepted as it is.
    static constexpr int MaxExitRetries = 50;

    MapBuilder* mapBuilder = nullptr;
    float connectChange = 0.5f;
    std::pair<int, int> startPos{0, 0};
    bool regenerate = false;
    /// The theme's special rooms; the assembler fills it from the theme before generating.
    std::vector<SpecialRoomChoice> otherRooms;

    static int mapMaxleng() { return 2 * maxRoom.Get() + 1; }
    static int curRoomCount() { return static_cast<int>(platNodes->size()); }

    void StartGenerate(int seed);
    /// Rebuilds a received layout in a fresh grid that fits it (the record is validated).
    static void StartGenerate(const std::vector<PlatNodeNetwork>& platNodeNetworks);
    /// The handler of a received record: decodes it, logs and drops a bad one (false), else
    /// rebuilds it.
    static bool ReceiveBluePrint(std::string_view text);
    void Generating(PlatNode* platNode, int numgate, int maxRooms);
    void AddCustomPlat();
    /// True when an exit room was attached.
    bool AddExit();
    bool AddAvalibleGate(int i, int gateOfTheNewNode, const std::string& tag);

    static PlatNode* DrawNodeOnMap(std::shared_ptr<PlatNode> platNode);
    static PlatNode* GetNode(int x, int y);
    static PlatNode* GetPlat(int x, int y) { return GetNode(x, y); }
    /// The node in a cell, none outside the grid.
    static PlatNode* FindNode(int x, int y);
    static std::array<PlatNode*, DoorCount> GetAllDoor(const PlatNode* node);
    static PlatNode* GetDoor(const PlatNode* node, int door);
    std::pair<int, int> GetNormalizeNodePos(int index) const;
    std::pair<int, int> GetNormalizeNodePos(std::pair<int, int> pos) const;
    static bool CheckColider(int x, int y) { return FindNode(x, y) != nullptr; }
    /// The grid as digits, one row a line: 0 empty, 1 start, 2 dungeon, 3 exit, 4 special.
    static std::string PrintMaxtrix();
    static std::vector<PlatNodeNetwork> GeneratePlatNodeNetworksList();

    /// Sent by the master when a layout is ready; the co-op hub connects it to "RpcSetBluePrint".
    static inline AppLocal<std::function<void(const std::string&)>> CmdSetBluePrint{};

private:
    bool GeneratePass(int seed);
};

}  // namespace md
