// Links over WebSocket on TCP, plain or TLS: the client's dial and the server's listener. A
// SocketContext runs the sockets of its links, on a thread of its own or on the caller's. Each
// link hands what arrives to a queue that Receive drains and takes what is sent from a queue, so
// that its owner never waits on the network. What one connection may cost is bounded: a frame
// too large, a flood, a peer that stops reading or never finishes its handshake each close that
// link alone, with the reason logged. All of the socket code is in Socket.cpp, which compiles
// slowly; nothing here needs its headers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/Link.h"

namespace md {

/// What one connection may hold or do before it is closed.
struct SocketLimits {
    size_t maxQueuedIn = 1024 * 1024;       // arrived and not yet received
    size_t maxQueuedOut = 4 * 1024 * 1024;  // sent and not yet written: a peer that stops reading
    double handshakeSeconds = 10;           // to connect, agree TLS and upgrade
    double idleSeconds = 60;                // with nothing heard, pings included
    double messagesPerSecond = 200;         // sustained; more is a flood
    double burst = 400;                     // messages at once above the rate
    size_t maxMessageBytes = MessageLimits{}.maxBytes;
};

class SocketContext {
public:
    enum class Mode { OwnThread, CallerThread };
    explicit SocketContext(Mode mode);
    /// Stops the sockets; links that outlive it read as closed.
    ~SocketContext();
    SocketContext(const SocketContext&) = delete;
    SocketContext& operator=(const SocketContext&) = delete;

    /// With CallerThread: does the socket work that is ready, waiting at most `seconds` for some.
    void Run(double seconds);

    struct Impl;
    std::shared_ptr<Impl> impl;
};

struct DialOptions {
    std::string url;        // wss://host:port/path, or ws://127.0.0.1:port on loopback only
    std::string authority;  // a PEM file of the authority that signs the server; empty: the system's
    SocketLimits limits;
};

/// Why a server address cannot be dialled, or empty when it can.
std::string CheckServerUrl(const std::string& url);

/// Dials at once. The link reads as open while it connects and keeps what is sent until then;
/// a refused connection or certificate closes it as broken, with the cause as its reason.
std::shared_ptr<Link> DialSocket(SocketContext& context, const DialOptions& options);

struct ListenOptions {
    std::string host = "127.0.0.1";
    uint16_t port = 0;        // 0: any free port
    std::string certificate;  // PEM files; both empty: plain WebSocket
    std::string privateKey;
    SocketLimits limits;
    /// Called on the context's thread whenever an accepted link has news (a message or a
    /// close), with that link, so that its owner reads only the links that have some. The
    /// pointer is a key: the link may be gone by then.
    std::function<void(const Link*)> onNews;
};

/// Accepts connections and hands each upgraded one to `accepted`, on the context's thread. It
/// must not outlive its context.
class SocketListener {
public:
    using Accepted = std::function<void(std::shared_ptr<Link>)>;
    /// Throws std::runtime_error when the address, certificate or key cannot be used.
    SocketListener(SocketContext& context, const ListenOptions& options, Accepted accepted);
    ~SocketListener();
    SocketListener(const SocketListener&) = delete;
    SocketListener& operator=(const SocketListener&) = delete;

    uint16_t Port() const;
    /// Stops accepting; links already made go on.
    void Stop();

    struct Impl;

private:
    std::shared_ptr<Impl> impl;
};

/// Whether the host is a loopback address (or "localhost").
bool IsLoopbackHost(const std::string& host);

}  // namespace md
