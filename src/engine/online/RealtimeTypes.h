// What the realtime client reports about players, rooms, regions and friends, and why a
// connection ended.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/BodyReader.h"

namespace md {

enum class RpcTarget { All, Others, Player };

enum class DisconnectCause {
    None,
    ClientDisconnect,       // this client asked to leave
    ConnectionLost,         // the link broke
    ServerFull,             // the service's limit of players is reached
    InvalidAuthentication,  // the token was refused
    ProtocolError,          // a message from the server broke the protocol (the reason is logged)
    ClosedByServer,         // the server ended the connection (the reason is logged)
};

std::string_view CauseName(DisconnectCause cause);

struct NetPlayer {
    int32_t actor = 0;  // the player's number in the room, from 1 in join order
    std::string userId;
    std::string name;
    StringMap properties;
};

struct RoomInfo {
    std::string name;
    int playerCount = 0;
    int maxPlayers = 0;
    bool open = true;
    bool visible = true;
    StringMap properties;  // in the room list only those the room shows in the lobby
};

struct RoomOptions {
    int maxPlayers = 3;
    bool open = true;
    bool visible = true;
    StringMap properties;
    std::vector<std::string> lobbyProperties;  // the properties shown in the room list
};

struct JoinedRoom {
    RoomInfo info;
    std::vector<NetPlayer> players;  // in join order
    int32_t master = 0;
};

struct RegionPing {
    std::string code;
    int pingMs = 0;  // 0 until measured
};

struct FriendInfo {
    std::string userId;
    bool online = false;
    std::string room;  // empty when not in a room
};

/// Who to be. Without a token the client asks for one with the installation id.
struct ConnectOptions {
    std::string installationId;
    std::string token;
    std::string name;
    StringMap properties;
    std::string region;  // empty: the service's default
};

}  // namespace md
