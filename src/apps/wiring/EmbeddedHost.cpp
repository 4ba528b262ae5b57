#include "wiring/EmbeddedHost.h"

#include "engine/online/EmbeddedServer.h"
#include "engine/platform/Platform.h"

namespace md {

void UseEmbeddedServer(App& app, ServerConfig config) {
    app.Get<EmbeddedServer>().SetHostMaker([config](App& app, const std::filesystem::path& file) {
        ServerConfig made = config;
        if (made.backend.database.empty()) made.backend.database = file;
        if (!made.backend.calendarMillis) {
            Platform* platform = &app.GetPlatform();
            made.backend.calendarMillis = [platform] { return platform->CalendarMillis(); };
        }
        auto server = std::make_shared<Server>(std::move(made));
        return EmbeddedServer::Host{[server](std::shared_ptr<Link> link) { server->Accept(std::move(link)); },
                                    [server] { server->Poll(); }};
    });
}

}  // namespace md
