// With no `server` setting the game runs the server itself, in process, so that what a lone
// player needs works offline. The online clients reach it over in-process links on the
// platform's clock; it reads them once a frame. With one, they dial that server by WebSocket.
#pragma once

#include <memory>

#include "engine/scene/App.h"
#include "net/Link.h"
#include "net/Socket.h"
#include "server/Server.h"

namespace md {

class EmbeddedServer : public Service {
public:
    explicit EmbeddedServer(App& app) : app(app) {}

    /// A new link to the server, for a client's dialer.
    std::shared_ptr<Link> Dial();

    void OnFrameStart() override { server.Poll(); }

private:
    App& app;
    Server server;
};

/// Dials the server of the `server` setting; the sockets run on a thread of their own and
/// hand what arrives to the links, which the clients read in the frame.
class RemoteServer : public Service {
public:
    explicit RemoteServer(App&) {}

    std::shared_ptr<Link> Dial(const DialOptions& options) { return DialSocket(sockets, options); }

private:
    SocketContext sockets{SocketContext::Mode::OwnThread};
};

/// Points the online clients at the server of the `server` setting, or at an embedded one.
/// Call it before the clients are first used, so that the server reads its links first in
/// every frame.
void ConnectOnlineServices(App& app);

}  // namespace md
