// Wires the server library into a game's App, so that with no `server` setting the game runs
// its own server: the relay and the backend over in-process links, with the backend's SQLite
// file in the data folder and the device's calendar as the server's clock.
#pragma once

#include "engine/scene/App.h"
#include "net/Link.h"
#include "net/Socket.h"
#include "server/Server.h"

namespace md {

/// Lets the App's EmbeddedServer make a server when a client first dials it; the backend's
/// database and clock are filled in unless given.
void UseEmbeddedServer(App& app, const ServerConfig& config = {}, const BackendConfig& backend = {});

/// Dials the server of the `server` setting; the sockets run on a thread of their own and
/// hand what arrives to the links, which the clients read in the frame.
class RemoteServer : public Service {
public:
    explicit RemoteServer(App&) {}

    std::shared_ptr<Link> Dial(const DialOptions& options) { return DialSocket(sockets, options); }

private:
    SocketContext sockets{SocketContext::Mode::OwnThread};
};

/// Points the realtime and backend clients at the game's server: the one the `server` setting
/// names, by WebSocket, or the embedded one without it (or when the address is not usable).
/// Call it before the clients are first used.
void ConnectOnlineServices(App& app);

}  // namespace md
