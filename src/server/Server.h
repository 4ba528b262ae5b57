// The server as a library: it takes messages from its peers' links and answers with messages.
// The parts of the service (accounts, the relay and the backend) register handlers by
// message type, so they all travel over the same link. A message that breaks the protocol
// closes that one peer's link with the reason; the server and the other peers go on. Nothing
// here starts a thread: the owner calls Poll, the game once a frame, a socket server on its loop.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/Link.h"
#include "server/backend/BackendConfig.h"

namespace md {

using PeerId = uint64_t;

struct ServerConfig {
    std::vector<std::string> regions{"eu"};  // the first is the default
    size_t maxPeers = 1000;                  // more are refused as "server full"
    MessageLimits limits;
    /// The one region whose rooms this process serves; empty: every region in `regions`.
    std::string region;
    /// Where the regions served by other processes are, by name (a ws:// or wss:// address).
    std::map<std::string, std::string> addresses;
};

class Accounts;
class Relay;
class Backend;

class Server {
public:
    using Handler = std::function<void(PeerId, const Message&)>;

    explicit Server(ServerConfig config = {}, BackendConfig backend = {});
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    /// Takes a new peer's link; a full server refuses it at once.
    PeerId Accept(std::shared_ptr<Link> link);
    /// Reads every link and handles what arrived, in order per peer; forgets closed links.
    void Poll();
    /// As Poll, for these peers only (repeats are read once), without the timed work: for an
    /// owner that knows which links have news.
    void Poll(std::vector<PeerId> some);
    /// Handles one message from a peer, as Poll does.
    void Handle(PeerId peer, const Message& message);

    /// Registers the handler of a message type. A handler throws MessageError on bad input.
    void On(std::string type, Handler handler);
    /// Called once for each peer whose link closed.
    void OnDisconnect(std::function<void(PeerId)> listener) { disconnectListeners.push_back(std::move(listener)); }

    void Send(PeerId peer, Message message);
    /// Sends a message already encoded, so that one sent to many is encoded once.
    void SendEncoded(PeerId peer, const std::string& text);
    /// An answer to a request: the request's id with a type and body.
    void Reply(PeerId peer, const Message& request, std::string type, Json body = Json::object());
    /// Closes a peer's link with the reason, after what was already sent to it.
    void Drop(PeerId peer, const std::string& reason);
    bool IsConnected(PeerId peer) const { return peers.contains(peer); }
    size_t PeerCount() const { return peers.size(); }

    const ServerConfig& Config() const { return config; }
    Accounts& GetAccounts() { return *accounts; }
    Relay& GetRelay() { return *relay; }
    Backend& GetBackend() { return *backend; }

private:
    void Forget(PeerId peer);

    ServerConfig config;
    std::map<PeerId, std::shared_ptr<Link>> peers;  // ordered, so peers are served in a fixed order
    PeerId nextPeer = 1;
    std::map<std::string, Handler, std::less<>> handlers;
    std::vector<std::function<void(PeerId)>> disconnectListeners;
    std::unique_ptr<Accounts> accounts;
    std::unique_ptr<Relay> relay;
    std::unique_ptr<Backend> backend;
};

}  // namespace md
