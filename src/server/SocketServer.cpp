#include "server/SocketServer.h"

#include <algorithm>
#include <chrono>

#include "base/Log.h"

namespace md {

namespace {
constexpr double StepSeconds = 0.05;
constexpr double FarewellSeconds = 0.25;
constexpr auto BatchTime = std::chrono::microseconds(1000);
}  // namespace

SocketServer::SocketServer(const SocketServerOptions& options) : server(options.config) {
    ListenOptions listen = options.listen;
    listen.limits.maxMessageBytes = options.config.limits.maxBytes;
    listener = std::make_unique<SocketListener>(context, listen, [this](std::shared_ptr<Link> link) {
        links.push_back(link);
        server.Accept(std::move(link));
    });
}

SocketServer::~SocketServer() = default;

void SocketServer::Step(double seconds) {
    context.Run(seconds);
    // Gather a moment of socket work before reading the links, so that a busy server reads each
    // link once for many packets rather than once for each.
    auto end = std::chrono::steady_clock::now() + BatchTime;
    for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now())
        context.Run(std::chrono::duration<double>(end - now).count());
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
