/*
 * Stores whole records as single files in one folder. A name becomes a path through PathOf, and a
 * refused name ends the call before the disk is touched. Save works on a sibling temporary file
 * while Load opens the final path, so a reader does not meet a half-written record.
 */
#include "engine/store/RecordFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/Log.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreFile.h"

namespace md {
namespace {

// Writes all of bytes and syncs; errno is kept for the message.
bool WriteWhole(int descriptor, std::string_view bytes) {
    // One write may take only part of the bytes: if it takes 4 of 10, the next turn offers the
    // remaining 6. Empty input skips the loop and is only synced.
    while (!bytes.empty()) {
        ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal came before anything was written, so the same bytes are offered again.
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return ::fsync(descriptor) == 0;
}

// Syncing a file does not cover its folder entry, so the rename needs this to survive a power cut.
// Failures are ignored because the new record is already in place.
void SyncFolder(const std::filesystem::path& folder) {
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

RecordFiles::RecordFiles(App& app) : RecordFiles(StoreFolder(app)) {}
RecordFiles::RecordFiles(std::filesystem::path folder) : folder(std::move(folder)) {}

std::optional<std::filesystem::path> RecordFiles::PathOf(std::string_view name) const {
    if (!IsPlainFileName(name)) {
        Log::Error("record files: refused the name \"{}\"", name);
        return std::nullopt;
    }
    return folder / std::string(name);
}

bool RecordFiles::Save(std::string_view name, std::string_view bytes) {
    std::optional<std::filesystem::path> path = PathOf(name);
    if (!path) return false;
    // A folder that cannot be made shows up below, when open fails and sets errno for the message.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::filesystem::path temporary = *path;
    temporary += ".writing";
    int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = descriptor >= 0 && WriteWhole(descriptor, bytes);
    // Read before close, which may overwrite errno.
    int error = errno;
    // close can report a write error late, so it also counts as a failure; an earlier error keeps
    // its own code.
    if (descriptor >= 0 && ::close(descriptor) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.c_str(), path->c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        std::filesystem::remove(temporary, ignored);
        Log::Error("{}: not saved ({}); the previous record is kept", name, std::strerror(error));
        return false;
    }
    SyncFolder(folder);
    return true;
}

std::optional<std::string> RecordFiles::Load(std::string_view name) const {
    std::optional<std::filesystem::path> path = PathOf(name);
    if (!path) return std::nullopt;
    std::ifstream stream(*path, std::ios::binary);
    if (!stream) return std::nullopt;
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

std::optional<nlohmann::json> RecordFiles::LoadJson(std::string_view name) const {
    std::optional<std::string> bytes = Load(name);
    if (!bytes) return std::nullopt;
    // With exceptions off, bad text gives a discarded value instead of a throw. An empty file
    // counts as bad text.
    nlohmann::json record = nlohmann::json::parse(*bytes, nullptr, false);
    if (record.is_discarded()) {
        Log::Error("{}: not a readable record", name);
        return std::nullopt;
    }
    return record;
}

bool RecordFiles::Exists(std::string_view name) const {
    std::optional<std::filesystem::path> path = PathOf(name);
    return path && std::filesystem::is_regular_file(*path);
}

void RecordFiles::Delete(std::string_view name) {
    std::optional<std::filesystem::path> path = PathOf(name);
    std::error_code ignored;
    if (path) std::filesystem::remove(*path, ignored);
}

}  // namespace md
