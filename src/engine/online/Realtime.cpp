#include "engine/online/Realtime.h"

#include "base/Log.h"
#include "engine/online/NetworkView.h"
#include "engine/platform/Platform.h"

namespace md {

namespace {

constexpr double PingInterval = 2.0;  // seconds between round-trip measurements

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
Realtime::~Realtime() {
    if (link) link->Close("client closed");
}

double Realtime::Now() const { return app.GetPlatform().RealSeconds(); }

void Realtime::Send(std::string type, Json body) {
    if (link && link->IsOpen()) link->Send({std::move(type), nextRequest++, std::move(body)});
}

void Realtime::Connect(ConnectOptions value) {
    if (state != State::Disconnected) return;
    options = std::move(value);
    for (auto& [key, text] : options.properties) properties[key] = text;
    // A region that a process of its own serves is reached at its address; the others, and a
    // client that knows no addresses yet, through the server it was given.
    auto elsewhere = options.region.empty() ? addresses.end() : addresses.find(options.region);
    if (elsewhere != addresses.end() && addressDialer)
        link = addressDialer(elsewhere->second);
    else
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

}  // namespace md
