// The server's configuration file: its keys, their kinds and how they fill the settings of the
// server and of its backend. A key that is unknown or of the wrong kind is an error naming the
// file and line, so that a mistake stops the server at start rather than later.
#pragma once

#include <filesystem>
#include <string>

#include "server/Server.h"

namespace md {

/// Reads the YAML file into the settings; returns an error text, or empty. Files that the
/// configuration names (the SMTP password) are read relative to the configuration's folder.
std::string ReadServerSettings(const std::filesystem::path& file, ServerConfig& server, BackendConfig& backend);

}  // namespace md
