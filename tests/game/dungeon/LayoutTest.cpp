/*
 * Generates dungeon layouts from seeds and checks the rules they must keep, then passes them
 * through their text record and back. Generator writes to static state of MapBluePrint (the room
 * budget, the node list and the grid), so each call replaces the layout before it and results must
 * be read before the next one. The last tests feed hand-written records to the decoder, both one
 * it must accept and many it must refuse.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/Log.h"
#include "game/dungeon/ReachableRooms.h"
#include "game/dungeon/layout/MapBluePrint.h"
#include "game/dungeon/layout/MapRecord.h"
#include "support/GameFixture.h"

namespace md {
namespace {

/// A generator in a scene of its own, with a shop and a treasure room to attach.
struct Generator {
    GameFixture game;
    MapBluePrint* blueprint = nullptr;

    // Registers two kinds of special room. The shop has three templates and the treasure room one,
    // which decides the tag indexes a layout can carry.
    Generator() {
        blueprint = game.GetApp().CreateObject("map")->Add<MapBluePrint>();
        SpecialRoomChoice shop{"SellRoom", 0.7f, {}};
        shop.plats.ObjectList = {{1, {DoorDown}}, {1, {DoorUp, DoorLeft}}, {2, {0, 1, 2, 3}}};
        SpecialRoomChoice treasure{"Treasure", 0.5f, {}};
        treasure.plats.ObjectList = {{1, {DoorRight}}};
        blueprint->otherRooms = {shop, treasure};
    }
    // The budget is static and has to be set before StartGenerate. The result is a list of plain
    // records, so it can be kept and compared after later layouts have replaced the live nodes.
    std::vector<PlatNodeNetwork> Generate(int rooms, int seed) {
        MapBluePrint::maxRoom = rooms;
        blueprint->StartGenerate(seed);
        return MapBluePrint::GeneratePlatNodeNetworksList();
    }
};

/// Quiet logs for a test that generates thousands of layouts.
struct Quiet {
    Quiet() { Log::SetEcho(false); }
    // Runs even when an assertion ends the test early, so the tests that follow log as usual.
    ~Quiet() { Log::SetEcho(true); }
};

TEST(Layout, ManyLayoutsAreConnectedHaveOneExitAndSurviveTheirRecord) {
    Generator generator;
    Quiet quiet;
    for (int seed = 0; seed < 10000; seed++) {
        // Cycles through budgets 1 to 9: seed 8 gives 9 rooms and seed 9 gives 1 again.
        int rooms = 1 + seed % 9;
        // The factor spreads the seeds out; the largest, 9999 * 7919 = 79182081, still fits an
        // int.
        auto sent = generator.Generate(rooms, seed * 7919);
        SCOPED_TRACE(::testing::Message() << "seed " << seed * 7919 << " rooms " << rooms);
        // As many rooms reachable as there are nodes means that none is cut off.
        ASSERT_EQ(ReachableRooms(), MapBluePrint::platNodes->size());
        int exits = 0;
        for (const auto& node : *MapBluePrint::platNodes) exits += node->tag == PlatNode::EndTag;
        ASSERT_EQ(exits, 1);
        ASSERT_EQ(MapBluePrint::platNodes->front()->countGate(), 1);

        std::string error;
        auto received = MapRecord::Decode(MapRecord::Encode(sent), &error);
        ASSERT_TRUE(received) << error;
        ASSERT_EQ(*received, sent);
        // Building from the decoded record and listing the nodes again must give what was sent, so
        // the receiver ends up with the sender's layout and not just with the same text.
        MapBluePrint::StartGenerate(*received);
        ASSERT_EQ(MapBluePrint::GeneratePlatNodeNetworksList(), sent);
    }
}

TEST(Layout, TheSameSeedGivesTheSameLayoutAndNodeSeeds) {
    Generator generator;
    auto first = generator.Generate(7, 1234);
    // Another layout is made in between, so the repeat cannot pass merely because the first was
    // still in memory.
    auto other = generator.Generate(7, 4321);
    auto again = generator.Generate(7, 1234);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST(Layout, NoRoomBudgetLeavesTheStartAloneWithoutExit) {
    Generator generator;
    auto nodes = generator.Generate(0, 5);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].tag, "Start");
    // An empty initializer makes all four doors false: a start room on its own leads nowhere.
    EXPECT_EQ(nodes[0].door, (std::array<bool, 4>{}));
}

TEST(Layout, SpecialRoomsAreTaggedWithTheirTemplateIndexAndNeverTouchTheStart) {
    Generator generator;
    Quiet quiet;
    std::set<std::string> tags;
    for (int seed = 0; seed < 200; seed++) {
        generator.Generate(6, seed);
        for (const auto& node : *MapBluePrint::platNodes) {
            // The three ordinary tags are skipped, which leaves the special rooms.
            if (node->tag == "Start" || node->tag == "Dungeon" || node->tag == "End") continue;
            tags.insert(node->tag);
            for (PlatNode* next : node->platNodes())
                if (next) EXPECT_NE(next->tag, "Start");
        }
    }
    // Comparing whole sets proves two things: over 200 seeds each template turned up at least
    // once, and no other tag did.
    EXPECT_EQ(tags, (std::set<std::string>{"SellRoom.0", "SellRoom.1", "SellRoom.2", "Treasure.0"}));
}

TEST(Layout, AReceivedLayoutReplacesTheOldGridAndMayLieBeyondTwentyCells) {
    Generator generator;
    generator.Generate(9, 77);
    // Two rooms side by side: the start at x 40 opens its fourth door and the exit at x 41 its
    // third, so the passage is open from both sides.
    auto record = MapRecord::Decode(R"([{"seed":1,"door":[false,false,false,true],"tag":"Start","x":40,"y":30},)"
                                    R"({"seed":2,"door":[false,false,true,false],"tag":"End","x":41,"y":30}])");
    ASSERT_TRUE(record);
    // Cleared first, so that finding it true afterwards shows that receiving the record set it.
    MapBluePrint::mapMultiplayGenerated = false;
    EXPECT_TRUE(MapBluePrint::ReceiveBluePrint(MapRecord::Encode(*record)));
    EXPECT_TRUE(*MapBluePrint::mapMultiplayGenerated);
    ASSERT_EQ(MapBluePrint::platNodes->size(), 2u);
    int occupied = 0;
    // Counts every filled cell of the grid and not just the nodes in the list, which would miss
    // cells still pointing at the old layout.
    for (PlatNode* cell : MapBluePrint::map->cells) occupied += cell != nullptr;
    EXPECT_EQ(occupied, 2);  // nothing left of the generated layout
    EXPECT_TRUE(MapBluePrint::platNodes->front()->IsOpen(DoorRight));
}

TEST(Layout, BadRecordsAreRefused) {
    GameFixture game;
    // Fits the start room made below: the start at y 5 opens its first door and the exit at y 6
    // its second, which makes one shared passage.
    const std::string end = R"({"seed":2,"door":[false,true,false,false],"tag":"End","x":5,"y":6})";
    auto start = [](const std::string& members) {
        return R"({"seed":1,"door":[true,false,false,false],"tag":"Start",)" + members + "}";
    };
    const std::string good = "[" + start(R"("x":5,"y":5)") + "," + end + "]";
    // The plain pair must be accepted first; otherwise the cases built from the same pieces could
    // be refused for a mistake in the pieces.
    ASSERT_TRUE(MapRecord::Decode(good));
    struct Case {
        const char* why;
        std::string text;
    };
    const Case cases[] = {
        {"not JSON", "[{"},
        {"not an array", R"({"seed":1})"},
        {"empty", "[]"},
        {"an element not an object", "[1]"},
        {"no seed", R"([{"door":[false,false,false,false],"tag":"Start","x":1,"y":1}])"},
        {"seed too large", R"([{"seed":999999,"door":[false,false,false,false],"tag":"Start","x":1,"y":1}])"},
        {"seed a fraction", R"([{"seed":1.5,"door":[false,false,false,false],"tag":"Start","x":1,"y":1}])"},
        {"seed a text", R"([{"seed":"1","door":[false,false,false,false],"tag":"Start","x":1,"y":1}])"},
        {"three doors", R"([{"seed":1,"door":[false,false,false],"tag":"Start","x":1,"y":1}])"},
        {"a door not a boolean", R"([{"seed":1,"door":[0,false,false,false],"tag":"Start","x":1,"y":1}])"},
        {"negative cell", "[" + start(R"("x":-1,"y":5)") + "]"},
        {"cell beyond any grid", "[" + start(R"("x":5,"y":100000)") + "]"},
        {"huge number", "[" + start(R"("x":5,"y":1e300)") + "]"},
        {"unknown tag", "[" + start(R"("x":5,"y":5)") + "," +
                            R"({"seed":2,"door":[false,true,false,false],"tag":"Boss","x":5,"y":6}])"},
        {"special tag without index", "[" + start(R"("x":5,"y":5)") + "," +
                                          R"({"seed":2,"door":[false,true,false,false],"tag":"Shop.","x":5,"y":6}])"},
        {"start not first", "[" + end + "," + start(R"("x":5,"y":5)") + "]"},
        {"two nodes in one cell", "[" + start(R"("x":5,"y":5)") + "," + end + "," +
                                      R"({"seed":3,"door":[false,false,false,false],"tag":"Dungeon","x":5,"y":6}])"},
        {"one-sided door", "[" + start(R"("x":5,"y":5)") + "," +
                               R"({"seed":2,"door":[false,false,false,false],"tag":"End","x":5,"y":6}])"},
        {"cannot be reached", "[" + start(R"("x":5,"y":5)") + "," + end + "," +
                                  R"({"seed":3,"door":[false,false,false,false],"tag":"Dungeon","x":9,"y":9}])"},
        {"two exits",
         "[" + start(R"("x":5,"y":5)") + "," +
             R"({"seed":2,"door":[true,true,false,false],"tag":"End","x":5,"y":6},{"seed":2,"door":[false,true,false,false],"tag":"End","x":5,"y":7}])"},
        {"too long", std::string(MapRecord::MaxTextBytes + 1, ' ')},
    };
    // Each refusal must also fill in the error text, so a caller can report why a record was
    // turned down.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(MapRecord::Decode(c.text, &error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
    MapBluePrint::mapMultiplayGenerated = false;
    // The same refusal seen from the receiving side: an empty array returns false and leaves the
    // flag down, so nobody takes the map for ready.
    EXPECT_FALSE(MapBluePrint::ReceiveBluePrint("[]"));
    EXPECT_FALSE(*MapBluePrint::mapMultiplayGenerated);
}

}  // namespace
}  // namespace md
