// The session token of the signed-in account, kept in the data folder in a file that only its
// owner may read, so that the sign-in outlives a restart without the password being kept.
#pragma once

#include <filesystem>
#include <string>

namespace md {

class SessionFile {
public:
    /// The token, or empty when there is none.
    static std::string Read(const std::filesystem::path& file);
    /// Writes the token, readable and writable by the owner alone; false when it could not.
    static bool Write(const std::filesystem::path& file, const std::string& token);
    static void Remove(const std::filesystem::path& file);
};

}  // namespace md
