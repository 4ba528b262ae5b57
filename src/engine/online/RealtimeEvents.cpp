// What the realtime client hears from the server outside room traffic: the connection, the
// lobby, and the room's players and properties. Each message type has one handler; every field
// is checked where it is read, and a bad one ends the connection as a protocol error.
#include <algorithm>
#include <cmath>

#include "engine/online/Realtime.h"

namespace md {

namespace {

// Upper bound handed to the body reader when a room list is read, as MaxRoomPlayers is for the
// players of a joined room.
constexpr size_t MaxListedRooms = 10000;
constexpr size_t MaxRoomPlayers = 64;

/// A nested object read with the same checks as a body; its faults name `what`.
Message Nested(const Json& entry, const char* what) { return {what, 0, entry.is_object() ? entry : Json::object()}; }

// Shared by the joined room, a new player and a changed one, so all three follow the same rules.
// Actor numbers start at 1, which leaves the 0 of a default NetPlayer free to mean no player. An
// entry that is not an object is read as an empty one, so the field checks judge it instead of a
// JSON type error.
NetPlayer ReadPlayer(const Json& entry) {
    Message nested = Nested(entry, "player");
    BodyReader player(nested);
    return {static_cast<int32_t>(player.Int("actor", 1, INT32_MAX)), player.String("userId"), player.String("name"),
            player.Strings("properties")};
}

RoomInfo ReadRoom(const Json& entry) {
    // Kept in a named local so that it outlives the reader built on it.
    Message nested = Nested(entry, "room");
    BodyReader room(nested);
    RoomInfo info;
    info.name = room.String("name");
    // The range is checked before the cast, so the narrowing to int cannot change the number.
    info.playerCount = static_cast<int>(room.Int("players", 0, 1000));
    info.maxPlayers = static_cast<int>(room.Int("maxPlayers", 0, 1000));
    info.open = room.Bool("open", true);
    info.visible = room.Bool("visible", true);
    info.properties = room.Strings("properties");
    return info;
}

}  // namespace

// The handlers take the client as a parameter and write its members directly. Those that emit a
// signal store the new state first, so a listener that reads the client finds the message already
// applied.
struct RealtimeEvents {
    using Handler = void (*)(Realtime&, const Message&, const BodyReader&);
    struct Entry {
        Handler handler;
        bool inRoomOnly;  // room news that crossed this client's leaving is ignored
    };

    static void Token(Realtime& r, const Message&, const BodyReader& body) {
        // Has to be stored before SendConnect, which takes no argument and so can only find the
        // token in the client.
        r.options.token = body.String("token", FieldLimits::Text);
        r.SendConnect();
    }

    // Records the cause and changes nothing else. Any text other than "ServerFull" counts as a
    // refused token.
    static void Refused(Realtime& r, const Message&, const BodyReader& body) {
        r.refusal =
            body.String("cause") == "ServerFull" ? DisconnectCause::ServerFull : DisconnectCause::InvalidAuthentication;
    }

    static void Connected(Realtime& r, const Message&, const BodyReader& body) {
        r.userId = body.String("userId");
        r.region = body.String("region");
        // The regions are replaced as a whole, while the addresses below are merged into those
        // already known.
        r.regions.clear();
        for (const std::string& code : body.Strings("regions", FieldLimits::ListEntries, FieldLimits::Name))
            r.regions.push_back({code, 0});
        // Learnt once from the first server; a regional process may not list its own address.
        for (const auto& [code, address] : body.Strings("addresses"))
            if (code.size() <= FieldLimits::Name && address.size() <= FieldLimits::Text) r.addresses[code] = address;
        r.state = Realtime::State::Connected;
        r.nextPing = 0;
        // Listeners run before MeasureRegions, so they find the regions listed but with every ping
        // still 0, meaning unmeasured.
        r.connected.Emit();
        r.MeasureRegions();
    }

    static void Pong(Realtime& r, const Message&, const BodyReader& body) {
        // The message carries back a time from this client's own clock, so the difference is the
        // round trip and no server clock is involved. Sent at 12.500 and read at 12.543 gives 43
        // ms.
        int ms = static_cast<int>(std::lround((r.Now() - body.Number("sent", -1e12, 1e12)) * 1000));
        std::string code = body.String("region");
        // Without a region code the pong measures the current connection; with one it is a result
        // for that region.
        if (code.empty()) {
            r.pingMs = ms;
            return;
        }
        r.RegionMeasured(code, ms);
    }

    static void JoinedLobby(Realtime& r, const Message&, const BodyReader&) {
        r.inLobby = true;
        r.joinedLobby.Emit();
    }

    static void LeftLobby(Realtime& r, const Message&, const BodyReader&) {
        r.inLobby = false;
        r.leftLobby.Emit();
    }

    static void RoomList(Realtime& r, const Message&, const BodyReader& body) {
        // Filled apart from the client's list, so a bad entry throws while the old list is still
        // whole. The new list then replaces the old one; nothing is merged.
        std::vector<RoomInfo> rooms;
        for (const Json& entry : body.Array("rooms", MaxListedRooms)) rooms.push_back(ReadRoom(entry));
        r.roomList = std::move(rooms);
        r.roomListUpdated.Emit();
    }

    // The answer is not kept in the client: the signal's argument is the only place a listener
    // gets it.
    static void Friends(Realtime& r, const Message&, const BodyReader& body) {
        std::vector<FriendInfo> friends;
        for (const Json& entry : body.Array("friends", FieldLimits::ListEntries)) {
            Message nested = Nested(entry, "friend");
            BodyReader info(nested);
            friends.push_back(
                {info.String("userId"), info.Bool("online", false), info.String("room", FieldLimits::Name, "")});
        }
        r.friendsListed.Emit(friends);
    }

    static void EnteredRoom(Realtime& r, const Message& message, const BodyReader& body) {
        JoinedRoom joined;
        // Everything is read before the client is touched, so a bad field throws without leaving
        // it half in the room.
        joined.info = ReadRoom(message.body.value("room", Json::object()));
        for (const Json& entry : body.Array("players", MaxRoomPlayers)) joined.players.push_back(ReadPlayer(entry));
        joined.master = static_cast<int32_t>(body.Int("master", 1, INT32_MAX));
        auto actor = static_cast<int32_t>(body.Int("actor", 1, INT32_MAX));
        // Remembered here because the flag is cleared before the signals go out, where a listener
        // could already start something new.
        bool created = r.creating;
        r.creating = false;
        // Must come before the new room is stored, or it would wipe what was just received.
        r.ResetRoom();
        r.room = std::move(joined);
        r.actor = actor;
        r.state = Realtime::State::InRoom;
        r.inLobby = false;
        // View ids combine the actor number with this counter (see Instantiate), so a new actor
        // number lets the count start again.
        r.nextViewNumber = 1;
        // The creator hears both signals, created first; a player who joins hears only the second.
        if (created) r.createdRoom.Emit();
        r.joinedRoom.Emit();
    }

    // Serves both failure types and picks the signal by the message's type. Clearing the creating
    // flag keeps a later plain join from being announced as a created room.
    static void JoinFailed(Realtime& r, const Message& message, const BodyReader& body) {
        std::string code = body.String("code"), text = body.String("message", FieldLimits::Text);
        r.state = Realtime::State::Connected;
        r.creating = false;
        (message.type == "relay.createFailed" ? r.createRoomFailed : r.joinRoomFailed).Emit(code, text);
    }

    static void LeftRoom(Realtime& r, const Message&, const BodyReader&) {
        // Done before the signal, so listeners no longer see the old room.
        r.ResetRoom();
        r.state = Realtime::State::Connected;
        r.leftRoom.Emit();
    }

    static void PlayerJoined(Realtime& r, const Message& message, const BodyReader&) {
        r.room.players.push_back(ReadPlayer(message.body.value("player", Json::object())));
        // Counted from the list instead of taken from the server, so the two agree: a fourth entry
        // makes it 4.
        r.room.info.playerCount = static_cast<int>(r.room.players.size());
        r.playerEntered.Emit(r.room.players.back());
    }

    static void PlayerLeft(Realtime& r, const Message&, const BodyReader& body) {
        auto gone = static_cast<int32_t>(body.Int("actor", 1, INT32_MAX));
        auto& players = r.room.players;
        auto found = std::find_if(players.begin(), players.end(), [&](auto& p) { return p.actor == gone; });
        // A number not in the list is ignored, without a signal or an error.
        if (found == players.end()) return;
        // Taken out before the erase, which ends the element it refers to.
        NetPlayer player = std::move(*found);
        players.erase(found);
        r.room.info.playerCount = static_cast<int>(players.size());
        r.playerLeft.Emit(player);
    }

    static void PlayerChanged(Realtime& r, const Message& message, const BodyReader&) {
        NetPlayer changed = ReadPlayer(message.body.value("player", Json::object()));
        for (NetPlayer& player : r.room.players)
            if (player.actor == changed.actor) {
                // The whole record is replaced, properties included, so one missing from the
                // message is gone afterwards.
                player = changed;
                r.playerChanged.Emit(player);
            }
    }

    static void MasterChanged(Realtime& r, const Message&, const BodyReader& body) {
        // Deliver also reads this number: it decides who may make owner-only calls on views whose
        // owner is 0.
        r.room.master = static_cast<int32_t>(body.Int("actor", 1, INT32_MAX));
        r.masterChanged.Emit(r.room.master);
    }

    static void RoomChanged(Realtime& r, const Message& message, const BodyReader&) {
        r.room.info = ReadRoom(message.body.value("room", Json::object()));
        r.roomChanged.Emit();
    }

    // Only queues the message, whereas the other handlers act at once. News such as a player
    // leaving can therefore take effect before traffic that arrived earlier is delivered.
    static void Traffic(Realtime& r, const Message& message, const BodyReader&) { r.HandleTraffic(message); }

    static const Entry* Find(std::string_view type) {
        // Built on the first call and never changed, so the pointers handed out stay valid. The
        // keys view string literals, which live as long as the program.
        static const std::map<std::string_view, Entry> table = {
            {"auth.token", {Token, false}},
            {"server.refused", {Refused, false}},
            {"relay.connected", {Connected, false}},
            {"relay.pong", {Pong, false}},
            {"relay.joinedLobby", {JoinedLobby, false}},
            {"relay.leftLobby", {LeftLobby, false}},
            {"relay.roomList", {RoomList, false}},
            {"relay.friends", {Friends, false}},
            {"relay.joinedRoom", {EnteredRoom, false}},
            {"relay.createFailed", {JoinFailed, false}},
            {"relay.joinFailed", {JoinFailed, false}},
            {"relay.leftRoom", {LeftRoom, false}},
            {"relay.playerJoined", {PlayerJoined, true}},
            {"relay.playerLeft", {PlayerLeft, true}},
            {"relay.playerChanged", {PlayerChanged, true}},
            {"relay.masterChanged", {MasterChanged, true}},
            {"relay.roomChanged", {RoomChanged, true}},
            {"relay.call", {Traffic, true}},
            {"relay.instantiated", {Traffic, true}},
            {"relay.destroyed", {Traffic, true}},
            {"relay.state", {Traffic, true}},
        };
        auto found = table.find(type);
        return found == table.end() ? nullptr : &found->second;
    }
};

void Realtime::Handle(const Message& message) {
    const RealtimeEvents::Entry* entry = RealtimeEvents::Find(message.type);
    // An unknown type is a protocol fault, but a known one that arrives just after leaving a room
    // is normal and is dropped quietly below.
    if (!entry) throw MessageError(message.type + ": no such message");
    if (entry->inRoomOnly && !InRoom()) return;
    entry->handler(*this, message, BodyReader(message));
}

}  // namespace md
