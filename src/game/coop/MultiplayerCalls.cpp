// The hub's remote calls: each sender, and the handler that does the work on every receiver.
// The room and level calls of the dungeon are in MultiplayerDungeonCalls.cpp.
#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/online/NetworkView.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSystem.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/coop/NetID.h"
#include "game/coop/SessionWire.h"
#include "game/dungeon/layout/MapBluePrint.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/startup/AssetLoader.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/items/bag/MyBag.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/items/model/ItemPref.h"
#include "game/items/world/ItemMono.h"

namespace md {

namespace {

// Counted in bytes, and applied by the receiver, so the limit holds whatever length the sender
// passed.
constexpr size_t MaxNoticeText = 200;

std::string Clip(const std::string& text) {
    return text.size() <= MaxNoticeText ? text : text.substr(0, MaxNoticeText);
}

/// The object tagged with a network id: by its NetID, or an item lying in the world by its own.
Object* FindNetId(int id) {
    // Tags are searched before items, so a tagged object wins if both carry the id. Both loops
    // walk the scene's components, which suits a single call better than a per-frame check.
    for (NetID* tag : App::Current().FindAll<NetID>())
        if (tag->id == id) return &tag->GetObject();
    for (ItemMono* item : App::Current().FindAll<ItemMono>())
        if (item->netId == id) return &item->GetObject();
    return nullptr;
}

}  // namespace

// Who may call.

bool MultiplayerSession::FromMaster(std::string_view call) const {
    // Outside a room there is no other client to tell apart, so the call passes. A CallSender of 0
    // means the handler was called directly on this client, and the local actor then counts as the
    // sender.
    Realtime& realtime = *Client();
    if (!realtime.InRoom()) return true;
    int32_t sender = realtime.CallSender() ? realtime.CallSender() : realtime.LocalActor();
    if (sender == realtime.CurrentRoom()->master) return true;
    Log::Warn("{} from actor {}, who is not the master: dropped", call, sender);
    return false;
}

// The same sender rule as FromMaster, but compared with the owner of the view. A view id that
// can't be found here is refused as well, so a call that arrives before its view exists is
// dropped.
bool MultiplayerSession::FromOwnerOf(int viewId, std::string_view call) const {
    Realtime& realtime = *Client();
    if (!realtime.InRoom()) return true;
    int32_t sender = realtime.CallSender() ? realtime.CallSender() : realtime.LocalActor();
    NetworkView* view = realtime.FindView(viewId);
    if (view && view->Owner() == sender) return true;
    Log::Warn("{} about view {} from actor {}, who does not own it: dropped", call, viewId, sender);
    return false;
}

// The session's calls.

void MultiplayerSession::Loadlevel(const std::string& name) { Send(RpcTarget::All, "LoadLevelRPC", name); }

// Runs on the sender too, since Loadlevel sends to all. Both checks come before any state changes,
// so a dropped call leaves isMultiplay, sceneAsked and the hero as they were.
void MultiplayerSession::LoadLevelRPC(const std::string& name) {
    if (!FromMaster("LoadLevelRPC")) return;
    if (!GetApp().GetContent().HasScene(name)) {
        Log::Warn("LoadLevelRPC: no scene \"{}\": dropped", Clip(name));
        return;
    }
    *GamePlay::isMultiplay = true;
    *sceneAsked = name;
    // The hero kept from a game alone is this client's only: the scene's loader spawns the
    // networked one in its place.
    if (Object* avatar = AssetLoader::LocalAvatar())
        if (auto* view = avatar->Get<NetworkView>(); !view || view->ViewId() == 0) GetApp().Destroy(avatar);
    Client()->LoadScene(name);
}

void MultiplayerSession::SetPlayerReady(bool isReady) {
    // Answers once: after the first call the flag blocks further ones until ResetRoom clears it.
    if (*imReady) return;
    *imReady = true;
    Send(RpcTarget::Others, "RpcPlayerReady", isReady);
    // The message goes to the others, so this client records itself by calling the handler
    // directly, where the sender resolves to the local actor.
    if (MultiplayerSession* hub = Hub()) hub->RpcPlayerReady(isReady);
}

void MultiplayerSession::RpcPlayerReady(bool isReady) {
    Realtime& realtime = *Client();
    int32_t sender = realtime.CallSender() ? realtime.CallSender() : realtime.LocalActor();
    // Each player counts once, however often its client says so.
    if (isReady)
        readyActors->insert(sender);
    else
        readyActors->erase(sender);
    *curPlayerReady = static_cast<int>(readyActors->size());
    Log::Info("curplayer: {}/{}", *curPlayerReady, countPlayerRoom());
    // Each client keeps its own set and decides for itself, so the call that completes the set is
    // the one that starts the game here.
    CheckAllReady();
}

void MultiplayerSession::SendNotification(const std::string& tit, const std::string& mess) {
    Send(RpcTarget::All, "SendNotificationRPC", tit, mess);
}

void MultiplayerSession::SendNotificationRPC(const std::string& tit, const std::string& mess) {
    if (AnnounceManager* announce = AnnounceManager::s()) announce->NotiSlide(Clip(tit), Clip(mess));
}

// The level's calls.

void MultiplayerSession::CmdSetBluePrint(const std::string& mapData) {
    Log::Info("called on master to send mapData");
    // The caller already holds this blueprint, so it isn't sent back to itself; receivers take it
    // from the master alone.
    Send(RpcTarget::Others, "RpcSetBluePrint", mapData);
}

void MultiplayerSession::RpcSetBluePrint(const std::string& mapData) {
    if (!FromMaster("RpcSetBluePrint")) return;
    Log::Info("called from Rpc: map blueprint recived");
    MapBluePrint::ReceiveBluePrint(mapData);
}

void MultiplayerSession::CmdSetPos(glm::vec2 pos) { Send(RpcTarget::All, "RpcSetPos", pos); }

void MultiplayerSession::RpcSetPos(glm::vec2 pos) {
    // Any player of the room may pull the others in, to a place that is one.
    Realtime& realtime = *Client();
    int32_t sender = realtime.CallSender() ? realtime.CallSender() : realtime.LocalActor();
    // The client's own call passes without a lookup; a sender who has already left the room no
    // longer moves anyone.
    if (realtime.InRoom() && sender != realtime.LocalActor() && !realtime.FindPlayer(sender)) {
        Log::Warn("RpcSetPos from actor {}, who is not in the room: dropped", sender);
        return;
    }
    // A NaN or infinite coordinate would otherwise go straight into the hero's position.
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y)) {
        Log::Warn("RpcSetPos to a point that is not finite: dropped");
        return;
    }
    // Each client moves its own hero, not the copies of the others.
    if (ControllPlayer* avatar = ControllPlayer::s()) avatar->SetPos(pos);
}

// Items and units spawned for everyone.

void MultiplayerSession::CmdSpawnItem(glm::vec2 pos, int id, RpcTarget rpcTarget) {
    // The id is drawn once, by the sender, and travels with the call. That way the copies on all
    // receivers share one number, by which RpcDestroyNetIdObject can later find them.
    Send(rpcTarget, "RpcSpawnItem", pos, id, NextItemNetID());
}

void MultiplayerSession::RpcSpawnItem(glm::vec2 pos, int id, int netId) {
    if (!ItemManager::GetItem(id)) {
        Log::Warn("RpcSpawnItem: no item {}: dropped", id);
        return;
    }
    // NextItemNetID leaves the sign bit clear, so a negative id can't have come from it.
    if (netId < 0) {
        Log::Warn("RpcSpawnItem: network id {}: dropped", netId);
        return;
    }
    if (FindNetId(netId)) return;  // this client laid its copy already
    Object* holder = ItemManager::SpawnNetworkItem(pos, id, netId);
    if (!holder) return;
    // An existing tag is reused so that the object doesn't end up with two ids, of which FindNetId
    // might meet the wrong one first.
    NetID* tag = holder->Get<NetID>();
    if (!tag) tag = holder->Add<NetID>();
    tag->id = netId;
}

void MultiplayerSession::CmdDestroyNetIdObject(int id, RpcTarget target) { Send(target, "RpcDestroyNetIdObject", id); }

// An id without an object is an ordinary case, for instance when this copy is already gone, so it
// is logged as information and not as a warning.
void MultiplayerSession::RpcDestroyNetIdObject(int id) {
    Object* tagged = FindNetId(id);
    if (!tagged) {
        Log::Info("cant destroy object (netID:{})", id);
        return;
    }
    GetApp().Destroy(tagged);
}

void MultiplayerSession::CmdSpawnUnitID(glm::vec2 pos, int id, const std::string& method, const Json& input) {
    // The id goes before the position here, the reverse of this method's own parameters, because
    // the arguments have to follow the order RpcSpawnUnitID declares.
    Send(RpcTarget::All, "RpcSpawnUnitID", id, pos, method, input);
}

// The id -1 is the one value for which the handler stays silent when it finds no unit.
void MultiplayerSession::TestSendData(int a) { CmdSpawnUnitID({0, 0}, -1, "", Json::array({a})); }

void MultiplayerSession::RpcSpawnUnitID(int id, glm::vec2 pos, const std::string& method, const Json& input) {
    EffManager* effects = EffManager::s();
    if (!effects || !effects->GetUnitID(id)) {
        if (id != -1) Log::Warn("RpcSpawnUnitID: no unit {}: dropped", id);
        return;
    }
    Object* spawned = effects->Spawn(pos, id, false);
    if (!spawned) return;
    // The first component that implements INetPassData receives the data and the loop ends there;
    // a second one on the same object would get nothing.
    for (const auto& component : spawned->Components())
        if (auto* receiver = dynamic_cast<INetPassData*>(component.get())) {
            receiver->SendData(method, input);
            return;
        }
}

// A player's own actions.

void MultiplayerSession::CmdUseArtifact(int itemID, const Json& input) {
    // There are three routes. In a room the call goes to all, this client included, so nothing is
    // done directly. Alone, the hub's handler is called without the network. With no hub at all,
    // the artifact seam is called on the local hero, if both exist.
    int userId = ControllPlayer::getMainPlayerViewId();
    if (*GamePlay::isMultiplay && Client()->InRoom()) {
        Send(RpcTarget::All, "RpcUseArtifact", userId, itemID, input);
        return;
    }
    if (MultiplayerSession* hub = Hub())
        hub->RpcUseArtifact(userId, itemID, input);
    else if (ControllPlayer* avatar = ControllPlayer::s(); avatar && *CoopSeams::useArtifact)
        (*CoopSeams::useArtifact)(*avatar, itemID, input);
}

void MultiplayerSession::RpcUseArtifact(int userId, int itemID, const Json& input) {
    // The user id is an argument, so it is checked against the sender: a player can use an
    // artifact for its own hero and not in another's name.
    if (!FromOwnerOf(userId, "RpcUseArtifact")) return;
    ItemPref* item = ItemManager::GetItem(itemID);
    if (!item || !item->artifactItem()) {
        Log::Warn("RpcUseArtifact: item {} is no artifact: dropped", itemID);
        return;
    }
    // Outside a room the local hero is taken whatever the user id says, since there is just one
    // player.
    ControllPlayer* avatar = Client()->InRoom() ? PlayerSystem::GetPlayer(userId) : ControllPlayer::s();
    if (!avatar) {
        Log::Info("Cant find player :{}", userId);
        return;
    }
    if (*CoopSeams::useArtifact) (*CoopSeams::useArtifact)(*avatar, itemID, input);
}

void MultiplayerSession::CmdHealEff(glm::vec2 pos) { Send(RpcTarget::Others, "RpcHealEff", pos); }

void MultiplayerSession::RpcHealEff(glm::vec2 pos) {
    if (*CoopSeams::healEff) (*CoopSeams::healEff)(pos);
}

void MultiplayerSession::CmdHealAllPlayer(RpcTarget rpcTarget, float heal) {
    Send(rpcTarget, "RpcHealAllPlayer", heal);
}

void MultiplayerSession::RpcHealAllPlayer(float heal) {
    // Zero is let through and heals nothing; a negative amount would take health away.
    if (heal < 0) {
        Log::Warn("RpcHealAllPlayer: a heal of {} would hurt: dropped", heal);
        return;
    }
    // Health is changed on the client that owns the hero, so each receiver heals its own and
    // leaves the copies alone.
    if (ControllPlayer* avatar = ControllPlayer::s()) avatar->Heal(heal);
}

void MultiplayerSession::CmdSetItemCache(const std::map<int, int>& keyValuePairs, int playerID) {
    Send(RpcTarget::Others, "RpcSetItemCache", keyValuePairs, playerID);
}

void MultiplayerSession::RpcSetItemCache(const std::map<int, int>& keyValuePairs, int playerID) {
    // Lets a player overwrite the cached item counts of its own hero and of no other.
    if (!FromOwnerOf(playerID, "RpcSetItemCache")) return;
    if (MyBag* bag = MyBag::s()) bag->UpdateOtherPlayerItemCountCache(keyValuePairs, playerID);
}

}  // namespace md
