// Child processes for the tests that kill a program in the middle of its work: one that runs a
// body to its end, and one that runs until the test kills it, at a moment the test picks once
// the child has said that it is under way.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "base/Log.h"

namespace md {

/// Runs body in a child process and returns its exit status (or -1 when it did not exit).
template <class Body>
int InChild(Body body) {
    pid_t child = fork();
    if (child == 0) {
        Log::SetEcho(false);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class KillableChild {
public:
    /// Forks a child that runs body(ready) with its log silent; the body calls ready() once
    /// it is under way, and its result is the child's exit status.
    explicit KillableChild(const std::function<int(const std::function<void()>& ready)>& body) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return;
        child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            Log::SetEcho(false);
            bool told = false;
            _exit(body([&] {
                if (told) return;
                told = true;
                char signal = 1;
                [[maybe_unused]] ssize_t ignored = write(pipeEnds[1], &signal, 1);
            }));
        }
        close(pipeEnds[1]);
        readyEnd = pipeEnds[0];
    }
    ~KillableChild() {
        Kill();
        if (readyEnd >= 0) close(readyEnd);
    }
    KillableChild(const KillableChild&) = delete;
    KillableChild& operator=(const KillableChild&) = delete;

    /// Waits until the child is under way; false when it ended first.
    bool WaitUntilReady() {
        char signal = 0;
        return child > 0 && readyEnd >= 0 && read(readyEnd, &signal, 1) == 1;
    }
    /// SIGKILL, and waits until it is gone. True when the kill ended it, false when it had
    /// already exited or died of something else.
    bool Kill() {
        if (child <= 0) return false;
        kill(child, SIGKILL);
        int raw = 0;
        waitpid(child, &raw, 0);
        child = 0;
        return WIFSIGNALED(raw) && WTERMSIG(raw) == SIGKILL;
    }

private:
    pid_t child = -1;
    int readyEnd = -1;
};

}  // namespace md
