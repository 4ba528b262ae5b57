/*
 * Dials the game's own server, made once on the first Dial that has a maker, and polls it each
 * frame from then on. While the settings give an address, Dial returns null.
 */
#include "engine/online/EmbeddedServer.h"

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/platform/Platform.h"
#include "net/LocalLink.h"

namespace md {

EmbeddedServer::EmbeddedServer(App& app) : app(app) {}
EmbeddedServer::~EmbeddedServer() = default;

std::string EmbeddedServer::Address() const { return app.GetContent().Setting<std::string>("server", ""); }

std::shared_ptr<Link> EmbeddedServer::Dial() {
    if (!IsEmbedded()) {
        Log::Warn("online: the game cannot reach {} yet: it speaks only to its own server", Address());
        return nullptr;
    }
    if (!host) {
        if (!hostMaker) return nullptr;
        host = hostMaker(app, app.Config().dataFolder / DatabaseFile);
    }
    Platform& platform = app.GetPlatform();
    // The clock function holds the platform by reference, so the platform must outlive the links
    // that use it.
    auto [client, server] = LocalLink::MakePair([&platform] { return platform.RealSeconds(); });
    host->accept(server);
    return client;
}

void EmbeddedServer::OnFrameStart() {
    if (host) host->poll();
}

}  // namespace md
