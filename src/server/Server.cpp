/*
 * Keeps the table of connected peers and carries each message from a peer's link to the handler
 * registered for its type. Poll copies the peer ids and reads each link, Handle runs the handler,
 * and a handler that throws costs its peer the connection. Drop and the reading loop both end in
 * Forget, which takes the peer out before it tells the listeners, so handlers may drop peers in
 * the middle of a poll.
 */
#include "server/Server.h"

#include <algorithm>

#include "base/Log.h"
#include "server/Accounts.h"
#include "server/Relay.h"
#include "server/backend/Backend.h"

namespace md {

Server::Server(ServerConfig config, BackendConfig backendConfig) : config(std::move(config)) {
    // The parts receive this server while it is still being built, so the configuration, with at
    // least one region, has to be ready before them.
    if (this->config.regions.empty()) this->config.regions.push_back("eu");
    accounts = std::make_unique<Accounts>(*this);
    relay = std::make_unique<Relay>(*this);
    backend = std::make_unique<Backend>(*this, backendConfig);
}

Server::~Server() = default;

PeerId Server::Accept(std::shared_ptr<Link> link) {
    link->SetLimits(config.limits);
    if (peers.size() >= config.maxPeers) {
        link->Send({"server.refused", 0, {{"cause", "ServerFull"}}});
        link->Close("server full");
        // 0 stands for refused: ids count up from 1, so no peer gets it.
        return 0;
    }
    PeerId peer = nextPeer++;
    peers.emplace(peer, std::move(link));
    return peer;
}

void Server::On(std::string type, Handler handler) { handlers[std::move(type)] = std::move(handler); }

void Server::Poll() {
    try {
        backend->Tick();
    } catch (const std::exception& error) {
        Log::Error("server: the backend's timed work failed: {}", error.what());
    }
    std::vector<PeerId> ids;
    ids.reserve(peers.size());
    for (auto& [peer, link] : peers) ids.push_back(peer);
    Poll(std::move(ids));
}

void Server::Poll(std::vector<PeerId> ids) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (PeerId peer : ids) {
        auto found = peers.find(peer);
        if (found == peers.end()) continue;
        // This copy keeps the link alive when a handler drops the peer and its map entry goes.
        std::shared_ptr<Link> link = found->second;
        for (const Message& message : link->Receive()) {
            if (!peers.contains(peer)) break;
            Handle(peer, message);
        }
        // Checked after the messages, so what arrived before the close is still handled.
        if (!link->IsOpen() && peers.contains(peer)) {
            Log::Info("server: peer {} left: {}", peer, link->CloseReason());
            Forget(peer);
        }
    }
}

void Server::Handle(PeerId peer, const Message& message) {
    auto handler = handlers.find(message.type);
    try {
        if (handler == handlers.end()) throw MessageError(message.type + ": no such message");
        handler->second(peer, message);
    } catch (const MessageError& error) {
        Log::Warn("server: peer {} dropped: {}", peer, error.what());
        Drop(peer, error.what());
    } catch (const std::exception& error) {
        Log::Error("server: {} from peer {} failed: {}", message.type, peer, error.what());
        // The peer learns only that the server failed; the details stay in the log.
        Drop(peer, "server error");
    }
}

void Server::Send(PeerId peer, Message message) {
    auto found = peers.find(peer);
    if (found != peers.end()) found->second->Send(message);
}

void Server::SendEncoded(PeerId peer, const std::string& text) {
    auto found = peers.find(peer);
    if (found != peers.end()) found->second->SendText(text);
}

void Server::Reply(PeerId peer, const Message& request, std::string type, Json body) {
    Send(peer, {std::move(type), request.id, std::move(body)});
}

void Server::Drop(PeerId peer, const std::string& reason) {
    auto found = peers.find(peer);
    if (found == peers.end()) return;
    found->second->Close(reason);
    Forget(peer);
}

void Server::Forget(PeerId peer) {
    if (!peers.erase(peer)) return;
    for (auto& listener : disconnectListeners) listener(peer);
}

}  // namespace md
