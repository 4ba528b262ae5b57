/*
 * Chooses the data folder from the environment and keeps the installation's id in a file. A stored
 * id counts only if it is 32 lowercase hex digits; otherwise a new one is made. If it can't be
 * written, the caller still gets it, but the next run will make another.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <fstream>
#include <random>

#include <fmt/format.h>

#include "base/Log.h"

namespace md {
namespace {
constexpr size_t DeviceIdLength = 32;

bool IsDeviceId(const std::string& text) {
    return text.size() == DeviceIdLength && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}
}  // namespace

std::filesystem::path DesktopDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative value is to be ignored.
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "morrowdeep";
    const char* home = std::getenv("HOME");
    std::filesystem::path base = home && *home ? home : ".";
    return base / ".local" / "share" / "morrowdeep";
}

std::string LoadOrMakeDeviceId(const std::filesystem::path& folder) {
    auto file = folder / "device-id";
    {
        std::ifstream in(file);
        std::string id;
        if (in >> id && IsDeviceId(id)) return id;
    }
    std::random_device entropy;
    std::string id;
    while (id.size() < DeviceIdLength) id += fmt::format("{:08x}", entropy());
    // This error isn't checked here, since a missing folder makes the write below fail.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The id is written under another name and then renamed, so an interrupted write leaves no
    // partial id in device-id.
    auto temporary = folder / "device-id.new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << id << "\n";
        if (!out.flush()) {
            Log::Warn("could not keep the device id in {}", file.string());
            return id;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) Log::Warn("could not keep the device id in {}: {}", file.string(), error.message());
    return id;
}

}  // namespace md
