/*
 * Decides where the realtime and backend clients connect, and supplies the recipe for building a
 * server inside the game. With a usable `server` address both clients get the same socket dialer,
 * and Realtime a second one for regions at other addresses. Otherwise the host maker is registered
 * first, and Realtime then dials through the embedded server. Dialers and maker are closures that
 * run later, so they copy the settings they need and refer to services and platform that must
 * outlive them.
 */
#include "wiring/EmbeddedHost.h"

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/online/EmbeddedServer.h"
#include "engine/online/Realtime.h"
#include "engine/online/backend/BackendClient.h"
#include "engine/platform/Platform.h"

namespace md {

void UseEmbeddedServer(App& app, const ServerConfig& config, const BackendConfig& backend) {
    app.Get<EmbeddedServer>().SetHostMaker([config, backend](App& app, const std::filesystem::path& file) {
        // Works on a copy, so the captured configuration stays as given and each call of the maker
        // fills the gaps afresh.
        BackendConfig made = backend;
        if (made.database.empty()) made.database = file;
        if (!made.calendarMillis) {
            Platform* platform = &app.GetPlatform();
            made.calendarMillis = [platform] { return platform->CalendarMillis(); };
        }
        // Both functions of the Host share ownership of this server: it lives until the last of
        // them is destroyed.
        auto server = std::make_shared<Server>(config, std::move(made));
        return EmbeddedServer::Host{[server](std::shared_ptr<Link> link) { server->Accept(std::move(link)); },
                                    [server] { server->Poll(); }};
    });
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
            // With "ca.pem" in the setting the file is looked for in the data folder; an absolute
            // path is used as it stands, and an empty one stays empty.
            if (!options.authority.empty() && std::filesystem::path(options.authority).is_relative())
                options.authority = (app.GetPlatform().DataFolder() / options.authority).string();
            options.limits.maxMessageBytes = MessageLimits{}.maxBytes;
            auto& remote = app.Get<RemoteServer>();
            auto dial = [&remote, options] { return remote.Dial(options); };
            app.Get<Realtime>().SetDialer(dial);
            // A region served by a process of its own: the same trust, at the address the server
            // named, and only an address that the setting itself could have been.
            app.Get<Realtime>().SetAddressDialer([&remote, options](const std::string& url) -> std::shared_ptr<Link> {
                if (std::string refused = CheckServerUrl(url); !refused.empty()) {
                    Log::Warn("region at \"{}\": {}", url, refused);
                    return nullptr;
                }
                // Copying the options carries the authority and the message limit over to the
                // region; only the address differs.
                DialOptions regional = options;
                regional.url = url;
                return remote.Dial(regional);
            });
            app.Get<BackendClient>().SetDialer(dial);
            return;
        }
        Log::Warn("server \"{}\": {}; playing offline", address, fault);
    }
    // Reached without an address and also after a refused one, so a mistyped setting leaves the
    // game playable offline.
    UseEmbeddedServer(app);
    auto& embedded = app.Get<EmbeddedServer>();
    app.Get<Realtime>().SetDialer([&embedded] { return embedded.Dial(); });
    app.Get<BackendClient>();  // dials the same server
}

}  // namespace md
