// The hub's calls about the dungeon level: the room everyone is shown, the players ready for the
// level, the room cleared, the portal taken and the chest of a cleared room.
#include "base/Log.h"
#include "engine/scene/Object.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/coop/SessionWire.h"
#include "game/dungeon/objects/ObjectManager.h"
#include "game/dungeon/rooms/MapBuilder.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/dungeon/run/Portal.h"
#include "game/foundation/balance/GamePlay.h"

namespace md {

void MultiplayerSession::CmdSetDung(int index) { Send(RpcTarget::All, "RpcSetDung", index); }

// Looks the room up before touching any, then hides all rooms and shows the one found. Hiding
// first would leave the level blank when the index matches no room.
void MultiplayerSession::RpcSetDung(int index) {
    MapBuilder* builder = MapBuilder::s();
    if (!builder) return;
    PlatfomBlueprint* shown = nullptr;
    // Empty references are skipped, and if two rooms shared an id the later one would be shown.
    for (const Ref<PlatfomBlueprint>& plat : builder->allPlats)
        if (plat && plat->platID == index) shown = plat.Get();
    if (!shown) {
        Log::Warn("RpcSetDung: no room {} in this level: dropped", index);
        return;
    }
    for (const Ref<PlatfomBlueprint>& plat : builder->allPlats)
        if (plat) plat->GetObject().SetActive(false);
    shown->GetObject().SetActive(true);
}

void MultiplayerSession::CmdPlayerReadyDung() {
    Log::Info("called player ready on master");
    Send(RpcTarget::All, "RpcPlayerReadyDung", PlayerInfo::PlayerName());
}

void MultiplayerSession::RpcPlayerReadyDung(const std::string& name) {
    PlatManager::AddPlayerReady(name);
    Log::Info("player ready: {}/{}", PlatManager::playerReady(), countPlayerRoom());
    // The comparison is "at least" because the room can shrink after players have reported: three
    // ready in a room that now holds two still ends the wait. Emitting false is also what the
    // playerLeft handler does for the same purpose.
    if (PlatManager::playerReady() >= countPlayerRoom()) CoopSeams::waitForOtherPlayer->Emit(false, {});
}

void MultiplayerSession::CmdLvFinish() { Send(RpcTarget::All, "RpcLvFinish"); }

void MultiplayerSession::RpcLvFinish() {
    if (!FromMaster("RpcLvFinish")) return;
    // A client with no current room has nothing to finish and ignores the call.
    if (Dung* room = PlatManager::currentDung()) room->LvFinish();
}

void MultiplayerSession::CmdEnterPortal() { Send(RpcTarget::All, "RpcEnterPortal"); }

void MultiplayerSession::RpcEnterPortal() { Portal::Enter(); }

void MultiplayerSession::CmdSpawnChest(glm::vec2 pos, int qual) {
    // The caller lays its chest at once and then tells the others; sending to all as well would
    // give it a second one. Receivers accept the call from the master alone.
    ObjectManager::SpawnChest(pos, qual);
    if (*GamePlay::isMultiplay) Send(RpcTarget::Others, "RpcSpawnChest", pos, qual);
}

void MultiplayerSession::RpcSpawnChest(glm::vec2 pos, int qual) {
    if (!FromMaster("RpcSpawnChest")) return;
    ObjectManager::SpawnChest(pos, qual);
}

// Gives -1 for "not known": no client, no room, no such property, or a text other than the two
// names, such as the empty one MakeRoomOptions writes for a mode that is neither 0 nor 1.
int MultiplayerSession::RoomHardMode() {
    Realtime* client = Client();
    const JoinedRoom* room = client ? client->CurrentRoom() : nullptr;
    if (!room) return -1;
    auto found = room->info.properties.find(HardModeKey);
    if (found == room->info.properties.end()) return -1;
    if (found->second == "Normal") return static_cast<int>(PlatManager::HardMode::Normal);
    if (found->second == "Hard") return static_cast<int>(PlatManager::HardMode::Hard);
    return -1;
}

// Keeps the order of the room's player list; outside a room the list is empty.
std::vector<std::string> MultiplayerSession::RoomPlayerNames() {
    Realtime* client = Client();
    const JoinedRoom* room = client ? client->CurrentRoom() : nullptr;
    std::vector<std::string> names;
    if (room)
        for (const NetPlayer& player : room->players) names.push_back(player.name);
    return names;
}

}  // namespace md
