// The server program in a child process, and a client that signs in to it with an installation.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "net/Socket.h"

namespace md {

// Starts the server program as a child process, signs a client in to it, and polls with a
// ten-second limit. ServerProcess reads the program's first output line to learn which port it
// got, and Client dials that port, so the process must be built first. WaitFor asks its condition
// again after the loop, so a condition must stay true once it has been met.
inline bool WaitFor(const std::function<bool()>& condition) {
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         !condition() && std::chrono::steady_clock::now() < end;)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return condition();
}

/// The server program in a child process, on a free port.
struct ServerProcess {
    pid_t child = 0;
    unsigned port = 0;

    explicit ServerProcess(const std::filesystem::path& data, const std::filesystem::path& config = {}) {
        int output[2];
        if (::pipe(output) != 0) return;
        child = ::fork();
        if (child == 0) {
            ::dup2(output[1], STDOUT_FILENO);
            ::close(output[0]);
            if (config.empty())
                ::execl(MORROWDEEP_SERVER_PROGRAM, MORROWDEEP_SERVER_PROGRAM, "--listen", "127.0.0.1:0", "--data",
                        data.c_str(), nullptr);
            else
                ::execl(MORROWDEEP_SERVER_PROGRAM, MORROWDEEP_SERVER_PROGRAM, "--listen", "127.0.0.1:0", "--data",
                        data.c_str(), "--config", config.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(output[1]);
        FILE* lines = ::fdopen(output[0], "r");
        char line[256] = {};
        if (std::fgets(line, sizeof line, lines)) std::sscanf(line, "listening on 127.0.0.1:%u", &port);
        std::fclose(lines);
    }
    void Kill() {
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Zero means no child, so the destructor does not signal a process already reaped.
        child = 0;
    }
    ~ServerProcess() {
        if (child) Kill();
    }
};

/// A link to the server, signed in as one installation.
struct Client {
    // Declared before the link, so it is destroyed after the link is released.
    SocketContext context{SocketContext::Mode::OwnThread};
    std::shared_ptr<Link> link;
    // Both stay empty when no auth.token arrives in time; the constructor reports nothing itself.
    std::string token, userId;

    Client(unsigned port, const std::string& installation) {
        link = DialSocket(context, {"ws://127.0.0.1:" + std::to_string(port), "", {}});
        link->Send({"auth.installation", 1, {{"installation", installation}}});
        WaitFor([&] {
            for (const Message& message : link->Receive())
                if (message.type == "auth.token") token = message.body["token"], userId = message.body["userId"];
            return !token.empty();
        });
    }
};

}  // namespace md
