/*
 * Runs the client's side of a relay connection as a state machine: Connect opens a link,
 * OnFrameStart reads its messages and notices its end, and Lost returns the state to Disconnected.
 * Requests go out through Send without waiting; answers are read in OnFrameStart and go through
 * Handle. Region measurement runs beside this, partly over links of its own in probes, and
 * finishes when RegionMeasured has counted pendingPongs down to zero.
 */
#include "engine/online/Realtime.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/online/NetworkView.h"
#include "engine/platform/Platform.h"

namespace md {

namespace {

constexpr double PingInterval = 2.0;  // seconds between round-trip measurements
constexpr double ProbeSeconds = 5.0;  // for another region's process to answer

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

// Without an open link the message is dropped silently and uses up no request number.
void Realtime::Send(std::string type, Json body) {
    if (link && link->IsOpen()) link->Send({std::move(type), nextRequest++, std::move(body)});
}

void Realtime::Connect(ConnectOptions value) {
    if (state != State::Disconnected) return;
    options = std::move(value);
    // Merged, not replaced: what SetPlayerProperties stored earlier stays unless the options name
    // the same key.
    for (auto& [key, text] : options.properties) properties[key] = text;
    // A region that a process of its own serves is reached at its address; the others, and a
    // client that knows no addresses yet, through the server it was given.
    auto elsewhere = options.region.empty() ? addresses.end() : addresses.find(options.region);
    onGivenServer = elsewhere == addresses.end() || !addressDialer;
    if (onGivenServer)
        link = dialer ? dialer() : nullptr;
    else
        link = addressDialer(elsewhere->second);
    refusal = DisconnectCause::None;
    state = State::Connecting;
    if (!link) return Lost(DisconnectCause::ConnectionLost, "no way to reach the server");
    // relay.connect carries a token, so without one the installation id goes out first and
    // relay.connect is not sent here.
    if (options.token.empty())
        Send("auth.installation", {{"installation", options.installationId}});
    else
        SendConnect();
}

void Realtime::SendConnect() {
    Json body = {{"token", options.token}, {"name", options.name}, {"properties", properties}};
    if (!options.region.empty()) body["region"] = options.region;
    if (!session.empty()) body["session"] = session;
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
    // Emitted last, when the link and room are gone and the state is Disconnected, so that a
    // listener can call Connect at once.
    disconnected.Emit(cause);
}

void Realtime::ResetRoom() {
    // What the room made goes with it, here as on the server.
    for (int32_t viewId : roomViews)
        if (NetworkView* view = FindView(viewId)) {
            // Taken out of the table first, so it is already gone when destroying the object calls
            // Unregister.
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
    for (Probe& probe : probes) probe.link->Close("measured");
    probes.clear();
    unanswered.clear();
    // Set to the full count before any answer is read, since RegionMeasured counts it down to find
    // the last one. With no regions it is 0 and regionsMeasured is not emitted.
    pendingPongs = static_cast<int>(regions.size());
    std::vector<std::string> unreachable;
    for (const RegionPing& entry : regions) {
        // A region without an address is served by the server the game was given.
        auto elsewhere = addresses.find(entry.code);
        // A region is pinged over the present link when it is the connected one, when it has no
        // address and the link goes to the given server, or when it has an address but no
        // addressDialer is set. So addressDialer is set wherever it is called below.
        bool here = entry.code == region || (elsewhere == addresses.end() ? onGivenServer : !addressDialer);
        if (here) {
            Send("relay.ping", {{"region", entry.code}, {"sent", Now()}});
            continue;
        }
        std::shared_ptr<Link> probe = elsewhere != addresses.end() ? addressDialer(elsewhere->second)
                                      : dialer                     ? dialer()
                                                                   : nullptr;
        if (!probe) {
            unreachable.push_back(entry.code);
            continue;
        }
        probe->Send({"relay.ping", nextRequest++, {{"region", entry.code}, {"sent", Now()}}});
        probes.push_back({entry.code, std::move(probe), Now()});
    }
    // Reported only after the loop: the last report sorts regions, which would shift entries under
    // the loop.
    for (const std::string& code : unreachable) RegionMeasured(code, std::nullopt);
}

void Realtime::ReadProbes() {
    std::erase_if(probes, [this](Probe& probe) {
        for (const Message& message : probe.link->Receive())
            if (message.type == "relay.pong") {
                // Timed from the probe's own start: 0.0424 seconds gives 42. Answers are read once
                // a frame, so the wait for the frame is counted in.
                RegionMeasured(probe.code, static_cast<int>(std::lround((Now() - probe.sent) * 1000)));
                probe.link->Close("measured");
                return true;
            }
        if (probe.link->IsOpen() && Now() - probe.sent < ProbeSeconds) return false;
        Log::Info("realtime: region {} did not answer: {}", probe.code, probe.link->CloseReason());
        probe.link->Close("no answer");
        RegionMeasured(probe.code, std::nullopt);
        return true;
    });
}

void Realtime::RegionMeasured(const std::string& code, std::optional<int> ms) {
    for (RegionPing& entry : regions)
        if (entry.code == code) entry.pingMs = ms.value_or(0);
    // Its ping is stored as 0, which alone would sort it first; the set sends it last. Pings of
    // 80, none and 30 end as 30, 80, none.
    if (!ms) unanswered.insert(code);
    // An answer after the measurement has ended updates its ping, but does not sort or emit again.
    if (pendingPongs <= 0) return;
    pendingPongs--;
    if (pendingPongs > 0) return;
    // Ascending, and stable, so that equal pings keep the service's order; a region that did
    // not answer goes last.
    auto key = [this](const RegionPing& entry) { return unanswered.contains(entry.code) ? INT32_MAX : entry.pingMs; };
    for (size_t i = 1; i < regions.size(); i++)
        for (size_t j = i; j > 0 && key(regions[j]) < key(regions[j - 1]); j--) std::swap(regions[j], regions[j - 1]);
    regionsMeasured.Emit();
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
    // While Joining, further CreateRoom and JoinRoom calls return at once; IsConnected still
    // holds, so pings go on.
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

// The state stays InRoom and the room is not torn down here; this only sends the request.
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
    // Stored even while disconnected, because SendConnect sends the whole map; a live connection
    // gets only the new values.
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
            // Handling a message may run a listener that calls Disconnect, which leaves no link to
            // read.
            if (!link) break;
        }
        if (link && !link->IsOpen()) {
            // refusal comes first: after a message error this side closed the link itself, and the
            // close alone would not tell why.
            DisconnectCause cause = refusal != DisconnectCause::None ? refusal
                                    : link->RefusedArrival()         ? DisconnectCause::ProtocolError
                                    : link->Broken()                 ? DisconnectCause::ConnectionLost
                                                                     : DisconnectCause::ClosedByServer;
            Lost(cause, link->CloseReason());
        }
    }
    // These run after the messages, so a call that arrived this frame can be delivered in it.
    // Probes are read even when disconnected.
    ReadProbes();
    DeliverCalls();
    TickPing();
}

}  // namespace md
