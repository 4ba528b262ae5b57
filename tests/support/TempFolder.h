// A fresh folder under the system's temporary folder, removed with its contents at the end.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include <fmt/format.h>

namespace md {

// Owns one folder on disk from construction to destruction, so paths made from it are good only
// while the object lives.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        // The process id separates test programs that run side by side, and the counter separates
        // folders within one process.
        path = std::filesystem::temp_directory_path() /
               fmt::format("morrowdeep-test-{}-{}", ::getpid(), counter.fetch_add(1));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload reports a failure instead of throwing, which a destructor must
        // not do.
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }

private:
    std::filesystem::path path;
};

}  // namespace md
