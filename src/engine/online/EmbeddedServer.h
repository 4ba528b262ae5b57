// The way to the game's server, shared by the realtime and the backend clients. With no
// `server` in the settings the server runs inside the game: made on first use over in-process
// links, with its SQLite file in the data folder, so that a lone player has server time and a
// user id offline. The engine does not link the server library; the program's wiring hands in
// how to make it (SetHostMaker). Without one, or with an address (sockets come later), Dial
// gives no link and the clients fail their requests at once.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/App.h"
#include "net/Link.h"

namespace md {

class EmbeddedServer : public Service {
public:
    /// What the engine needs of a server in this process.
    struct Host {
        std::function<void(std::shared_ptr<Link>)> accept;
        std::function<void()> poll;
    };
    using HostMaker = std::function<Host(App& app, const std::filesystem::path& databaseFile)>;

    explicit EmbeddedServer(App& app);
    ~EmbeddedServer() override;

    void SetHostMaker(HostMaker maker) { hostMaker = std::move(maker); }
    /// The `server` setting: empty means this process runs the server.
    std::string Address() const;
    bool IsEmbedded() const { return Address().empty(); }
    /// A new link to the server; null when it cannot be reached.
    std::shared_ptr<Link> Dial();

    /// The server reads its links before the clients read theirs.
    void OnFrameStart() override;

    static constexpr const char* DatabaseFile = "server.sqlite";

private:
    App& app;
    HostMaker hostMaker;
    std::optional<Host> host;
};

}  // namespace md
