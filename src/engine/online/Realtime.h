// The realtime client: connects to the relay over a Link, measures regions, lists and joins
// rooms, keeps the players and the master client of the room, and carries remote calls,
// networked objects and owners' positions. Everything it hears is delivered at the start of a
// frame, never from another thread; listeners subscribe to its signals.
//
//     auto& realtime = app.Get<Realtime>();
//     realtime.SetDialer(...);  // how to reach the server: in process, or a socket
//     realtime.Connect(options);  // installation id or token, name, player properties
//     realtime.Call<Hub>(view, RpcTarget::Others, "RpcPlayerReady", true);
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/online/RealtimeTypes.h"
#include "engine/scene/App.h"
#include "engine/scene/Signal.h"
#include "engine/scene/Type.h"
#include "net/Link.h"

namespace md {

class NetworkView;

class Realtime : public Service {
public:
    enum class State { Disconnected, Connecting, Connected, Joining, InRoom };
    using Dialer = std::function<std::shared_ptr<Link>()>;
    /// Reaches the process of a region that another process serves, at its address.
    using AddressDialer = std::function<std::shared_ptr<Link>(const std::string& address)>;

    explicit Realtime(App& app);
    ~Realtime() override;

    // Connection.
    void SetDialer(Dialer value) { dialer = std::move(value); }
    void SetAddressDialer(AddressDialer value) { addressDialer = std::move(value); }
    /// Where the regions served by other processes are, as the last server connected told.
    const StringMap& RegionAddresses() const { return addresses; }
    void Connect(ConnectOptions options);
    /// The session token of the signed-in account, or empty; sent with the next connect, so that
    /// the others know this player by the account's key rather than the installation's number.
    void SetSession(std::string value) { session = std::move(value); }
    /// Leaves at once; the cause reads ClientDisconnect.
    void Disconnect();
    State GetState() const { return state; }
    bool IsConnected() const { return state != State::Disconnected && state != State::Connecting; }
    DisconnectCause LastCause() const { return lastCause; }
    const std::string& UserId() const { return userId; }
    const std::string& Region() const { return region; }
    /// Every region with its last measured round trip, ascending as measured.
    const std::vector<RegionPing>& Regions() const { return regions; }
    /// Measures each region by a round trip to the process that serves it: this connection's,
    /// or a link of its own to the region's address. A region that cannot be reached keeps 0.
    void MeasureRegions();
    /// The last round trip to the server in whole milliseconds.
    int PingMs() const { return pingMs; }

    // Lobby.
    void JoinLobby();
    void LeaveLobby();
    bool InLobby() const { return inLobby; }
    /// The whole list, as last sent.
    const std::vector<RoomInfo>& RoomList() const { return roomList; }
    void FindFriends(const std::vector<std::string>& userIds);

    // Rooms.
    void CreateRoom(const std::string& name, const RoomOptions& options);
    void JoinRoom(const std::string& name);
    void LeaveRoom();
    bool InRoom() const { return state == State::InRoom; }
    const JoinedRoom* CurrentRoom() const { return InRoom() ? &room : nullptr; }
    int32_t LocalActor() const { return actor; }
    const NetPlayer* FindPlayer(int32_t actorNumber) const;
    /// The room's master client; alone (outside a room) this client counts as master.
    bool IsMasterClient() const { return !InRoom() || room.master == actor; }
    /// Merges properties into the room; open and visible when given.
    void SetRoomProperties(const StringMap& properties, std::optional<bool> open = {},
                           std::optional<bool> visible = {});
    /// Merges into this player's properties, which travel with it into rooms.
    void SetPlayerProperties(const StringMap& properties);
    const StringMap& PlayerProperties() const { return properties; }

    // Remote calls: a component type's described method on the same view of other clients.
    template <class T, class... Args>
    void Call(const NetworkView& view, RpcTarget target, std::string_view method, const Args&... args) {
        SendCall(view, TypeOf<T>().name, method, target, 0,
                 Json::array({FieldCodec<std::decay_t<Args>>::Write(args)...}));
    }
    template <class T, class... Args>
    void CallPlayer(const NetworkView& view, int32_t actorNumber, std::string_view method, const Args&... args) {
        SendCall(view, TypeOf<T>().name, method, RpcTarget::Player, actorNumber,
                 Json::array({FieldCodec<std::decay_t<Args>>::Write(args)...}));
    }
    /// Who sent the call being delivered; 0 outside a call.
    int32_t CallSender() const { return callSender; }

    // Networked objects.
    /// Makes the template here and on every client of the room, owned by this client. Outside
    /// a room it is only made here.
    Object* Instantiate(std::string_view templateName, glm::vec2 position);
    /// Destroys the object here and, for its owner or the master, on every client.
    void Destroy(NetworkView& view);
    /// Loads a scene and holds incoming room traffic until it is there, so that calls for its
    /// views wait for them.
    void LoadScene(const std::string& name);
    /// Holds incoming room traffic until the named scene is active, for a scene that is loaded
    /// some other way (through a loading screen).
    void HoldTrafficUntilScene(const std::string& name) { loadingScene = name; }
    NetworkView* FindView(int32_t viewId) const;

    // Signals, emitted in the frame.
    Signal<> connected;
    Signal<DisconnectCause> disconnected;
    Signal<> regionsMeasured;
    Signal<> joinedLobby;
    Signal<> leftLobby;
    Signal<> roomListUpdated;
    Signal<> joinedRoom;  // also after creating one
    Signal<> createdRoom;
    Signal<std::string, std::string> createRoomFailed;  // code, message
    Signal<std::string, std::string> joinRoomFailed;
    Signal<> leftRoom;
    Signal<const NetPlayer&> playerEntered;
    Signal<const NetPlayer&> playerLeft;
    Signal<const NetPlayer&> playerChanged;
    Signal<> roomChanged;
    Signal<int32_t> masterChanged;
    Signal<const std::vector<FriendInfo>&> friendsListed;

    // Service.
    void OnFrameStart() override;

    // For NetworkView and NetworkTransform.
    void Register(NetworkView& view);
    void Unregister(NetworkView& view);
    void SendState(const NetworkView& view, glm::vec2 position);

private:
    void Send(std::string type, Json body = Json::object());
    void SendConnect();
    friend struct RealtimeEvents;
    void Handle(const Message& message);
    void HandleTraffic(const Message& message);
    void Lost(DisconnectCause cause, const std::string& reason);
    void ResetRoom();
    void SendCall(const NetworkView& view, const std::string& component, std::string_view method, RpcTarget target,
                  int32_t actorNumber, Json arguments);
    void DeliverCalls();
    /// Runs one call; false while its view may still appear.
    bool Deliver(const Message& call);
    void MakeCopy(int32_t viewId, int32_t owner, const std::string& templateName, glm::vec2 position);
    void TickPing();
    void ReadProbes();
    /// A region's round trip is known (none: it did not answer); the last one sorts and tells.
    void RegionMeasured(const std::string& code, std::optional<int> ms);
    double Now() const;

    App& app;
    Dialer dialer;
    AddressDialer addressDialer;
    StringMap addresses;
    std::shared_ptr<Link> link;
    bool onGivenServer = true;  // the link goes to the dialer's server, not a region's address
    State state = State::Disconnected;
    DisconnectCause lastCause = DisconnectCause::None;
    DisconnectCause refusal = DisconnectCause::None;
    ConnectOptions options;
    std::string session;
    std::string userId, region;
    StringMap properties;
    std::vector<RegionPing> regions;
    /// A link to another region's process, open until its pong arrives.
    struct Probe {
        std::string code;
        std::shared_ptr<Link> link;
        double sent = 0;
    };
    std::vector<Probe> probes;
    std::set<std::string> unanswered;  // in the current measurement
    int pendingPongs = 0;
    int pingMs = 0;
    double nextPing = 0;
    bool inLobby = false;
    std::vector<RoomInfo> roomList;
    JoinedRoom room;
    bool creating = false;
    int32_t actor = 0;
    int32_t nextViewNumber = 1;
    int64_t nextRequest = 1;
    int32_t callSender = 0;
    std::deque<Message> calls;  // arrived, in order, not yet delivered
    std::string loadingScene;   // calls wait until it is the scene
    std::map<int32_t, Ref<NetworkView>> views;
    std::set<int32_t> roomViews;  // networked objects of the current room
};

}  // namespace md
