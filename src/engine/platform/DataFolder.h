// Where a player's saves and settings live on a desktop, and the id that names this
// installation.
#pragma once

#include <filesystem>
#include <string>

namespace md {

/// $XDG_DATA_HOME/morrowdeep/, or ~/.local/share/morrowdeep/ when it is not set.
std::filesystem::path DesktopDataFolder();

/// The id kept in `device-id` in the folder, made (random, 32 hex digits) on first use.
std::string LoadOrMakeDeviceId(const std::filesystem::path& folder);

}  // namespace md
