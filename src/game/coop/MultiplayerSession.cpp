/*
 * Ties the co-op session to the realtime client and to the rest of the game. OnCreate makes the
 * new object the hub, then installs the seams through which other systems reach the session and
 * subscribes to the client's events. In the hub, ready players collect in a set until
 * CheckAllReady starts the game through LoadSceneLoading. A lost connection clears that state in
 * OnDisconnected, while lastRoom survives so that MainReconnect can return to it. Most state is
 * shared by static members; the connections, lastRoom and the spawn guard belong to the hub
 * object.
 */
#include "game/coop/MultiplayerSession.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Object.h"
#include "game/combat/perks/LevelBuffPanel.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSeams.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/coop/SessionWire.h"
#include "game/coop/lobby/LobbyText.h"
#include "game/dungeon/layout/MapBluePrint.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/startup/AssetLoader.h"
#include "game/foundation/startup/GameData.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/items/model/ItemSeams.h"
#include "game/online/backend/BackendManager.h"

namespace md {

MD_COMPONENT(MultiplayerSession);

namespace {

// Without an AnnounceManager in the scene the message is dropped, which is why OnDisconnected
// delays its toast after a change of screen.
void Toast(const std::string& title, const std::string& description) {
    if (AnnounceManager* announce = AnnounceManager::s()) announce->NotiSlide(title, description);
}

}  // namespace

// The strings are the ones the senders pass to Send, so renaming a handler means changing both
// places. The arguments of a Send must likewise match the handler's parameters in order.
void MultiplayerSession::Describe(Type<MultiplayerSession>& type) {
    type.Method("LoadLevelRPC", &MultiplayerSession::LoadLevelRPC)
        .Method("RpcPlayerReady", &MultiplayerSession::RpcPlayerReady)
        .Method("SendNotificationRPC", &MultiplayerSession::SendNotificationRPC)
        .Method("RpcSetBluePrint", &MultiplayerSession::RpcSetBluePrint)
        .Method("RpcSetDung", &MultiplayerSession::RpcSetDung)
        .Method("RpcPlayerReadyDung", &MultiplayerSession::RpcPlayerReadyDung)
        .Method("RpcLvFinish", &MultiplayerSession::RpcLvFinish)
        .Method("RpcEnterPortal", &MultiplayerSession::RpcEnterPortal)
        .Method("RpcSetPos", &MultiplayerSession::RpcSetPos)
        .Method("RpcSpawnChest", &MultiplayerSession::RpcSpawnChest)
        .Method("RpcSpawnItem", &MultiplayerSession::RpcSpawnItem)
        .Method("RpcDestroyNetIdObject", &MultiplayerSession::RpcDestroyNetIdObject)
        .Method("RpcSpawnUnitID", &MultiplayerSession::RpcSpawnUnitID)
        .Method("RpcUseArtifact", &MultiplayerSession::RpcUseArtifact)
        .Method("RpcHealEff", &MultiplayerSession::RpcHealEff)
        .Method("RpcHealAllPlayer", &MultiplayerSession::RpcHealAllPlayer)
        .Method("RpcSetItemCache", &MultiplayerSession::RpcSetItemCache)
        .Method("RpcAddLevelBuff", &MultiplayerSession::RpcAddLevelBuff)
        .Method("RpcSyncSkills", &MultiplayerSession::RpcSyncSkills);
}

Realtime* MultiplayerSession::Client() { return &App::Current().Get<Realtime>(); }

// Lifecycle.

void MultiplayerSession::OnCreate() {
    // The newest hub wins and the older object is destroyed. The pointer is replaced right after,
    // and OnDestroy compares before clearing it, so the end of the old hub doesn't wipe out the
    // new one.
    if (MultiplayerSession* older = Hub(); older && older != this) GetApp().Destroy(&older->GetObject());
    *s = Ref<MultiplayerSession>(this);
    GetApp().KeepAcrossLoads(&GetObject());
    InstallSeams();
    Listen();
}

void MultiplayerSession::OnDisable() { Log::Info("disable object"); }

void MultiplayerSession::OnDestroy() {
    // Several handlers from Listen capture this hub, so their connections must not outlive it.
    connections.clear();
    // A hub that has already been replaced leaves the pointer to its successor alone.
    if (Hub() == this) *s = {};
}

// The plain seams are overwritten by each new hub and capture nothing, so they stay callable after
// this one is gone. The event subscriptions are kept in connections and end with the hub.
void MultiplayerSession::InstallSeams() {
    *GamePlay::countPlayerRoom = [] { return *GamePlay::isMultiplay ? countPlayerRoom() : 1; };
    *PerkChoiceSeams::isMultiplay = [] { return *GamePlay::isMultiplay; };
    *MapBluePrint::CmdSetBluePrint = [](const std::string& mapData) { CmdSetBluePrint(mapData); };
    *ItemSeams::cmdSpawnItem = [](glm::vec2 pos, int id) {
        // The caller lays its own copy, so the message goes to the others and the id is returned
        // for the caller to put on its item. CmdSpawnItem draws its id the same way but leaves the
        // choice of receivers to its caller.
        int netId = NextItemNetID();
        Send(RpcTarget::Others, "RpcSpawnItem", pos, id, netId);
        return netId;
    };
    *ItemSeams::cmdDestroyNetIdObject = [](int id) { CmdDestroyNetIdObject(id, RpcTarget::Others); };
    *BackendManager::joinRoom = [](const std::string& room) { JoinRoom(room); };
    connections.push_back(EffManager::networkSpawnRequested->Connect([](int id, glm::vec2 pos) {
        // In a room a monster or boss is one networked object that every client shares, so
        // that a hit and a death reach each copy; an effect without a network template is
        // spawned by every client for itself. Alone it is only needed here.
        if (*GamePlay::isMultiplay && Client()->InRoom()) {
            // The second branch sends to all, this client included, so it must not spawn a copy
            // here as well.
            if (HasNetworkTemplate(id))
                Spawn(id, pos);
            else
                CmdSpawnUnitID(pos, id, "", Json::array());
        } else if (EffManager* effects = EffManager::s()) {
            effects->Spawn(pos, id, false);
        }
    }));
    connections.push_back(PlayerSeams::gatherRequested->Connect([](glm::vec2 pos, bool pullIn) {
        // Every client gathers at a level's start, where the master's point is the one all
        // follow; whoever enters a fight room first pulls the others in.
        if (pullIn || isMaster()) CmdSetPos(pos);
    }));
    connections.push_back(
        PlayerSeams::healOthersRequested->Connect([](float heal) { CmdHealAllPlayer(RpcTarget::Others, heal); }));
    connections.push_back(PerkChoiceSeams::playerReadyDung->Connect([] { CmdPlayerReadyDung(); }));
}

// Subscribes to the client's events for as long as this hub lives. Handlers that touch members
// capture the hub; the others work on shared state alone.
void MultiplayerSession::Listen() {
    Realtime& realtime = *Client();
    connections.push_back(realtime.disconnected.Connect([this](DisconnectCause cause) { OnDisconnected(cause); }));
    // Remembered while the connection is up, because after a loss the room can no longer be asked
    // for its name.
    connections.push_back(realtime.joinedRoom.Connect([this] {
        if (const JoinedRoom* room = Client()->CurrentRoom()) lastRoom = room->info.name;
    }));
    connections.push_back(realtime.regionsMeasured.Connect([this] { OnRegionsMeasured(); }));
    connections.push_back(realtime.playerEntered.Connect(
        [](const NetPlayer& player) { Toast(LobbyText::Get("joinedRoom", {{"name", player.name}}), ""); }));
    connections.push_back(realtime.playerLeft.Connect([](const NetPlayer& player) {
        Toast(LobbyText::Get("leftRoom", {{"name", player.name}}), "");
        // One fewer to wait for: those who are left may all be ready now.
        readyActors->erase(player.actor);
        if (!*GamePlay::isMultiplay) return;
        CheckAllReady();
        // In a level, those who are left may all have reported ready already.
        if (GameStarted() && PlatManager::listPlayerNMotReady().empty()) CoopSeams::waitForOtherPlayer->Emit(false, {});
        // Its hero is gone: those who are left may all be down.
        if (GameStarted()) ControllPlayer::CheckEveryoneFell();
    }));
    connections.push_back(realtime.playerChanged.Connect([](const NetPlayer& player) {
        // Its effects in use may have changed: its hero's copy here wears them.
        for (ControllPlayer* hero : App::Current().FindAll<ControllPlayer>())
            if (const NetworkView* view = hero->Get<NetworkView>(); view && view->Owner() == player.actor)
                hero->WearOwnerEffects();
    }));
    connections.push_back(realtime.masterChanged.Connect([](int32_t) {
        // A fight runs on the master: the one who takes over carries on the room's waves or boss.
        if (!isMasterMultiplay() || !GameStarted()) return;
        // Just the client that is now the master in a started game gets this far; the others
        // returned above.
        Dung* room = PlatManager::currentDung();
        // On a boss level the boss room holds the fight even before anyone has walked in.
        if (!room && PlatManager::s()) room = PlatManager::s()->bossDung();
        if (room) room->TakeOverFight();
    }));
    connections.push_back(
        realtime.friendsListed.Connect([this](const std::vector<FriendInfo>& friends) { OnFriendsListed(friends); }));
}

// Roles.

bool MultiplayerSession::isMaster() { return !*GamePlay::isMultiplay || Client()->IsMasterClient(); }
// Alone, isMaster is true while this and the next are both false; in multiplayer exactly one of
// the two is true. Work that a single player must do as well therefore belongs behind isMaster.
bool MultiplayerSession::isMasterMultiplay() { return *GamePlay::isMultiplay && isMaster(); }
bool MultiplayerSession::isNotMasterMultiplay() { return *GamePlay::isMultiplay && !isMaster(); }

// Without a room the local player still counts, so the result is 1 and the ready checks have
// something to compare with.
int MultiplayerSession::countPlayerRoom() {
    const JoinedRoom* room = Client()->CurrentRoom();
    return room ? static_cast<int>(room->players.size()) : 1;
}

// Goes by the scene being headed for and not the one on screen: the loader's target if that seam
// is set, else the last scene asked for, else the current one. Once the dungeon has been asked for
// the answer is already true, which keeps a second start from running during the load. Any scene
// other than the hub counts as started.
bool MultiplayerSession::GameStarted() {
    std::string target = *CoopSeams::sceneLoadTarget ? (*CoopSeams::sceneLoadTarget)()
                         : !sceneAsked->empty()      ? *sceneAsked
                                                     : App::Current().SceneName();
    return target != HubScene;
}

std::vector<ControllPlayer*> MultiplayerSession::allOtherControllPlayer() {
    // Nothing is filtered out here, so the local hero is in the list as well when it is found.
    return App::Current().FindAll<ControllPlayer>();
}

int MultiplayerSession::Ping() { return Client()->PingMs(); }
std::string MultiplayerSession::GetRegion() { return Client()->Region(); }

// The session.

namespace {

// One set of options per app, kept between connections. An empty installationId marks that
// InitAuth has not filled it yet, and both connect methods test for that.
ConnectOptions& Identity() {
    static AppLocal<ConnectOptions> identity{};
    return *identity;
}

}  // namespace

void MultiplayerSession::InitAuth() {
    ConnectOptions& identity = Identity();
    // The server knows this installation's account; the user id comes from its token, never
    // from what the client claims.
    identity.installationId = App::Current().GetPlatform().DeviceId();
    identity.name = PlayerInfo::PlayerName();
    identity.properties[SkinPathKey] = PlayerInfo::skinPath();
    // Without the seam the property is still set, as an empty text.
    identity.properties[EffPathKey] = *CoopSeams::effPath ? (*CoopSeams::effPath)() : std::string();
    Client()->SetPlayerProperties(identity.properties);
    // Signed in, the others know this player by the account's key, which friends list it under.
    Client()->SetSession(BackendManager::Session());
}

void MultiplayerSession::EffectsInUseChanged() {
    std::string effects = *CoopSeams::effPath ? (*CoopSeams::effPath)() : std::string();
    ConnectOptions& identity = Identity();
    // Before InitAuth has run there is nothing to update, since it will read the current effects
    // itself. Afterwards the stored options must follow, or the next connection would announce the
    // old effects.
    if (!identity.installationId.empty()) identity.properties[EffPathKey] = effects;
    const StringMap& current = Client()->PlayerProperties();
    // The same value as already known is not set again.
    if (auto known = current.find(EffPathKey); known != current.end() && known->second == effects) return;
    Client()->SetPlayerProperties({{EffPathKey, effects}});
}

void MultiplayerSession::Connect() {
    Realtime& realtime = *Client();
    // Calls made while a connection is being set up or in use do nothing, so a second one can't be
    // started. MainReconnect has to wait for this state for the same reason.
    if (realtime.GetState() != Realtime::State::Disconnected) return;
    if (Identity().installationId.empty()) InitAuth();
    realtime.Connect(Identity());
}

// Being connected to the wanted region already is a plain return. Otherwise the old connection is
// closed first, and the region is stored in the options, so a later Connect goes back to it too.
void MultiplayerSession::ConnectToServer(const std::string& serverId) {
    Realtime& realtime = *Client();
    if (realtime.IsConnected() && realtime.Region() == serverId) return;
    realtime.Disconnect();
    if (Identity().installationId.empty()) InitAuth();
    Identity().region = serverId;
    realtime.Connect(Identity());
}

void MultiplayerSession::JoinRoom(const std::string& name) { Client()->JoinRoom(name); }

int MultiplayerSession::GetUnitNetID() { return ++*CurId; }

// Puts the actor number in the upper bits and a running counter in the lower ones, so clients can
// draw ids without asking each other. If the counter had 20 bits, actor 3 at count 5 would get 3 x
// 1048576 + 5 = 3145733.
int MultiplayerSession::NextItemNetID() {
    constexpr int counterMask = (1 << NetIdCounterBits) - 1;
    // The two parts share 31 bits, which leaves the sign bit clear; RpcSpawnItem relies on that
    // when it refuses negative ids.
    constexpr int actorMask = (1 << (31 - NetIdCounterBits)) - 1;
    Realtime& realtime = *Client();
    int actor = realtime.InRoom() ? realtime.LocalActor() & actorMask : 0;
    // The counter is cut to its bits so that it can't spill into the actor's part; past its range
    // it starts over from 0.
    return (actor << NetIdCounterBits) | (GetUnitNetID() & counterMask);
}

Object* MultiplayerSession::Spawn(const std::string& namepref, glm::vec2 pos) {
    if (namepref.empty()) return nullptr;
    return Client()->Instantiate(namepref, pos);
}

// An entry with an empty path counts as no template, in line with Spawn, which returns null for an
// empty name. The spawn seam asks here first to choose between one networked object and a copy on
// each client.
bool MultiplayerSession::HasNetworkTemplate(int id) {
    const GameData* data = GameData::s();
    if (!data) return false;
    for (const auto& entry : data->prefPath.prefs)
        if (entry.id == id && !entry.path.empty()) return true;
    return false;
}

Object* MultiplayerSession::Spawn(int id, glm::vec2 pos) {
    const GameData* data = GameData::s();
    return data ? Spawn(data->prefPath.GetPath(id), pos) : nullptr;
}

Object* MultiplayerSession::SpawnPlayer(glm::vec2 pos) {
    const GameData* data = GameData::s();
    return data ? Spawn(data->prefPath.playerPath, pos) : nullptr;
}

// Callbacks are queued, so several requests made before the result arrives are all answered by one
// measurement. An empty callback just starts it.
void MultiplayerSession::RefeshPing(std::function<void()> onComplete) {
    if (onComplete) doneRefeshRegionPing->push_back(std::move(onComplete));
    Client()->MeasureRegions();
}

void MultiplayerSession::OnRegionsMeasured() {
    allRegionPing->clear();
    for (const md::RegionPing& region : Client()->Regions()) allRegionPing->push_back({region.code, region.pingMs});
    SortPing();
    // The queue is taken out before the callbacks run. One that calls RefeshPing again then joins
    // the next round, instead of growing the list being walked. The list is sorted by this point,
    // so callbacks see the final order.
    std::vector<std::function<void()>> waiting = std::move(*doneRefeshRegionPing);
    doneRefeshRegionPing->clear();
    for (auto& action : waiting) action();
}

void MultiplayerSession::SortPing() {
    // Stable, so that regions with the same ping keep the order the server lists them in.
    std::vector<RegionPing>& regions = *allRegionPing;
    // An insertion sort whose strict comparison never swaps equal pings: A 80, B 40, C 40 becomes
    // B, C, A.
    for (size_t i = 1; i < regions.size(); i++)
        for (size_t j = i; j > 0 && regions[j].ping < regions[j - 1].ping; j--) std::swap(regions[j], regions[j - 1]);
}

// Clearing imReady lets SetPlayerReady work again; lastRoom is left alone because a reconnect
// still needs it.
void MultiplayerSession::ResetRoom() {
    *curPlayerReady = 0;
    *imReady = false;
    readyActors->clear();
}

void MultiplayerSession::RetriveAllMyFriendInfo() { FindFriend(*PlayerInfo::allMyFriendList); }

void MultiplayerSession::FindFriend(const std::vector<std::string>& friends) {
    // With no names or no connection no request goes out, and the last friend list stays in place.
    if (!friends.empty() && Client()->IsConnected()) Client()->FindFriends(friends);
}

void MultiplayerSession::OnFriendsListed(const std::vector<FriendInfo>& friends) {
    *curFriendListInfo = friends;
    if (!*CoopSeams::setFriendStatus) return;
    for (const FriendInfo& entry : friends) {
        // Being in a room overrides the online flag: an entry with a room name ends as IsInRoom
        // whatever its online value.
        int status = entry.online ? FriendStatus::Online : FriendStatus::Ofline;
        if (!entry.room.empty()) status = FriendStatus::IsInRoom;
        // A friend without a profile here is skipped; the others are still updated.
        if (!(*CoopSeams::setFriendStatus)(entry.userId, status)) Log::Info("no profile for friend {}", entry.userId);
    }
}

// Covers a broken link and a close by the server. Leaving on purpose or finding the server full
// gives false, as trying again would not be wanted or would meet the same answer.
bool MultiplayerSession::CanRecoverFromDisconnect(DisconnectCause cause) {
    return cause == DisconnectCause::ConnectionLost || cause == DisconnectCause::ClosedByServer;
}

Routine MultiplayerSession::MainReconnect() {
    Realtime& realtime = *Client();
    while (realtime.GetState() != Realtime::State::Disconnected) {
        Log::Info("Waiting for client to be fully disconnected..");
        co_await RealSeconds(0.2);
    }
    // Copied before the first wait on the new connection, so that a change to lastRoom in the
    // meantime doesn't alter which room is joined.
    std::string room = lastRoom;
    Connect();
    while (realtime.GetState() == Realtime::State::Connecting) co_await RealSeconds(0.2);
    // One attempt is made; if it fails the routine ends here without joining or reporting success.
    if (!realtime.IsConnected()) co_return;
    if (!room.empty()) {
        realtime.JoinRoom(room);
        while (realtime.GetState() == Realtime::State::Joining) co_await RealSeconds(0.2);
    }
    Log::Info("{}", realtime.InRoom() ? "Successful reconnected and joined!" : "Successful reconnected!");
}

Routine MultiplayerSession::ReconnectSuccessful() {
    // The wait below spans many frames, and a second routine started meanwhile would spawn a
    // second hero. The flag is released once the hero has been requested.
    if (spawing) co_return;
    spawing = true;
    Realtime& realtime = *Client();
    while (realtime.GetState() != Realtime::State::Connected && realtime.GetState() != Realtime::State::InRoom) {
        Log::Info("client state: {}", static_cast<int>(realtime.GetState()));
        co_await RealSeconds(0.3);
    }
    SpawnPlayer({0, 0});
    spawing = false;
}

RoomOptions MultiplayerSession::MakeRoomOptions(int mode) {
    RoomOptions options;
    options.maxPlayers = MaxPlayers;
    options.properties[VersionKey] = App::Current().GetPlatform().Version();
    // Mode 0 gives Normal and 1 gives Hard, the two texts RoomHardMode reads back; any other mode
    // is stored as an empty text, which it reports as -1.
    options.properties[HardModeKey] = mode == 0 ? "Normal" : mode == 1 ? "Hard" : "";
    options.lobbyProperties = {VersionKey, HardModeKey};
    return options;
}

// The target is recorded first, so GameStarted already answers for the new scene, and network
// traffic is held before the load begins. The loading-screen seam is used when set, otherwise the
// scene is loaded directly.
void MultiplayerSession::LoadSceneLoading(const std::string& name) {
    *sceneAsked = name;
    Client()->HoldTrafficUntilScene(name);
    if (*CoopSeams::loadSceneLoading)
        (*CoopSeams::loadSceneLoading)(name);
    else
        App::Current().LoadScene(name);
}

// The lost connection.

void MultiplayerSession::OnDisconnected(DisconnectCause cause) {
    Log::Info("disconnected: {}", CauseName(cause));
    // Has to be read before the next line clears isMultiplay; afterwards it would always be false
    // and the way back to the title would never be taken.
    bool inGame = *GamePlay::isMultiplay && GetApp().SceneName() != TitleScene;
    *GamePlay::isMultiplay = false;
    ResetRoom();
    // A player who leaves on purpose has not been refused.
    std::string description =
        cause == DisconnectCause::ServerFull ? LobbyText::Get("tooManyPlayer") : std::string(CauseName(cause));
    // Holds its own copy of the text, because it may run after this method has returned.
    auto toast = [description] { Toast(LobbyText::Get("connectionRefused"), description); };
    // At the title, or outside multiplayer, there is no screen to leave, so the message can be
    // shown at once.
    if (!inGame) {
        if (cause != DisconnectCause::ClientDisconnect) toast();
        return;
    }
    if (*CoopSeams::returnToStartScreen) {
        (*CoopSeams::returnToStartScreen)();
    } else {
        // Without the seam the hub is removed here, so the title scene doesn't inherit it through
        // KeepAcrossLoads.
        GetApp().Destroy(&GetObject());
        LoadSceneLoading(TitleScene);
    }
    // Once the title screen is there, with whatever keeps the toasts.
    if (cause != DisconnectCause::ClientDisconnect) App::Current().Delay(0, toast);
}

// The hub ready check.

void MultiplayerSession::StartTheGame() {
    // Late ready calls and departures run the check again; once the dungeon has been asked for,
    // those calls end here.
    if (GameStarted()) return;
    LoadSceneLoading(DungeonScene);
    CoopSeams::countDownShown->Emit(false);
}

// Drops actors who are no longer in the room before counting. With 1 and 2 ready but 1 and 3
// present, the count falls to 1 of 2 and the game waits for player 3; counting the absent player 2
// would have started it.
void MultiplayerSession::CheckAllReady() {
    Realtime& realtime = *Client();
    if (const JoinedRoom* room = realtime.CurrentRoom())
        std::erase_if(*readyActors, [room](int32_t actor) {
            return std::none_of(room->players.begin(), room->players.end(),
                                [actor](const NetPlayer& player) { return player.actor == actor; });
        });
    *curPlayerReady = static_cast<int>(readyActors->size());
    // The test for more than zero keeps an empty set from starting the game when the room's player
    // list is empty too.
    if (*curPlayerReady > 0 && *curPlayerReady >= countPlayerRoom()) StartTheGame();
}

}  // namespace md
