/*
 * Keeps one token in a small text file. Write fills a neighbouring ".part" file and renames it
 * over the real one, so Read finds either the old token or the whole new one.
 */
#include "game/online/backend/SessionFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace md {

namespace {

constexpr size_t MaxToken = 128;

}  // namespace

std::string SessionFile::Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string token;
    // Reading with >> drops the newline that Write adds. Anything overlong or not lowercase hex
    // counts as no token.
    if (!(in >> token) || token.size() > MaxToken || token.find_first_not_of("0123456789abcdef") != std::string::npos)
        return {};
    return token;
}

bool SessionFile::Write(const std::filesystem::path& file, const std::string& token) {
    std::filesystem::path temporary = file.string() + ".part";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    // A file left by an earlier run keeps its mode through O_CREAT; set it again.
    bool whole = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    std::string text = token + "\n";
    // The call stands before && whole so that it runs even after an earlier step failed.
    whole = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && whole;
    // The data must reach the disk before the rename makes it the current file.
    whole = ::fsync(fd) == 0 && whole;
    ::close(fd);
    std::error_code error;
    if (whole) std::filesystem::rename(temporary, file, error);
    if (!whole || error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

void SessionFile::Remove(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::remove(file, error);
}

}  // namespace md
