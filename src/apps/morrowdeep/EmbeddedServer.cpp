#include "EmbeddedServer.h"

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/online/Realtime.h"
#include "engine/platform/Platform.h"
#include "net/LocalLink.h"

namespace md {

std::shared_ptr<Link> EmbeddedServer::Dial() {
    Platform& platform = app.GetPlatform();
    auto [client, serverEnd] = LocalLink::MakePair([&platform] { return platform.RealSeconds(); });
    server.Accept(serverEnd);
    return client;
}

void ConnectOnlineServices(App& app) {
    auto address = app.GetContent().Setting<std::string>("server", "");
    if (!address.empty()) Log::Warn("server \"{}\": this build cannot reach a remote server; playing offline", address);
    auto& embedded = app.Get<EmbeddedServer>();
    app.Get<Realtime>().SetDialer([&embedded] { return embedded.Dial(); });
}

}  // namespace md
