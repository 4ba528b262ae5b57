// The server library behind WebSocket on one port: accepts connections, gives each to the
// Server as a peer's link and runs both on the caller's thread, so that the whole service uses
// one core. Serve returns once asked to stop, after telling the connected peers.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <unordered_map>
#include <vector>

#include "net/Socket.h"
#include "server/Server.h"

namespace md {

struct SocketServerOptions {
    ListenOptions listen;
    ServerConfig config;
    BackendConfig backend;  // the backend's database file and remote configuration
};

class SocketServer {
public:
    /// Listens at once; throws std::runtime_error when it cannot.
    explicit SocketServer(const SocketServerOptions& options);
    ~SocketServer();

    uint16_t Port() const { return listener->Port(); }
    Server& GetServer() { return server; }

    /// Handles what is ready, waiting at most `seconds` for something.
    void Step(double seconds);
    /// Steps until `stop` is set, then closes every link with "server stopping".
    void Serve(const std::atomic<bool>& stop);

private:
    SocketContext context{SocketContext::Mode::CallerThread};
    Server server;
    std::unique_ptr<SocketListener> listener;
    std::vector<std::weak_ptr<Link>> links;
    std::unordered_map<const Link*, PeerId> peerOf;
    std::vector<PeerId> withNews;  // peers whose links have news since they were last read
    std::chrono::steady_clock::time_point nextPoll;
};

}  // namespace md
