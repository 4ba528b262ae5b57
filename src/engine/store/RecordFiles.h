// Record files: a whole record as one file of its own in the data folder, replaced atomically
// (written to a temporary file, synced, then renamed over the old one), so that a reader finds
// the old record or the new one, never a mix. A failed write is reported and leaves the old file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/App.h"

namespace md {

class RecordFiles : public Service {
public:
    explicit RecordFiles(App& app);
    explicit RecordFiles(std::filesystem::path folder);

    /// Replaces the file; false (after logging) when it could not be written. Names must be
    /// plain file names; others are refused.
    bool Save(std::string_view name, std::string_view bytes);
    bool SaveJson(std::string_view name, const nlohmann::json& record) { return Save(name, record.dump()); }
    /// The file's bytes; nothing when absent or unreadable.
    std::optional<std::string> Load(std::string_view name) const;
    /// The file as JSON; nothing when absent or not JSON (logged).
    std::optional<nlohmann::json> LoadJson(std::string_view name) const;
    bool Exists(std::string_view name) const;
    /// Removes the file; nothing happens when it is absent.
    void Delete(std::string_view name);
    const std::filesystem::path& Folder() const { return folder; }

private:
    std::optional<std::filesystem::path> PathOf(std::string_view name) const;
    std::filesystem::path folder;
};

}  // namespace md
