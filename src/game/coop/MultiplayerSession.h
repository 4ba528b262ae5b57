// The co-op hub: the one object that links this client to the realtime service for a whole
// process. It sets the player's identity and look, answers the role questions every system asks
// (is a co-op game running, is this client the room's master), numbers the items spawned for
// every client, instantiates networked objects, keeps the hub's ready count, reacts to a lost
// connection, and carries the remote calls of the co-op protocol through its network view.
//
// The pattern of a call: `CmdX` sends "RpcX" to a group; the handler `RpcX` does the work on
// each receiver. Callers decide whether a co-op game runs; a few senders check it themselves
// and act locally instead, as their comments say.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/online/RealtimeTypes.h"
#include "engine/scene/AppLocal.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Type.h"
#include "net/Message.h"

namespace md {

class Object;
class ControllPlayer;

/// An object spawned with "RpcSpawnUnitID" that takes a payload: the method text and the input
/// array mean what the object says.
class INetPassData {
public:
    virtual ~INetPassData() = default;
    virtual void SendData(const std::string& method, const Json& input) = 0;
};

class MultiplayerSession : public Component {
public:
    static void Describe(Type<MultiplayerSession>& type);

    struct RegionPing {
        std::string code;
        int ping = 0;
    };

    // One value per process.
    static inline AppLocal<Ref<MultiplayerSession>> s{};
    static inline AppLocal<int> CurId{-1};
    static inline AppLocal<int> curPlayerReady{0};
    static inline AppLocal<bool> imReady{false};
    static inline AppLocal<std::string> prevPing{};
    static inline AppLocal<std::vector<RegionPing>> allRegionPing{};
    static inline AppLocal<std::vector<std::function<void()>>> doneRefeshRegionPing{};

    /// The live hub, or null.
    static MultiplayerSession* Hub() { return s->Get(); }

    // Roles.
    /// Single-player, or the room's master client.
    static bool isMaster();
    static bool isMasterMultiplay();
    static bool isNotMasterMultiplay();
    static int countPlayerRoom();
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
    static int GetUnitNetID();
    /// Networked instantiate, on every client of the room; null outside a room.
    static Object* Spawn(const std::string& namepref, glm::vec2 pos);
    static Object* Spawn(int id, glm::vec2 pos);
    static Object* SpawnPlayer(glm::vec2 pos);
    void RefeshPing(std::function<void()> onComplete);
    static void SortPing();
    static void ResetRoom();
    static void RetriveAllMyFriendInfo();
    static void FindFriend(const std::vector<std::string>& friends);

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
};

}  // namespace md
