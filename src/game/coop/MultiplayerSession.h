// The co-op hub: the one object that links this client to the realtime service for a whole
// process. It sets the player's identity and look, answers the role questions every system asks
// (is a co-op game running, is this client the room's master), numbers the items spawned for
// every client, instantiates networked objects, keeps the hub's ready count, reacts to a lost
// connection, and carries the remote calls of the co-op protocol through its network view.
//
// The pattern of a call: `CmdX` sends "RpcX" to a group; the handler `RpcX` does the work on
// each receiver. Callers decide whether a co-op game runs; a few senders check it themselves
// and act locally instead, as their comments say. A handler trusts nothing it is sent: the
// calls only the master may make are dropped from anyone else, a call about a player's avatar
// only comes from that avatar's owner, and an id that names nothing here is logged and dropped.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/online/RealtimeTypes.h"
#include "engine/scene/AppLocal.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Signal.h"
#include "engine/scene/Type.h"
#include "engine/time/Routine.h"
#include "net/Message.h"

namespace md {

class Object;
class ControllPlayer;
class Realtime;

/// An object spawned with "RpcSpawnUnitID" that takes a payload: the method text and the input
/// array mean what the object says.
class INetPassData {
public:
    virtual ~INetPassData() = default;
    virtual void SendData(const std::string& method, const Json& input) = 0;
};

/// What the hub asks of the screens and items built after it. Each has a plain default, which
/// the later part replaces when it installs itself.
struct CoopSeams {
    /// Loads a scene through the loading screen; unset: the scene is loaded directly.
    static inline AppLocal<std::function<void(const std::string&)>> loadSceneLoading{};
    /// The scene a load is heading for (the loading screen's target); unset: the last scene
    /// the hub asked for, else the active one.
    static inline AppLocal<std::function<std::string()>> sceneLoadTarget{};
    /// Back to the title screen after a lost co-op connection; unset: the hub and the kept
    /// objects are destroyed and "StartScreen" is loaded.
    static inline AppLocal<std::function<void()>> returnToStartScreen{};
    /// An artifact's use for an avatar with its payload, replayed on every client.
    static inline AppLocal<std::function<void(ControllPlayer&, int itemID, const Json& input)>> useArtifact{};
    /// The heal effect of a potion at a point, here only.
    static inline AppLocal<std::function<void(glm::vec2)>> healEff{};

    /// The names of the character effects in use, each followed by ";"; unset: none.
    static inline AppLocal<std::function<std::string()>> effPath{};
    /// Sets a friend's shown status (FriendStatus); false when no profile of that user id is
    /// here.
    static inline AppLocal<std::function<bool(const std::string& userId, int status)>> setFriendStatus{};

    /// The hub HUD's waiting text: shown with the names still awaited (none: the general
    /// text), or hidden.
    static inline AppLocal<Signal<bool, std::vector<std::string>>> waitForOtherPlayer{};
    /// The hub HUD's auto-start countdown is shown or hidden.
    static inline AppLocal<Signal<bool>> countDownShown{};
};

/// A friend's status as the lobby shows it.
struct FriendStatus {
    static constexpr int Online = 0;
    static constexpr int Ofline = 1;
    static constexpr int IsInRoom = 2;
};

class MultiplayerSession : public Component {
public:
    static void Describe(Type<MultiplayerSession>& type);

    struct RegionPing {
        std::string code;
        int ping = 0;
    };

    static constexpr int MaxPlayers = 3;
    static constexpr const char* HubScene = "Prison";
    static constexpr const char* DungeonScene = "Dung1";
    static constexpr const char* TitleScene = "StartScreen";
    static constexpr const char* SkinPathKey = "skinPath";
    static constexpr const char* EffPathKey = "effPath";
    static constexpr const char* VersionKey = "version";
    static constexpr const char* HardModeKey = "hardMode";
    /// Item network ids: the sender's actor number above its own counter, in one int.
    static constexpr int NetIdCounterBits = 21;

    // One value per process.
    static inline AppLocal<Ref<MultiplayerSession>> s{};
    static inline AppLocal<std::vector<FriendInfo>> curFriendListInfo{};
    static inline AppLocal<int> CurId{-1};
    static inline AppLocal<int> curPlayerReady{0};
    static inline AppLocal<bool> imReady{false};
    static inline AppLocal<std::string> prevPing{};
    static inline AppLocal<std::vector<RegionPing>> allRegionPing{};
    static inline AppLocal<std::vector<std::function<void()>>> doneRefeshRegionPing{};
    /// The actors counted as ready in the hub, so that a player counts once.
    static inline AppLocal<std::set<int32_t>> readyActors{};
    /// The scene the hub last asked to load.
    static inline AppLocal<std::string> sceneAsked{};

    /// The live hub, or null.
    static MultiplayerSession* Hub() { return s->Get(); }

    // Roles.
    /// Single-player, or the room's master client.
    static bool isMaster();
    static bool isMasterMultiplay();
    static bool isNotMasterMultiplay();
    /// The players in the room; 1 outside a room.
    static int countPlayerRoom();
    /// The room's difficulty ("hardMode") as a dungeon difficulty; -1 outside a room.
    static int RoomHardMode();
    /// The nicknames of the room's players, in join order; empty outside a room.
    static std::vector<std::string> RoomPlayerNames();
    /// The scene-load target is anything but the hub.
    static bool GameStarted();
    static std::vector<ControllPlayer*> allOtherControllPlayer();
    static int Ping();
    static std::string GetRegion();

    // The session.
    static void Connect();
    static void ConnectToServer(const std::string& serverId);
    static void JoinRoom(const std::string& name);
    static void InitAuth();
    /// The effects in use changed: the player's "effPath" follows, for the next connect and,
    /// when connected, for the room, where the others' copies of this hero wear them.
    static void EffectsInUseChanged();
    static int GetUnitNetID();
    /// A fresh item network id, unique in the room: this client's actor and GetUnitNetID.
    static int NextItemNetID();
    /// Networked instantiate, on every client of the room (only here outside one).
    static Object* Spawn(const std::string& namepref, glm::vec2 pos);
    static Object* Spawn(int id, glm::vec2 pos);
    /// The game data names a networked template for this catalogue id.
    static bool HasNetworkTemplate(int id);
    static Object* SpawnPlayer(glm::vec2 pos);
    void RefeshPing(std::function<void()> onComplete);
    static void SortPing();
    static void ResetRoom();
    static void RetriveAllMyFriendInfo();
    /// A cause after which reconnecting may help: the link broke or the server ended it.
    static bool CanRecoverFromDisconnect(DisconnectCause cause);
    /// Waits until the connection is closed, then reconnects and rejoins the last room.
    Routine MainReconnect();
    /// Once connected again, spawns the avatar anew; once at a time.
    Routine ReconnectSuccessful();
    static void FindFriend(const std::vector<std::string>& friends);
    /// The room's options for a new room of this name and mode (0 normal, 1 hard).
    static RoomOptions MakeRoomOptions(int mode);
    /// Loads a scene through the loading screen (CoopSeams), holding room traffic until it is
    /// there.
    static void LoadSceneLoading(const std::string& name);

    // The hub ready check.
    /// Leaves the hub for the dungeon, once.
    static void StartTheGame();
    /// Starts once this client has counted every player of the room as ready.
    static void CheckAllReady();

    // Remote calls: senders (static; they go through the live hub and do nothing without one).
    static void Loadlevel(const std::string& name);
    static void SetPlayerReady(bool isReady);
    static void SendNotification(const std::string& tit, const std::string& mess);
    static void CmdSetBluePrint(const std::string& mapData);
    static void CmdSetDung(int index);
    static void CmdPlayerReadyDung();
    static void CmdLvFinish();
    static void CmdEnterPortal();
    static void CmdSetPos(glm::vec2 pos);
    /// Always spawns the chest here; sends "RpcSpawnChest" to the others in co-op only.
    static void CmdSpawnChest(glm::vec2 pos, int qual);
    static void CmdSpawnItem(glm::vec2 pos, int id, RpcTarget rpcTarget);
    static void CmdDestroyNetIdObject(int id, RpcTarget target);
    static void CmdSpawnUnitID(glm::vec2 pos, int id, const std::string& method, const Json& input);
    /// In single-player the handler runs here instead of sending.
    static void CmdUseArtifact(int itemID, const Json& input);
    static void CmdHealEff(glm::vec2 pos);
    static void CmdHealAllPlayer(RpcTarget rpcTarget, float heal);
    static void CmdSetItemCache(const std::map<int, int>& keyValuePairs, int playerID);
    static void CmdAddLevelBuff(int id);
    static void CmdSyncPlayerSkills();
    static void TestSendData(int a);

    // Remote calls: handlers, run on each receiver.
    void LoadLevelRPC(const std::string& name);
    void RpcPlayerReady(bool isReady);
    void SendNotificationRPC(const std::string& tit, const std::string& mess);
    void RpcSetBluePrint(const std::string& mapData);
    void RpcSetDung(int index);
    void RpcPlayerReadyDung(const std::string& name);
    void RpcLvFinish();
    void RpcEnterPortal();
    void RpcSetPos(glm::vec2 pos);
    void RpcSpawnChest(glm::vec2 pos, int qual);
    void RpcSpawnItem(glm::vec2 pos, int id, int netId);
    void RpcDestroyNetIdObject(int id);
    void RpcSpawnUnitID(int id, glm::vec2 pos, const std::string& method, const Json& input);
    void RpcUseArtifact(int userId, int itemID, const Json& input);
    void RpcHealEff(glm::vec2 pos);
    void RpcHealAllPlayer(float heal);
    void RpcSetItemCache(const std::map<int, int>& keyValuePairs, int playerID);
    void RpcAddLevelBuff(int id);
    void RpcSyncSkills(int player, const std::string& skills);

    bool spawing = false;

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static Realtime* Client();
    /// Sends through the live hub's view; false (sending nothing) without a hub.
    template <class... Args>
    static bool Send(RpcTarget target, std::string_view method, const Args&... args);
    /// The call being handled comes from the room's master (always true alone).
    bool FromMaster(std::string_view call) const;
    /// The call being handled comes from the owner of the avatar with this view id.
    bool FromOwnerOf(int viewId, std::string_view call) const;
    void InstallSeams();
    void Listen();
    void OnDisconnected(DisconnectCause cause);
    void OnRegionsMeasured();
    void OnFriendsListed(const std::vector<FriendInfo>& friends);

    std::vector<Connection> connections;
    std::string lastRoom;
};

}  // namespace md
