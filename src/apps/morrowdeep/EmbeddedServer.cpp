/*
 * Chooses how the game's realtime client reaches a server: over a socket when the `server` setting
 * holds a usable address, otherwise over an in-process link to a server inside the game. The
 * choice is stored as a dialer that Realtime calls later, so nothing is dialled here.
 */
#include "EmbeddedServer.h"

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/online/Realtime.h"
#include "engine/platform/Platform.h"
#include "net/LocalLink.h"

namespace md {

std::shared_ptr<Link> EmbeddedServer::Dial() {
    Platform& platform = app.GetPlatform();
    // The link's clock keeps a reference to the platform, which must outlive the link.
    auto [client, serverEnd] = LocalLink::MakePair([&platform] { return platform.RealSeconds(); });
    server.Accept(serverEnd);
    return client;
}

void ConnectOnlineServices(App& app) {
    Content& content = app.GetContent();
    auto address = content.Setting<std::string>("server", "");
    if (!address.empty()) {
        std::string fault = CheckServerUrl(address);
        if (fault.empty()) {
            DialOptions options;
            options.url = address;
            options.authority = content.Setting<std::string>("tls.authority", "");
            // A relative authority path counts from the data folder, not from the working folder.
            if (!options.authority.empty() && std::filesystem::path(options.authority).is_relative())
                options.authority = (app.GetPlatform().DataFolder() / options.authority).string();
            options.limits.maxMessageBytes = MessageLimits{}.maxBytes;
            auto& remote = app.Get<RemoteServer>();
            // The dialer outlives this function, so it holds its own copy of the options; the
            // service is held by reference.
            app.Get<Realtime>().SetDialer([&remote, options] { return remote.Dial(options); });
            return;
        }
        Log::Warn("server \"{}\": {}; playing offline", address, fault);
    }
    auto& embedded = app.Get<EmbeddedServer>();
    app.Get<Realtime>().SetDialer([&embedded] { return embedded.Dial(); });
}

}  // namespace md
