// A PostgreSQL server of the test's own, from the Debian package's programs: made with initdb in
// a temporary folder, listening only on a Unix socket there, and stopped and removed when the
// test program ends. Started on first use; when the programs are missing, Skip() says why.
#pragma once

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "server/storage/Database.h"

namespace md {

class TestPostgres {
public:
    /// The one server of this test program.
    static TestPostgres& Shared() {
        static TestPostgres server;
        return server;
    }

    /// Why there is no server; empty when there is one.
    const std::string& Skip() const { return problem; }

    /// The address of a new, empty database.
    std::string NewDatabase() {
        std::string name = fmt::format("test{}", databases.fetch_add(1));
        OpenPostgres(Address("postgres"))->Execute("CREATE DATABASE " + name);
        return Address(name);
    }

    ~TestPostgres() {
        if (!started) return;
        Run({bin / "pg_ctl", "-D", data, "-m", "immediate", "-w", "stop"});
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

private:
    TestPostgres() {
        bin = Programs();
        if (bin.empty()) {
            problem = "PostgreSQL's programs (initdb, pg_ctl) are not installed: tools/setup installs them";
            return;
        }
        folder = std::filesystem::temp_directory_path() / fmt::format("morrowdeep-postgres-{}", ::getpid());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        data = (folder / "data").string();
        // PostgreSQL refuses to run as root: then it runs as the package's own user.
        if (::geteuid() == 0) {
            passwd* user = ::getpwnam("postgres");
            if (!user) {
                problem = "running as root, and there is no user \"postgres\" to run PostgreSQL as";
                return;
            }
            uid = user->pw_uid;
            gid = user->pw_gid;
            if (::chown(folder.c_str(), uid, gid) != 0) {
                problem = "cannot hand the test's folder to the user \"postgres\"";
                return;
            }
        }
        std::string log = (folder / "server.log").string();
        if (Run({bin / "initdb", "-D", data, "-U", "test", "--auth=trust", "-E", "UTF8", "--no-locale", "--no-sync"},
                folder / "initdb.log") != 0) {
            problem = "initdb failed; see " + (folder / "initdb.log").string();
            return;
        }
        std::string options = fmt::format("-k {} -c listen_addresses= -p {} -c fsync=off", folder.string(), Port);
        if (Run({bin / "pg_ctl", "-D", data, "-l", log, "-w", "-o", options, "start"}) != 0) {
            problem = "PostgreSQL did not start; see " + log;
            return;
        }
        started = true;
    }

    static std::filesystem::path Programs() {
        std::vector<std::filesystem::path> found;
        std::error_code error;
        for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", error))
            if (std::filesystem::exists(version.path() / "bin" / "initdb")) found.push_back(version.path() / "bin");
        std::sort(found.begin(), found.end());
        return found.empty() ? std::filesystem::path() : found.back();
    }

    std::string Address(const std::string& database) const {
        return fmt::format("host={} port={} user=test dbname={}", folder.string(), Port, database);
    }

    /// Runs a program as the server's user, its output into a file or nowhere; its exit code.
    int Run(const std::vector<std::string>& arguments, const std::filesystem::path& output = "/dev/null") const {
        pid_t child = ::fork();
        if (child == 0) {
            FILE* out = std::fopen(output.c_str(), "w");
            if (out) {
                ::dup2(::fileno(out), STDOUT_FILENO);
                ::dup2(::fileno(out), STDERR_FILENO);
            }
            if (gid && ::setgid(gid) != 0) ::_exit(126);
            if (uid && ::setuid(uid) != 0) ::_exit(126);
            std::vector<char*> argv;
            for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static constexpr int Port = 5432;  // names the socket in the private folder only
    std::filesystem::path bin, folder;
    std::string data, problem;
    uid_t uid = 0;
    gid_t gid = 0;
    bool started = false;
    std::atomic<int> databases{0};
};

}  // namespace md
