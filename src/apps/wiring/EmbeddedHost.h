// Wires the server library into a game's App, so that with no `server` setting the game runs
// its own server: the relay and the backend over in-process links, with the backend's SQLite
// file in the data folder and the device's calendar as the server's clock.
#pragma once

#include "engine/scene/App.h"
#include "server/Server.h"

namespace md {

/// Lets the App's EmbeddedServer make a server when a client first dials it; the backend's
/// database and clock are filled in unless given.
void UseEmbeddedServer(App& app, const ServerConfig& config = {}, const BackendConfig& backend = {});

/// Points the realtime and backend clients at the game's server: the embedded one with no
/// `server` setting. Call it before the clients are first used.
void ConnectOnlineServices(App& app);

}  // namespace md
