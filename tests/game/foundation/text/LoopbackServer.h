// A small HTTP/1.1 server on 127.0.0.1 for tests that talk through the real HTTP client: one
// thread, one connection at a time, each answered and closed. It stops with the object.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/platform/Platform.h"

namespace md {

// The constructor opens the port and starts the worker, which takes each connection through Serve
// and Answer. The handler runs on that worker thread, not on the test's, so whatever it shares
// with the test needs its own protection. Requests may be called at any time while the server
// lives.
class LoopbackServer {
public:
    struct Request {
        std::string target;  // the path and query as sent
        std::string head;    // the request line and headers
    };
    /// Answers a request; status 0 closes the connection without a reply.
    using Handler = std::function<HttpResponse(const Request&)>;

    // Port 0 lets the system pick a free one, and getsockname reads back which it was, so tests
    // running side by side do not collide. The socket is listening before the constructor returns,
    // so a client can connect at once.
    explicit LoopbackServer(Handler handler) : handler(std::move(handler)) {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener, 8) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("loopback server: cannot listen");
        port = ntohs(address.sin_port);
        worker = std::thread([this] { Serve(); });
    }
    // The order matters: the flag is set before the wake-up so the loop sees it, and the socket is
    // closed after the join, when the worker no longer uses it. A handler still running delays the
    // join until it returns.
    ~LoopbackServer() {
        stopping = true;
        shutdown(listener, SHUT_RDWR);  // wakes the blocked accept
        worker.join();
        close(listener);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Address() const { return fmt::format("http://127.0.0.1:{}", port); }
    // Returns a copy made under the lock, as the worker may add to the list meanwhile.
    std::vector<Request> Requests() {
        std::lock_guard lock(mutex);
        return requests;
    }

private:
    static constexpr size_t MaxHead = 64 * 1024;
    static constexpr int MaxConnections = 200;  // a test that asks for more has gone wrong

    void Serve() {
        for (int served = 0; served < MaxConnections && !stopping; served++) {
            int connection = accept(listener, nullptr, nullptr);
            if (connection < 0) return;
            // A client that connects and sends nothing would hold up the only thread; after 5
            // seconds without data the receive fails and the connection is closed.
            timeval timeout{5, 0};
            setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
            Answer(connection);
            close(connection);
        }
    }

    void Answer(int connection) {
        std::string head;
        char buffer[4096];
        // The head may arrive in several pieces, so the search runs over all the text so far and
        // finds a blank line split between two reads.
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < MaxHead) {
            ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            head.append(buffer, static_cast<size_t>(got));
        }
        Request request;
        request.head = head.substr(0, head.find("\r\n\r\n"));
        // The target lies between the first two spaces: "GET /a?b=1 HTTP/1.1" has start 4 and
        // gives "/a?b=1".
        size_t start = head.find(' ') + 1;
        request.target = head.substr(start, head.find(' ', start) - start);
        {
            std::lock_guard lock(mutex);
            // Recorded before the handler runs, so a request that gets no reply is listed too. The
            // lock is released first, which lets a handler call Requests itself.
            requests.push_back(request);
        }
        HttpResponse response = handler(request);
        if (response.status == 0) return;
        std::string reply = fmt::format(
            "HTTP/1.1 {} Reply\r\nContent-Type: application/json\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}",
            response.status, response.body.size(), response.body);
        // One send may take just part of the reply, so the loop goes on from what was sent.
        // MSG_NOSIGNAL turns a client's early hang-up into an error return instead of a signal
        // that would end the test program.
        for (size_t sent = 0; sent < reply.size();) {
            ssize_t wrote = send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0) return;
            sent += static_cast<size_t>(wrote);
        }
    }

    Handler handler;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::vector<Request> requests;
    std::thread worker;
};

}  // namespace md
