// The dungeon layout that a peer sends: the whole input is the record as it arrives, read,
// checked and rebuilt into the grid as a guest's game does. What is accepted must be a layout
// that can be played: every room reached from the start, and the same record when sent on.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "game/dungeon/ReachableRooms.h"
#include "game/dungeon/layout/MapBluePrint.h"
#include "game/dungeon/layout/MapRecord.h"
#include "support/GameFixture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    md::fuzz::SetUpEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace md;
    static GameFixture* game = new GameFixture();
    static MapBluePrint* blueprint = game->GetApp().CreateObject("map")->Add<MapBluePrint>();
    App::Scope scope(game->GetApp());
    fuzz::NoExceptions noExceptions;
    std::string_view text = fuzz::Text(data, size);
    auto decoded = MapRecord::Decode(text);
    bool received = blueprint->ReceiveBluePrint(text);
    fuzz::Require(received == decoded.has_value(), "the grid and the record disagree on the layout");
    if (!received) return 0;
    fuzz::Require(MapBluePrint::platNodes->size() == decoded->size(), "a room of the record was not built");
    fuzz::Require(ReachableRooms() == decoded->size(), "a room cannot be reached from the start");
    auto again = MapRecord::Decode(MapRecord::Encode(MapBluePrint::GeneratePlatNodeNetworksList()));
    fuzz::Require(again && *again == *decoded, "the rebuilt layout does not send the same record");
    return 0;
}
