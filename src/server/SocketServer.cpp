#include "server/SocketServer.h"

#include <algorithm>
#include <chrono>

#include "base/Log.h"

namespace md {

namespace {
constexpr double StepSeconds = 0.05;
constexpr double FarewellSeconds = 0.25;
constexpr auto PollInterval = std::chrono::milliseconds(50);
}  // namespace

SocketServer::SocketServer(const SocketServerOptions& options) : server(options.config, options.backend) {
    ListenOptions listen = options.listen;
    listen.limits.maxMessageBytes = options.config.limits.maxBytes;
    listen.onNews = [this](const Link* link) {
        auto found = peerOf.find(link);
        if (found != peerOf.end()) withNews.push_back(found->second);
    };
    listener = std::make_unique<SocketListener>(context, listen, [this](std::shared_ptr<Link> link) {
        links.push_back(link);
        const Link* key = link.get();
        if (PeerId peer = server.Accept(std::move(link))) peerOf[key] = peer;
    });
}

SocketServer::~SocketServer() = default;

void SocketServer::Step(double seconds) {
    context.Run(seconds);
    // Reading every link costs more than the rest under load: read those with news, and all of
    // them (with the server's timed work) now and then.
    auto now = std::chrono::steady_clock::now();
    if (now >= nextPoll) {
        nextPoll = now + PollInterval;
        withNews.clear();
        server.Poll();
        std::erase_if(peerOf, [this](const auto& entry) { return !server.IsConnected(entry.second); });
        if (links.size() > 64 && links.size() > 2 * server.PeerCount())
            std::erase_if(links, [](const std::weak_ptr<Link>& link) { return link.expired(); });
        return;
    }
    if (withNews.empty()) return;
    std::vector<PeerId> reading;
    reading.swap(withNews);
    server.Poll(std::move(reading));
}

void SocketServer::Serve(const std::atomic<bool>& stop) {
    while (!stop) Step(StepSeconds);
    listener->Stop();
    for (auto& weak : links)
        if (auto link = weak.lock()) link->Close("server stopping");
    server.Poll();
    // Let the close frames go out; a peer that does not answer is cut when the context ends.
    for (double waited = 0; waited < FarewellSeconds; waited += 0.01) context.Run(0.01);
}

}  // namespace md
