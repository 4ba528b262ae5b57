// The hub's calls about the dungeon level: the room everyone is shown, the players ready for the
// level, the room cleared, the portal taken and the chest of a cleared room.
#include "base/Log.h"
#include "engine/scene/Object.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/coop/SessionWire.h"
#include "game/dungeon/objects/ObjectManager.h"
#include "game/dungeon/rooms/MapBuilder.h"
#include "game/foundation/balance/GamePlay.h"

namespace md {

void MultiplayerSession::CmdSetDung(int index) { Send(RpcTarget::All, "RpcSetDung", index); }

void MultiplayerSession::RpcSetDung(int index) {
    MapBuilder* builder = MapBuilder::s();
    if (!builder) return;
    PlatfomBlueprint* shown = nullptr;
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
    Log::Info("player ready (the level's count is kept by the run): {}", name);
}

void MultiplayerSession::CmdLvFinish() { Send(RpcTarget::All, "RpcLvFinish"); }

void MultiplayerSession::RpcLvFinish() {
    if (!FromMaster("RpcLvFinish")) return;
    Log::Info("{}", "room finished (the fight is kept by the run)");
}

void MultiplayerSession::CmdEnterPortal() { Send(RpcTarget::All, "RpcEnterPortal"); }

void MultiplayerSession::RpcEnterPortal() { Log::Info("{}", "portal entered (the portal is kept by the run)"); }

void MultiplayerSession::CmdSpawnChest(glm::vec2 pos, int qual) {
    ObjectManager::SpawnChest(pos, qual);
    if (*GamePlay::isMultiplay) Send(RpcTarget::Others, "RpcSpawnChest", pos, qual);
}

void MultiplayerSession::RpcSpawnChest(glm::vec2 pos, int qual) {
    if (!FromMaster("RpcSpawnChest")) return;
    ObjectManager::SpawnChest(pos, qual);
}

}  // namespace md
