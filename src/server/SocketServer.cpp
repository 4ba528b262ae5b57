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

SocketServer::SocketServer(const SocketServerOptions& options) : server(options.config) {
    ListenOptions listen = options.listen;
    listen.limits.maxMessageBytes = options.config.limits.maxBytes;
    listen.onNews = [this] { news = true; };
    listener = std::make_unique<SocketListener>(context, listen, [this](std::shared_ptr<Link> link) {
        links.push_back(link);
        server.Accept(std::move(link));
    });
}

SocketServer::~SocketServer() = default;

void SocketServer::Step(double seconds) {
    context.Run(seconds);
    // Reading every link costs as much as the rest under load: read them only when one has news,
    // and now and then regardless.
    auto now = std::chrono::steady_clock::now();
    if (!news && now < nextPoll) return;
    news = false;
    nextPoll = now + PollInterval;
    server.Poll();
    if (links.size() > 64 && links.size() > 2 * server.PeerCount())
        std::erase_if(links, [](const std::weak_ptr<Link>& link) { return link.expired(); });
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
