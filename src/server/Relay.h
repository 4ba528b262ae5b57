// The realtime relay: regions, the lobby with its room list, rooms with properties and options,
// player properties, the master client and its succession, friend lookup, and the traffic of a
// room (remote calls, networked instantiate and destroy, owners' positions). The relay stamps
// every call with its sender and checks that only owners move or destroy their objects.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "net/BodyReader.h"
#include "net/Protocol.h"
#include "server/Server.h"

namespace md {

class Relay {
public:
    explicit Relay(Server& server);

    struct Player {
        std::string userId;  // from the token
        std::string name;
        StringMap properties;
        std::string region;
        bool inLobby = false;
        std::string room;  // empty outside a room
        int32_t actor = 0;
    };
    struct Instance {
        int32_t owner;
        std::string templateName;
        Json position;
    };
    struct Room {
        std::string name, region;
        int maxPlayers = 3;
        bool open = true, visible = true;
        StringMap properties;
        std::vector<std::string> lobbyProperties;
        std::map<int32_t, PeerId> members;  // by actor number, which is also join order
        int32_t nextActor = 1;
        int32_t master = 0;
        std::map<int32_t, Instance> instances;  // by view id, for late joiners
    };

    const Player* FindPlayer(PeerId peer) const;
    const Room* FindRoom(const std::string& region, const std::string& name) const;

private:
    void Connect(PeerId peer, const Message& message);
    void CreateRoom(PeerId peer, const Message& message);
    void JoinRoom(PeerId peer, const Message& message);
    void Enter(PeerId peer, Room& room, const Message& request);
    void Leave(PeerId peer);
    void SetRoom(PeerId peer, const Message& message);
    void SetPlayer(PeerId peer, const Message& message);
    void FindFriends(PeerId peer, const Message& message);
    // Traffic of a room (RelayTraffic.cpp).
    void Call(PeerId peer, const Message& message);
    void Instantiate(PeerId peer, const Message& message);
    void Destroy(PeerId peer, const Message& message);
    void State(PeerId peer, const Message& message);

    /// Registers a handler for peers that have connected to the relay.
    void OnConnected(std::string type, void (Relay::*handler)(PeerId, const Message&));
    void OnConnected(std::string type, void (*handler)(Relay&, PeerId, const Message&));
    /// The player and room of a peer in a room; MessageError outside one.
    std::pair<Player&, Room&> InRoom(PeerId peer, const Message& message);
    Room* RoomOf(const Player& player);
    static Json PlayerJson(const Player& player);
    Json RoomJson(const Room& room) const;
    Json RoomList(const std::string& region) const;
    void SendRoomList(const std::string& region);
    void SendToRoom(const Room& room, const Message& message, PeerId except = 0);
    bool MayControl(const Room& room, int32_t actor, int32_t owner) const;

    Server& server;
    std::map<PeerId, Player> players;
    std::map<std::string, Room> rooms;  // by region, then name: "region\nname"
};

}  // namespace md
