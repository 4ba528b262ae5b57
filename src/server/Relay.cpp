/*
 * Answers the relay's messages out of two maps, players by peer and rooms by region and name. A
 * peer first passes Connect, which checks its token and stores its Player; handlers registered
 * through OnConnected turn it away until then. CreateRoom and JoinRoom both end in Enter, while
 * leaving and disconnecting both go through Leave, so those two alone keep a Player's room and
 * actor in step with its Room's members. A room lives until its last member leaves. Changes reach
 * the members through SendToRoom and the lobby, as a fresh list, through SendRoomList.
 */
#include "server/Relay.h"

#include <algorithm>

#include "base/Log.h"
#include "server/Accounts.h"
#include "server/accounts/AccountService.h"
#include "server/backend/Backend.h"

namespace md {

namespace {

constexpr int MaxRoomPlayers = 16;

// Both parts make the key, so a room "duel" can exist in "eu" and another in "us", under
// "eu\nduel" and "us\nduel".
std::string RoomKey(const std::string& region, const std::string& name) { return region + "\n" + name; }

// For a request that is well formed but cannot be granted; a malformed one goes through
// BodyReader's Fail instead. It returns void so that a handler can answer and stop with a single
// return statement.
void Refuse(Server& server, PeerId peer, const Message& request, std::string type, std::string code, std::string text) {
    server.Reply(peer, request, std::move(type), {{"code", std::move(code)}, {"message", std::move(text)}});
}

/// Properties with the message's merged in; all or nothing, so a refused change leaves none.
StringMap Merged(StringMap properties, const BodyReader& body) {
    // Given keys overwrite and the rest stay: {a: 1, b: 2} with {b: 3} becomes {a: 1, b: 3}. No
    // key is ever removed here. The limit applies to the merged size, so a full set still accepts
    // new values for keys it has.
    for (auto& [key, value] : body.Strings("properties")) properties[key] = value;
    if (properties.size() > FieldLimits::Properties) body.Fail("properties", "are too many");
    return properties;
}

}  // namespace

// The handlers capture this, so the relay must stay alive and at the same address for as long as
// the server may call them.
Relay::Relay(Server& server) : server(server) {
    server.On("relay.connect", [this](PeerId peer, const Message& message) { Connect(peer, message); });
    // Answered before connecting too: a client measures a region served by another process over
    // a link of its own to that process, which it never signs in on.
    server.On("relay.ping", [this](PeerId peer, const Message& message) {
        BodyReader body(message);
        Json answer = {{"region", body.String("region", FieldLimits::Name)},
                       {"sent", body.Number("sent", -1e12, 1e12)}};
        // Inside the constructor a bare server would name the parameter, which this lambda does
        // not capture; this->server is the member.
        this->server.Reply(peer, message, "relay.pong", answer);
    });
    // A lambda without captures converts to a plain function pointer and so picks the overload
    // that takes a Relay&; it cannot capture anything and works through relay instead.
    OnConnected("relay.joinLobby", [](Relay& relay, PeerId peer, const Message& message) {
        Player& player = relay.players.at(peer);
        player.inLobby = true;
        relay.server.Reply(peer, message, "relay.joinedLobby");
        // The full list goes out at once, because SendRoomList would reach this player only when
        // some room next changes.
        relay.server.Send(peer, {"relay.roomList", 0, {{"rooms", relay.RoomList(player.region)}}});
    });
    OnConnected("relay.leaveLobby", [](Relay& relay, PeerId peer, const Message& message) {
        relay.players.at(peer).inLobby = false;
        relay.server.Reply(peer, message, "relay.leftLobby");
    });
    OnConnected("relay.createRoom", &Relay::CreateRoom);
    OnConnected("relay.joinRoom", &Relay::JoinRoom);
    OnConnected("relay.leaveRoom", [](Relay& relay, PeerId peer, const Message& message) {
        relay.Leave(peer);
        relay.server.Reply(peer, message, "relay.leftRoom");
    });
    OnConnected("relay.setRoom", &Relay::SetRoom);
    OnConnected("relay.setPlayer", &Relay::SetPlayer);
    OnConnected("relay.findFriends", &Relay::FindFriends);
    OnConnected("relay.call", &Relay::Call);
    OnConnected("relay.instantiate", &Relay::Instantiate);
    OnConnected("relay.destroy", &Relay::Destroy);
    OnConnected("relay.state", &Relay::State);
    server.OnDisconnect([this](PeerId peer) {
        // Leave must come first: it finds the room through the player's entry. Were the entry
        // erased before, the room would keep a member without a Player, and the next Enter there
        // would throw at players.at.
        Leave(peer);
        players.erase(peer);
    });
}

// The check runs on each message, before the handler, which is why handlers can use
// players.at(peer) without testing for the peer.
void Relay::OnConnected(std::string type, void (*handler)(Relay&, PeerId, const Message&)) {
    server.On(std::move(type), [this, handler](PeerId peer, const Message& message) {
        if (!players.contains(peer)) throw MessageError(message.type + ": not connected to the relay");
        handler(*this, peer, message);
    });
}

void Relay::OnConnected(std::string type, void (Relay::*handler)(PeerId, const Message&)) {
    server.On(std::move(type), [this, handler](PeerId peer, const Message& message) {
        if (!players.contains(peer)) throw MessageError(message.type + ": not connected to the relay");
        (this->*handler)(peer, message);
    });
}

const Relay::Player* Relay::FindPlayer(PeerId peer) const {
    auto found = players.find(peer);
    return found == players.end() ? nullptr : &found->second;
}

const Relay::Room* Relay::FindRoom(const std::string& region, const std::string& name) const {
    auto found = rooms.find(RoomKey(region, name));
    return found == rooms.end() ? nullptr : &found->second;
}

// Null when the player is in no room. The pointer is into the rooms map, so it holds until that
// room is erased, whatever other rooms come and go.
Relay::Room* Relay::RoomOf(const Player& player) {
    if (player.room.empty()) return nullptr;
    auto found = rooms.find(RoomKey(player.region, player.room));
    return found == rooms.end() ? nullptr : &found->second;
}

void Relay::Connect(PeerId peer, const Message& message) {
    BodyReader body(message);
    if (players.contains(peer)) body.Fail("connect", "was already done");
    std::optional<std::string> userId = server.GetAccounts().UserOfToken(body.String("token", FieldLimits::Text));
    if (!userId) {
        server.Send(peer, {"server.refused", 0, {{"cause", "InvalidAuthentication"}}});
        server.Drop(peer, "invalid authentication");
        return;
    }
    const ServerConfig& config = server.Config();
    const auto& regions = config.regions;
    std::string region = body.String("region", FieldLimits::Name, "");
    // With no region of its own, a process serves the whole list, and a client that names none
    // gets the first entry, so the list must not be empty then. With regions eu and us and
    // config.region us, a client naming none gets us, and one naming eu passes the list check but
    // is turned away by the next.
    if (region.empty()) region = config.region.empty() ? regions.front() : config.region;
    if (std::find(regions.begin(), regions.end(), region) == regions.end()) body.Fail("region", "names no region");
    // Each region's rooms live in one process: a client that names another is told where it is
    // when it connects, and asks that process.
    if (!config.region.empty() && region != config.region) body.Fail("region", "is served by another process");
    // Filled in aside and stored only once every field has been read: a bad field then leaves the
    // peer unconnected, and it may send relay.connect again.
    Player player;
    // A signed-in player is known by the account's key, which its friends list it under; the
    // session proves the account, as the token proves the installation.
    std::optional<std::string> account =
        server.GetBackend().Accounts().KeyOfSession(body.String("session", FieldLimits::Text, ""));
    player.userId = account.value_or(*userId);
    player.name = body.String("name");
    player.properties = body.Strings("properties");
    player.region = region;
    players[peer] = player;
    Json addresses = Json::object();
    for (const auto& [name, address] : config.addresses)
        if (name != region) addresses[name] = address;
    server.Reply(peer, message, "relay.connected",
                 {{"userId", player.userId}, {"region", region}, {"regions", regions}, {"addresses", addresses}});
}

void Relay::CreateRoom(PeerId peer, const Message& message) {
    BodyReader body(message);
    Player& player = players.at(peer);
    std::string name = body.String("name");
    // The fields are read before the refusals below, so a malformed request fails as such even
    // when the player is already in a room.
    Room room;
    room.name = name;
    room.region = player.region;
    room.maxPlayers = static_cast<int>(body.Int("maxPlayers", 1, MaxRoomPlayers, 3));
    room.open = body.Bool("open", true);
    room.visible = body.Bool("visible", true);
    room.properties = body.Strings("properties");
    room.lobbyProperties = body.Strings("lobbyProperties", FieldLimits::Properties, FieldLimits::Name);
    if (!player.room.empty()) return Refuse(server, peer, message, "relay.createFailed", "inRoom", "Already in a room");
    if (name.empty()) return Refuse(server, peer, message, "relay.createFailed", "badName", "A room needs a name");
    // try_emplace leaves an existing room untouched and tells so by added, which makes the lookup
    // and the insertion one step. The new room has no members until Enter adds its creator.
    auto [entry, added] = rooms.try_emplace(RoomKey(player.region, name), std::move(room));
    if (!added) return Refuse(server, peer, message, "relay.createFailed", "exists", "A room of that name exists");
    Enter(peer, entry->second, message);
}

void Relay::JoinRoom(PeerId peer, const Message& message) {
    BodyReader body(message);
    std::string name = body.String("name");
    Player& player = players.at(peer);
    auto found = rooms.find(RoomKey(player.region, name));
    if (!player.room.empty()) return Refuse(server, peer, message, "relay.joinFailed", "inRoom", "Already in a room");
    if (found == rooms.end()) return Refuse(server, peer, message, "relay.joinFailed", "missing", "No such room");
    Room& room = found->second;
    if (!room.open) return Refuse(server, peer, message, "relay.joinFailed", "closed", "The room is closed");
    if (static_cast<int>(room.members.size()) >= room.maxPlayers)
        return Refuse(server, peer, message, "relay.joinFailed", "full", "The room is full");
    // Actor numbers are not given out twice in a room, so one with many comings and goings can run
    // out of them while seats are free. A room created anew starts again at 1.
    if (room.nextActor > MaxActor) return Refuse(server, peer, message, "relay.joinFailed", "full", "The room is full");
    Enter(peer, room, message);
}

// Callers have already checked that the player is in no room and that this one may be entered. The
// first to enter a new room gets actor 1 and becomes its master; the next gets 2, and the master
// stays.
void Relay::Enter(PeerId peer, Room& room, const Message& request) {
    Player& player = players.at(peer);
    player.room = room.name;
    player.inLobby = false;
    player.actor = room.nextActor++;
    if (room.members.empty()) room.master = player.actor;
    room.members[player.actor] = peer;

    Json list = Json::array();
    for (auto& [actor, member] : room.members) list.push_back(PlayerJson(players.at(member)));
    // The joiner is a member by now, so the list and the player count include it. This reply goes
    // before the objects, so that the client knows its room and actor number when they arrive.
    server.Reply(peer, request, "relay.joinedRoom",
                 {{"room", RoomJson(room)}, {"players", list}, {"master", room.master}, {"actor", player.actor}});
    // A late joiner is given every object that still exists, in the order it was made.
    for (auto& [view, instance] : room.instances)
        server.Send(peer, {"relay.instantiated",
                           0,
                           {{"view", view},
                            {"owner", instance.owner},
                            {"template", instance.templateName},
                            {"position", instance.position}}});
    SendToRoom(room, {"relay.playerJoined", 0, {{"player", PlayerJson(player)}}}, peer);
    SendRoomList(room.region);
}

// Does nothing for a peer without a Player or outside a room, so it can be called on any
// disconnect. The actor number is kept in a local because the Player is reset before the room is
// cleaned up.
void Relay::Leave(PeerId peer) {
    auto found = players.find(peer);
    if (found == players.end() || found->second.room.empty()) return;
    Player& player = found->second;
    Room* room = RoomOf(player);
    int32_t actor = player.actor;
    player.room.clear();
    player.actor = 0;
    if (!room) return;
    // Removed before anything is sent, so the messages below go only to those who remain.
    room->members.erase(actor);
    // A copy, since erasing the room below would leave a reference into it dangling while
    // SendRoomList still needs the region.
    std::string region = room->region;
    if (room->members.empty()) {
        rooms.erase(RoomKey(region, room->name));
        SendRoomList(region);
        return;
    }
    // A leaving player's objects leave with it.
    for (auto it = room->instances.begin(); it != room->instances.end();) {
        if (it->second.owner != actor) {
            ++it;
            continue;
        }
        SendToRoom(*room, {"relay.destroyed", 0, {{"view", it->first}}});
        it = room->instances.erase(it);
    }
    SendToRoom(*room, {"relay.playerLeft", 0, {{"actor", actor}}});
    if (room->master == actor) {
        // The members map is ordered by actor number: if 1 is master and leaves 2 and 4 behind, 2
        // takes over. It is not empty here, as that case returned above.
        room->master = room->members.begin()->first;  // the longest present
        SendToRoom(*room, {"relay.masterChanged", 0, {{"actor", room->master}}});
    }
    SendRoomList(region);
}

void Relay::SetRoom(PeerId peer, const Message& message) {
    BodyReader body(message);
    auto [player, room] = InRoom(peer, message);
    StringMap merged = Merged(room.properties, body);
    // Absent fields keep their current value. Everything is read before the first assignment, so a
    // bad field leaves the room wholly unchanged.
    bool open = body.Bool("open", room.open), visible = body.Bool("visible", room.visible);
    room.properties = std::move(merged);
    room.open = open;
    room.visible = visible;
    SendToRoom(room, {"relay.roomChanged", 0, {{"room", RoomJson(room)}}});
    SendRoomList(room.region);
}

// Works outside a room too: the properties are kept and shown to others by the next Enter. In a
// room the sender also gets the change.
void Relay::SetPlayer(PeerId peer, const Message& message) {
    BodyReader body(message);
    Player& player = players.at(peer);
    player.properties = Merged(player.properties, body);
    if (Room* room = RoomOf(player)) SendToRoom(*room, {"relay.playerChanged", 0, {{"player", PlayerJson(player)}}});
}

void Relay::FindFriends(PeerId peer, const Message& message) {
    Json list = Json::array();
    for (const std::string& userId : BodyReader(message).Strings("ids", FieldLimits::ListEntries, FieldLimits::Name)) {
        Json entry = {{"userId", userId}, {"online", false}, {"room", ""}};
        // One user may be connected through several peers. The loop goes through them all, and a
        // peer outside a room does not blank the room found through another.
        for (auto& [other, player] : players)
            if (player.userId == userId) {
                entry["online"] = true;
                if (!player.room.empty()) entry["room"] = player.room;
            }
        list.push_back(entry);
    }
    server.Reply(peer, message, "relay.friends", {{"friends", list}});
}

// The pair holds references, so what a handler changes through its structured binding is the
// stored Player and Room, not a copy.
std::pair<Relay::Player&, Relay::Room&> Relay::InRoom(PeerId peer, const Message& message) {
    Player& player = players.at(peer);
    Room* room = RoomOf(player);
    if (!room) throw MessageError(message.type + ": not in a room");
    return {player, *room};
}

Json Relay::PlayerJson(const Player& player) {
    return {
        {"actor", player.actor}, {"userId", player.userId}, {"name", player.name}, {"properties", player.properties}};
}

Json Relay::RoomJson(const Room& room) const {
    return {{"name", room.name},       {"maxPlayers", room.maxPlayers},  {"open", room.open},
            {"visible", room.visible}, {"players", room.members.size()}, {"properties", room.properties}};
}

Json Relay::RoomList(const std::string& region) const {
    Json list = Json::array();
    for (auto& [key, room] : rooms) {
        if (room.region != region || !room.visible) continue;
        Json entry = RoomJson(room);
        Json shown = Json::object();
        // The lobby sees only the properties that the creator listed: with {map, mode} listed and
        // {map, round} set, just map is shown. Closed and full rooms stay in the list; only
        // invisible ones are left out.
        for (const std::string& property : room.lobbyProperties)
            if (auto value = room.properties.find(property); value != room.properties.end())
                shown[property] = value->second;
        entry["properties"] = shown;
        list.push_back(entry);
    }
    return list;
}

void Relay::SendRoomList(const std::string& region) {
    Json list = RoomList(region);
    for (auto& [peer, player] : players)
        if (player.inLobby && player.region == region) server.Send(peer, {"relay.roomList", 0, {{"rooms", list}}});
}

// Encoded once for all members. The default except of 0 leaves nobody out as long as no peer has
// the id 0.
void Relay::SendToRoom(const Room& room, const Message& message, PeerId except) {
    std::string text = EncodeMessage(message);
    for (auto& [actor, peer] : room.members)
        if (peer != except) server.SendEncoded(peer, text);
}

}  // namespace md
