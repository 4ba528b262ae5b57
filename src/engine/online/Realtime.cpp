#include "engine/online/Realtime.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/online/NetworkView.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Guard.h"

namespace md {

namespace {

constexpr double PingInterval = 2.0;  // seconds between round-trip measurements

std::vector<NetPlayer> ReadPlayers(const BodyReader& body) {
    std::vector<NetPlayer> players;
    for (const Json& entry : body.Array("players", 64)) {
        Message wrapped{"player", 0, entry.is_object() ? entry : Json::object()};
        BodyReader player(wrapped);
        players.push_back({static_cast<int32_t>(player.Int("actor", 1, INT32_MAX)), player.String("userId"),
                           player.String("name"), player.Strings("properties")});
    }
    return players;
}

NetPlayer ReadPlayer(const Json& entry) {
    Message wrapped{"player", 0, Json::object({{"players", Json::array({entry})}})};
    return ReadPlayers(BodyReader(wrapped)).front();
}

RoomInfo ReadRoom(const Json& entry) {
    Message wrapped{"room", 0, entry.is_object() ? entry : Json::object()};
    BodyReader room(wrapped);
    RoomInfo info;
    info.name = room.String("name");
    info.playerCount = static_cast<int>(room.Int("players", 0, 1000));
    info.maxPlayers = static_cast<int>(room.Int("maxPlayers", 0, 1000));
    info.open = room.Bool("open", true);
    info.visible = room.Bool("visible", true);
    info.properties = room.Strings("properties");
    return info;
}

}  // namespace

std::string_view CauseName(DisconnectCause cause) {
    switch (cause) {
    case DisconnectCause::None: return "None";
    case DisconnectCause::ClientDisconnect: return "ClientDisconnect";
    case DisconnectCause::ConnectionLost: return "ConnectionLost";
    case DisconnectCause::ServerFull: return "ServerFull";
    case DisconnectCause::InvalidAuthentication: return "InvalidAuthentication";
    case DisconnectCause::ProtocolError: return "ProtocolError";
    case DisconnectCause::ClosedByServer: return "ClosedByServer";
    }
    return "None";
}

Realtime::Realtime(App& app) : app(app) {}
Realtime::~Realtime() = default;

double Realtime::Now() const { return app.GetPlatform().RealSeconds(); }

void Realtime::Send(std::string type, Json body) {
    if (link && link->IsOpen()) link->Send({std::move(type), nextRequest++, std::move(body)});
}

void Realtime::Connect(ConnectOptions value) {
    if (state != State::Disconnected) return;
    options = std::move(value);
    for (auto& [key, text] : options.properties) properties[key] = text;
    link = dialer ? dialer() : nullptr;
    refusal = DisconnectCause::None;
    state = State::Connecting;
    if (!link) return Lost(DisconnectCause::ConnectionLost, "no way to reach the server");
    if (options.token.empty())
        Send("auth.installation", {{"installation", options.installationId}});
    else
        Send(
            "relay.connect",
            {{"token", options.token}, {"name", options.name}, {"properties", properties}, {"region", options.region}});
}

void Realtime::SendConnect() {
    Json body = {{"token", options.token}, {"name", options.name}, {"properties", properties}};
    if (!options.region.empty()) body["region"] = options.region;
    Send("relay.connect", std::move(body));
}

void Realtime::Disconnect() {
    if (state == State::Disconnected) return;
    if (link) link->Close("client disconnect");
    Lost(DisconnectCause::ClientDisconnect, "client disconnect");
}

void Realtime::Lost(DisconnectCause cause, const std::string& reason) {
    Log::Info("realtime: disconnected ({}): {}", CauseName(cause), reason);
    link.reset();
    state = State::Disconnected;
    lastCause = cause;
    inLobby = false;
    roomList.clear();
    ResetRoom();
    disconnected.Emit(cause);
}

void Realtime::ResetRoom() {
    // What the room made goes with it, here as on the server.
    for (int32_t viewId : roomViews)
        if (NetworkView* view = FindView(viewId)) {
            views.erase(viewId);
            app.Destroy(&view->GetObject());
        }
    roomViews.clear();
    room = {};
    actor = 0;
    calls.clear();
}

void Realtime::MeasureRegions() {
    if (!IsConnected()) return;
    pendingPongs = static_cast<int>(regions.size());
    for (const RegionPing& entry : regions) Send("relay.ping", {{"region", entry.code}, {"sent", Now()}});
}

void Realtime::TickPing() {
    if (!IsConnected() || Now() < nextPing) return;
    nextPing = Now() + PingInterval;
    Send("relay.ping", {{"region", ""}, {"sent", Now()}});
}

void Realtime::JoinLobby() { Send("relay.joinLobby"); }
void Realtime::LeaveLobby() { Send("relay.leaveLobby"); }

void Realtime::FindFriends(const std::vector<std::string>& userIds) {
    if (!userIds.empty()) Send("relay.findFriends", {{"ids", userIds}});
}

void Realtime::CreateRoom(const std::string& name, const RoomOptions& room) {
    if (state != State::Connected) return;
    state = State::Joining;
    creating = true;
    Send("relay.createRoom", {{"name", name},
                              {"maxPlayers", room.maxPlayers},
                              {"open", room.open},
                              {"visible", room.visible},
                              {"properties", room.properties},
                              {"lobbyProperties", room.lobbyProperties}});
}

void Realtime::JoinRoom(const std::string& name) {
    if (state != State::Connected) return;
    state = State::Joining;
    Send("relay.joinRoom", {{"name", name}});
}

void Realtime::LeaveRoom() {
    if (state != State::InRoom) return;
    Send("relay.leaveRoom");
}

const NetPlayer* Realtime::FindPlayer(int32_t actorNumber) const {
    for (const NetPlayer& player : room.players)
        if (player.actor == actorNumber) return &player;
    return nullptr;
}

void Realtime::SetRoomProperties(const StringMap& values, std::optional<bool> open, std::optional<bool> visible) {
    if (!InRoom()) return;
    Json body = {{"properties", values}};
    if (open) body["open"] = *open;
    if (visible) body["visible"] = *visible;
    Send("relay.setRoom", body);
}

void Realtime::SetPlayerProperties(const StringMap& values) {
    for (auto& [key, text] : values) properties[key] = text;
    if (IsConnected()) Send("relay.setPlayer", {{"properties", values}});
}

void Realtime::OnFrameStart() {
    if (link) {
        for (const Message& message : link->Receive()) {
            try {
                Handle(message);
            } catch (const MessageError& error) {
                Log::Warn("realtime: {}", error.what());
                link->Close(error.what());
                refusal = DisconnectCause::ProtocolError;
            }
            if (!link) break;
        }
        if (link && !link->IsOpen()) {
            DisconnectCause cause = refusal != DisconnectCause::None ? refusal
                                    : link->RefusedArrival()         ? DisconnectCause::ProtocolError
                                    : link->Broken()                 ? DisconnectCause::ConnectionLost
                                                                     : DisconnectCause::ClosedByServer;
            Lost(cause, link->CloseReason());
        }
    }
    DeliverCalls();
    TickPing();
}

void Realtime::Handle(const Message& message) {
    BodyReader body(message);
    const std::string& type = message.type;
    if (type == "auth.token") {
        options.token = body.String("token", FieldLimits::Text);
        Send(
            "relay.connect",
            {{"token", options.token}, {"name", options.name}, {"properties", properties}, {"region", options.region}});
    } else if (type == "server.refused") {
        std::string cause = body.String("cause");
        refusal = cause == "ServerFull" ? DisconnectCause::ServerFull : DisconnectCause::InvalidAuthentication;
    } else if (type == "relay.connected") {
        userId = body.String("userId");
        region = body.String("region");
        regions.clear();
        for (const std::string& code : body.Strings("regions", FieldLimits::ListEntries, FieldLimits::Name))
            regions.push_back({code, 0});
        state = State::Connected;
        nextPing = 0;
        connected.Emit();
        MeasureRegions();
    } else if (type == "relay.pong") {
        int ms = static_cast<int>(std::lround((Now() - body.Number("sent", -1e12, 1e12)) * 1000));
        std::string code = body.String("region");
        if (code.empty()) {
            pingMs = ms;
            return;
        }
        for (RegionPing& entry : regions)
            if (entry.code == code) entry.pingMs = ms;
        if (pendingPongs > 0 && --pendingPongs == 0) {
            // Ascending, and stable, so that equal pings keep the service's order.
            for (size_t i = 1; i < regions.size(); i++)
                for (size_t j = i; j > 0 && regions[j].pingMs < regions[j - 1].pingMs; j--)
                    std::swap(regions[j], regions[j - 1]);
            regionsMeasured.Emit();
        }
    } else if (type == "relay.joinedLobby") {
        inLobby = true;
        joinedLobby.Emit();
    } else if (type == "relay.leftLobby") {
        inLobby = false;
        leftLobby.Emit();
    } else if (type == "relay.roomList") {
        roomList.clear();
        for (const Json& entry : body.Array("rooms", 10000)) roomList.push_back(ReadRoom(entry));
        roomListUpdated.Emit();
    } else if (type == "relay.friends") {
        std::vector<FriendInfo> friends;
        for (const Json& entry : body.Array("friends", FieldLimits::ListEntries)) {
            Message wrapped{"friend", 0, entry.is_object() ? entry : Json::object()};
            BodyReader info(wrapped);
            friends.push_back(
                {info.String("userId"), info.Bool("online", false), info.String("room", FieldLimits::Name, "")});
        }
        friendsListed.Emit(friends);
    } else {
        HandleRoom(message);
    }
}

void Realtime::HandleRoom(const Message& message) {
    BodyReader body(message);
    const std::string& type = message.type;
    if (type == "relay.joinedRoom") {
        bool created = creating;
        creating = false;
        ResetRoom();
        room.info = ReadRoom(message.body.value("room", Json::object()));
        room.players = ReadPlayers(body);
        room.master = static_cast<int32_t>(body.Int("master", 1, INT32_MAX));
        actor = static_cast<int32_t>(body.Int("actor", 1, INT32_MAX));
        state = State::InRoom;
        inLobby = false;
        nextViewNumber = 1;
        if (created) createdRoom.Emit();
        joinedRoom.Emit();
    } else if (type == "relay.createFailed" || type == "relay.joinFailed") {
        state = State::Connected;
        creating = false;
        (type == "relay.createFailed" ? createRoomFailed : joinRoomFailed)
            .Emit(body.String("code"), body.String("message", FieldLimits::Text));
    } else if (type == "relay.leftRoom") {
        ResetRoom();
        state = State::Connected;
        leftRoom.Emit();
    } else if (!InRoom()) {
        return;  // room traffic that crossed our leaving
    } else if (type == "relay.playerJoined") {
        room.players.push_back(ReadPlayer(message.body.value("player", Json::object())));
        room.info.playerCount = static_cast<int>(room.players.size());
        playerEntered.Emit(room.players.back());
    } else if (type == "relay.playerLeft") {
        auto gone = static_cast<int32_t>(body.Int("actor", 1, INT32_MAX));
        auto found = std::find_if(room.players.begin(), room.players.end(), [&](auto& p) { return p.actor == gone; });
        if (found == room.players.end()) return;
        NetPlayer player = *found;
        room.players.erase(found);
        room.info.playerCount = static_cast<int>(room.players.size());
        playerLeft.Emit(player);
    } else if (type == "relay.playerChanged") {
        NetPlayer changed = ReadPlayer(message.body.value("player", Json::object()));
        for (NetPlayer& player : room.players)
            if (player.actor == changed.actor) {
                player = changed;
                playerChanged.Emit(player);
            }
    } else if (type == "relay.masterChanged") {
        room.master = static_cast<int32_t>(body.Int("actor", 1, INT32_MAX));
        masterChanged.Emit(room.master);
    } else if (type == "relay.roomChanged") {
        room.info = ReadRoom(message.body.value("room", Json::object()));
        roomChanged.Emit();
    } else {
        HandleTraffic(message);
    }
}

}  // namespace md
