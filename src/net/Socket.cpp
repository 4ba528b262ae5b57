/*
 * Carries links over WebSocket, plain or with TLS. A SocketLink is the owner's half and a Session
 * the socket's half; arrived texts and the closing reason pass between them in a Shared record
 * under its mutex, while sends and closes go to the session on the context's thread. DialSocket
 * and SocketListener make the sessions, which connect or accept, upgrade, become ready, and then
 * read in a loop beside a write queue until the connection ends. Pending operations hold their
 * session, so a SocketContext must abort the sessions before it can end.
 */
#include "net/Socket.h"

#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "base/Log.h"

namespace md {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = boost::asio::ssl;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;
using boost::system::error_code;

namespace {

using Seconds = std::chrono::duration<double>;

std::chrono::steady_clock::duration Span(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(Seconds(seconds));
}

/// A close frame's reason holds at most 123 bytes; cut on a character boundary.
std::string CloseText(std::string text) {
    constexpr size_t MaxCloseReason = 123;
    if (text.size() <= MaxCloseReason) return text;
    // Steps back while the first byte to be dropped continues a character: if a two-byte character
    // sits at 122 and 123, end goes to 122 and the whole character is left out.
    size_t end = MaxCloseReason;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) end--;
    text.resize(end);
    return text;
}

/// What the link's owner and the socket's thread share.
struct Shared {
    // Guards every field below. Mark takes it itself, so it must not be called with the lock held.
    std::mutex mutex;
    std::deque<std::string> arrived;
    // The total size of the texts in arrived; the two are always changed together.
    size_t arrivedBytes = 0;
    bool open = true;
    // True when the connection failed or was cut, false when either end closed or refused it.
    bool broken = false;
    std::string reason;

    /// Closes the owner's side once, keeping the first reason.
    void Mark(std::string why, bool isBroken) {
        std::lock_guard lock(mutex);
        if (!open) return;
        open = false;
        broken = isBroken;
        reason = std::move(why);
    }
};

/// The socket's side of a link; every call runs on the context's thread.
class SessionBase {
public:
    virtual ~SessionBase() = default;
    virtual void Write(std::string text) = 0;
    // Closes in order: texts queued by earlier writes go out before the close frame.
    virtual void Shut(std::string reason) = 0;
    /// Cuts the connection at once, so that its pending operations end.
    virtual void Abort() = 0;
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
};

}  // namespace

struct SocketContext::Impl {
    // On the caller's thread everything happens on one thread, so the context needs no locks.
    explicit Impl(Mode mode) : mode(mode), io(mode == Mode::CallerThread ? BOOST_ASIO_CONCURRENCY_HINT_UNSAFE : 1) {}

    Mode mode;
    asio::io_context io;
    // Every session made here, so that ending the context can cut them: a pending operation
    // holds its session, and only its completion lets both go.
    std::mutex sessionsMutex;
    // Weak, so that the list does not keep ended sessions alive.
    std::vector<std::weak_ptr<SessionBase>> sessions;

    void Add(const std::shared_ptr<SessionBase>& session) {
        std::lock_guard lock(sessionsMutex);
        // Sweeps out ended sessions only when the count is a power of two from 64 up, so that most
        // calls cost nothing extra. If 40 of 64 are still alive, the list shrinks to 40 and the
        // next sweep comes at 64 again; if all are, it comes at 128.
        if (sessions.size() >= 64 && (sessions.size() & (sessions.size() - 1)) == 0)
            std::erase_if(sessions, [](const std::weak_ptr<SessionBase>& weak) { return weak.expired(); });
        sessions.push_back(session);
    }
    void AbortAll() {
        std::vector<std::weak_ptr<SessionBase>> all;
        {
            std::lock_guard lock(sessionsMutex);
            // The list is taken under the lock but aborted outside it: Abort can call onNews, and
            // a handler that dials would need this mutex again in Add.
            all.swap(sessions);
        }
        for (auto& weak : all)
            if (auto session = weak.lock()) session->Abort();
    }
    // Keeps the context from running out of work, and so from stopping, while no operation is
    // pending.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::thread thread;
};

SocketContext::SocketContext(Mode mode) : impl(std::make_shared<Impl>(mode)) {
    // The guard must exist before the thread starts, or run could find nothing to do and return at
    // once.
    impl->work.emplace(impl->io.get_executor());
    if (mode == Mode::OwnThread) impl->thread = std::thread([io = &impl->io] { io->run(); });
}

SocketContext::~SocketContext() {
    // Cut every connection and let the cut operations finish, for at most half a second.
    constexpr int Waits = 50;
    constexpr auto Wait = std::chrono::milliseconds(10);
    if (impl->mode == Mode::OwnThread) {
        // Sessions may be touched on the context's thread only, so the abort is posted. It must be
        // posted before the guard goes, or run could return first and leave it undone. The raw
        // pointer holds because the thread is joined below.
        asio::post(impl->io, [impl = impl.get()] { impl->AbortAll(); });
        impl->work.reset();
        for (int i = 0; i < Waits && !impl->io.stopped(); i++) std::this_thread::sleep_for(Wait);
    } else {
        impl->AbortAll();
        impl->work.reset();
        // A stopped context runs nothing until it is restarted.
        if (impl->io.stopped()) impl->io.restart();
        for (int i = 0; i < Waits && !impl->io.stopped(); i++) impl->io.run_for(Wait);
    }
    // Gives up on whatever is still pending after the wait, so that join cannot hang on it.
    impl->io.stop();
    if (impl->thread.joinable()) impl->thread.join();
}

// Waits up to the given time for one handler, then runs those that are ready without waiting. In
// caller's thread mode pending reads and writes complete in here, so nothing arrives between
// calls.
void SocketContext::Run(double seconds) {
    if (impl->io.stopped()) impl->io.restart();
    impl->io.run_one_for(Span(seconds));
    impl->io.poll();
}

namespace {

// Answers the owner's questions from Shared alone, so they never wait for the network. The session
// goes on by itself after the link is dropped, until its queue is sent and the close is done.
class SocketLink final : public Link {
public:
    SocketLink(std::shared_ptr<SocketContext::Impl> context, std::shared_ptr<SessionBase> session,
               std::shared_ptr<Shared> shared)
        : context(std::move(context)), session(std::move(session)), shared(std::move(shared)) {}
    ~SocketLink() override { Close("closed"); }

    /// A link that never opened, with the reason.
    static std::shared_ptr<Link> Failed(std::string reason) {
        auto shared = std::make_shared<Shared>();
        // Marked closed before the link exists, so SendText, Close and the destructor return at
        // their open check and never reach the null context and session.
        shared->Mark(std::move(reason), true);
        return std::make_shared<SocketLink>(nullptr, nullptr, shared);
    }

    void SendText(std::string text) override {
        {
            // The lock must end with this block: on the caller's thread Write may refuse the
            // connection, and Mark then takes the same mutex.
            std::lock_guard lock(shared->mutex);
            if (!shared->open) return;
        }
        // On the caller's thread the socket is this thread's already.
        if (context->mode == SocketContext::Mode::CallerThread) return session->Write(std::move(text));
        // The handler holds the session, which may outlive this link. Handlers posted from one
        // thread run in order, so texts keep theirs and a later Close comes after them.
        asio::post(context->io,
                   [session = session, text = std::move(text)]() mutable { session->Write(std::move(text)); });
    }
    bool IsOpen() const override {
        std::lock_guard lock(shared->mutex);
        return shared->open;
    }
    std::string CloseReason() const override {
        std::lock_guard lock(shared->mutex);
        return shared->reason;
    }
    bool Broken() const override {
        std::lock_guard lock(shared->mutex);
        return shared->broken;
    }
    void Close(std::string reason) override {
        {
            std::lock_guard lock(shared->mutex);
            if (!shared->open) return;
            // Closed for the owner at once, before the session hears of it; a text that arrives in
            // between is dropped by Arrived.
            shared->open = false;
            shared->reason = reason;
            shared->arrived.clear();
            shared->arrivedBytes = 0;
        }
        if (context->mode == SocketContext::Mode::CallerThread) return session->Shut(std::move(reason));
        asio::post(context->io,
                   [session = session, reason = std::move(reason)]() mutable { session->Shut(std::move(reason)); });
    }

protected:
    // Also works once the peer has closed: Mark leaves the queue alone, so texts that came before
    // the close can still be read. After this end's own Close there are none.
    std::vector<std::string> TakeArrived() override {
        std::lock_guard lock(shared->mutex);
        std::vector<std::string> texts(std::make_move_iterator(shared->arrived.begin()),
                                       std::make_move_iterator(shared->arrived.end()));
        shared->arrived.clear();
        // Only unread bytes count towards maxQueuedIn, so taking the texts makes room for more.
        shared->arrivedBytes = 0;
        return texts;
    }

private:
    std::shared_ptr<SocketContext::Impl> context;  // first, so that it outlives the session
    std::shared_ptr<SessionBase> session;
    std::shared_ptr<Shared> shared;
};

using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

// One template serves both stream kinds. The branches on Tls are chosen at compile time, because
// the plain stream has no TLS layer on which to call a handshake.
template <class Stream>
class Session final : public SessionBase, public std::enable_shared_from_this<Session<Stream>> {
public:
    static constexpr bool Tls = std::is_same_v<Stream, TlsStream>;

    // The trailing arguments build the stream: an io_context when dialing or a connected socket
    // when accepting, followed by the TLS context if there is one.
    template <class... Args>
    Session(const SocketLimits& limits, std::shared_ptr<ssl::context> tls, Args&&... args)
        : limits(limits), tls(std::move(tls)), tokens(limits.burst), ws(std::forward<Args>(args)...) {
        // A longer message makes the read fail with message_too_big, which Arrived turns into a
        // refusal.
        ws.read_message_max(limits.maxMessageBytes);
        // One deadline covers connecting and TLS, and on the accepting side the upgrade too.
        // Upgrade starts a new one when dialing, and Ready lifts it.
        beast::get_lowest_layer(ws).expires_after(Span(limits.handshakeSeconds));
        where = Endpoint();
    }

    /// Client: resolves, connects, agrees TLS and upgrades, then reads.
    void Dial(std::string host, std::string port, std::string path) {
        // Held by its own handler, since destroying the resolver would cancel the lookup.
        auto resolver = std::make_shared<tcp::resolver>(ws.get_executor());
        resolver->async_resolve(host, port, [self = Self(), resolver, host, path](error_code error, auto results) {
            // Teardown closes the socket but does not stop a lookup, so a session that ended
            // meanwhile must not go on to connect.
            if (self->done) return;
            if (error) return self->Lost("cannot find the server: " + error.message());
            beast::get_lowest_layer(self->ws).async_connect(
                results, [self, host, path](error_code error, const tcp::endpoint&) {
                    if (error) return self->Lost("cannot connect: " + error.message());
                    // In the constructor a dialing socket had no peer yet, so the address is read
                    // again.
                    self->where = self->Endpoint();
                    error_code ignored;  // small messages must not wait for the last one's answer
                    beast::get_lowest_layer(self->ws).socket().set_option(tcp::no_delay(true), ignored);
                    if constexpr (Tls) {
                        self->ws.next_layer().async_handshake(
                            ssl::stream_base::client, [self, host, path](error_code error) {
                                if (error) return self->Lost("certificate refused: " + error.message());
                                self->Upgrade(host, path);
                            });
                    } else {
                        self->Upgrade(host, path);
                    }
                });
        });
    }

    /// Server: agrees TLS and accepts the upgrade, then hands the link over.
    /// The context is held weakly: a handshake that is pending when the context ends must not keep it alive.
    void Accept(std::function<void(std::shared_ptr<Link>)> accepted, std::weak_ptr<SocketContext::Impl> context) {
        // Shared by both branches below: run at once on a plain stream, or after the TLS
        // handshake.
        auto upgrade = [self = Self(), accepted, context] {
            self->ws.async_accept([self, accepted, context](error_code error) {
                if (error) return self->Refuse("handshake failed: " + error.message());
                auto owner = context.lock();
                if (!owner) return;
                auto made = std::make_shared<SocketLink>(owner, self, self->shared);
                // Set before the link is handed over, so that its news carries the key. A session
                // refused during its handshake reports news with a null link.
                self->link = made.get();
                self->Ready();
                // Runs on the context's thread. Texts cannot be missed by a slow owner, as they
                // wait in Shared.
                accepted(std::move(made));
            });
        };
        if constexpr (Tls) {
            ws.next_layer().async_handshake(ssl::stream_base::server, [self = Self(), upgrade](error_code error) {
                if (error) return self->Refuse("TLS failed: " + error.message());
                upgrade();
            });
        } else {
            upgrade();
        }
    }

    void Write(std::string text) override {
        if (done || closing) return;
        outBytes += text.size();
        // Counts the message being written as well as those waiting. Refuse knows this reason by
        // its opening words and cuts without a close frame, so the two texts must change together.
        if (outBytes > limits.maxQueuedOut) return Refuse("the peer does not read what it is sent");
        out.push_back(std::move(text));
        Pump();
    }

    void Abort() override {
        // Marked before Teardown, which calls onNews, so that the handler finds the link already
        // closed.
        shared->Mark("the connection was ended", true);
        closing = true;
        Teardown();
    }

    void Shut(std::string reason) override {
        if (done || closing) return;
        closing = true;
        closeReason = std::move(reason);
        // Before the upgrade there is no WebSocket to carry a close frame, so the connection is
        // just cut.
        if (!ready) return Teardown();
        // Sends the close at once if nothing is queued; otherwise the last write's completion gets
        // to it.
        Pump();
    }

private:
    std::shared_ptr<Session> Self() { return this->shared_from_this(); }

    void Upgrade(const std::string& host, const std::string& path) {
        beast::get_lowest_layer(ws).expires_after(Span(limits.handshakeSeconds));
        ws.async_handshake(host, path, [self = Self()](error_code error) {
            if (error) return self->Lost("the server refused the upgrade: " + error.message());
            self->Ready();
        });
    }

    void Ready() {
        ready = true;
        // The WebSocket's own timeouts take over here, and the two kinds must not run together.
        beast::get_lowest_layer(ws).expires_never();
        // The first value now bounds the closing handshake. The last turns on pings for a quiet
        // connection, so the idle limit ends only a peer that does not answer them.
        ws.set_option(websocket::stream_base::timeout{Span(limits.handshakeSeconds), Span(limits.idleSeconds), true});
        // Arrived refuses binary frames, so both ends must send text.
        ws.text(true);
        last = std::chrono::steady_clock::now();
        Read();
        // Sends what the owner queued while the connection was still being made.
        Pump();
    }

    void Read() {
        // One read runs at a time: the next starts only after Arrived has emptied the buffer.
        ws.async_read(buffer, [self = Self()](error_code error, size_t) { self->Arrived(error); });
    }

    void Arrived(error_code error) {
        if (onNews) onNews(link);
        if (error) {
            // The peer's close frame has been answered by the time this error is reported, so done
            // is set without a Teardown.
            if (error == websocket::error::closed) {
                std::string reason(ws.reason().reason.c_str());
                shared->Mark(reason.empty() ? "closed" : reason, false);
                done = true;
            } else if (error == websocket::error::message_too_big) {
                Refuse("message too large");
            } else {
                Lost("connection lost: " + error.message());
            }
            return;
        }
        std::string text = beast::buffers_to_string(buffer.data());
        // The whole message must go, or the next one would be read in behind it.
        buffer.consume(buffer.size());
        if (!ws.got_text()) return Refuse("binary frames are not part of the protocol");
        auto now = std::chrono::steady_clock::now();
        // Each message costs one token and time gives them back, up to the burst. With a burst of
        // 20 and 10 messages a second, a session at 2 tokens that is quiet for half a second gets
        // 2 + 5 - 1 = 6. From a full 20, twenty messages at once leave 0 and the next is refused.
        tokens = std::min(limits.burst, tokens + Seconds(now - last).count() * limits.messagesPerSecond) - 1;
        last = now;
        if (tokens < 0) return Refuse("flood: too many messages");
        // Decided under the lock but acted on after it, since Refuse calls Mark. Once the owner
        // has closed, texts are neither stored nor counted, and reading goes on.
        bool flood = false;
        {
            std::lock_guard lock(shared->mutex);
            flood = shared->open && shared->arrivedBytes + text.size() > limits.maxQueuedIn;
            if (shared->open && !flood) {
                shared->arrivedBytes += text.size();
                shared->arrived.push_back(std::move(text));
            }
        }
        if (flood) return Refuse("flood: more arrived than was read");
        Read();
    }

    // Starts the next write unless one is running. Each completion calls it again, so the queue
    // drains one message at a time, as the stream allows a single write at once. The close frame
    // goes out only when the queue is empty.
    void Pump() {
        if (!ready || writing || done) return;
        if (out.empty()) {
            if (closing) CloseNow();
            return;
        }
        writing = true;
        // The write reads the text in place, so it stays at the front until completion. Adding to
        // the back of a deque does not move it.
        ws.async_write(asio::buffer(out.front()), [self = Self()](error_code error, size_t) {
            self->writing = false;
            if (error) return self->Lost("connection lost: " + error.message());
            self->outBytes -= self->out.front().size();
            self->out.pop_front();
            self->Pump();
        });
    }

    void CloseNow() {
        // A stream can be closed only once, and both Pump and Refuse can lead here.
        if (closeSent) return;
        closeSent = true;
        // Ends the connection whether or not the peer answered the close.
        ws.async_close(websocket::close_reason(websocket::close_code::normal, CloseText(closeReason)),
                       [self = Self()](error_code) { self->Teardown(); });
    }

    /// This end refuses the connection: the reason is logged, the owner reads it and the peer
    /// is told when it still listens.
    void Refuse(const std::string& reason) {
        Log::Warn("socket {}: {}", Where(), reason);
        // A refusal is this end's decision, so the link does not count as broken.
        shared->Mark(reason, false);
        DropQueued();
        // If a close was already under way, a refusal cuts the connection instead of waiting for
        // it.
        bool wasClosing = closing;
        closing = true;
        closeReason = reason;
        // A peer that does not read would never answer the close: cut it.
        if (!ready || wasClosing || reason.starts_with("the peer does not read")) return Teardown();
        // With a write running, its completion removes the last message and Pump then sends the
        // close.
        if (!writing) CloseNow();
    }

    /// Forgets what waits to be sent; a message being written stays until its write ends, since
    /// the write reads it in place.
    void DropQueued() {
        size_t keep = writing && !out.empty() ? 1 : 0;
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(keep), out.end());
        // With three messages queued and the first being written, only that one stays and is
        // counted; its completion subtracts the same size, which brings the total to 0.
        outBytes = keep ? out.front().size() : 0;
    }

    void Lost(const std::string& reason) {
        // During this end's own close an error is expected, and the reason is already set.
        if (!closing) shared->Mark(reason, true);
        Teardown();
    }

    void Teardown() {
        if (done) return;
        // Set before onNews, so that a handler which sends or closes in response finds nothing
        // left to do.
        done = true;
        if (onNews) onNews(link);
        error_code ignored;
        beast::get_lowest_layer(ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
        // Makes pending operations complete with an error, which releases their hold on the
        // session.
        beast::get_lowest_layer(ws).close();
    }

    /// The peer's address, read while the socket is connected, for the log.
    std::string Endpoint() {
        error_code error;
        auto endpoint = beast::get_lowest_layer(ws).socket().remote_endpoint(error);
        return error ? std::string("?") : endpoint.address().to_string() + ":" + std::to_string(endpoint.port());
    }
    const std::string& Where() const { return where; }

    SocketLimits limits;
    std::shared_ptr<ssl::context> tls;  // outlives the stream that uses it
    beast::flat_buffer buffer;
    std::deque<std::string> out;
    // The total size of the texts in out, including the one being written.
    size_t outBytes = 0;
    // Only writing goes back to false; the others stay set once they are.
    bool ready = false, writing = false, closing = false, closeSent = false, done = false;
    std::string closeReason;
    double tokens;
    std::chrono::steady_clock::time_point last;
    std::string where = "?";

public:
    std::function<void(const Link*)> onNews;
    const Link* link = nullptr;  // the owner's side, as the key that onNews passes
    // Declared last, so it is destroyed first, while the TLS context and the buffer still exist.
    websocket::stream<Stream> ws;
};

// The other fields may be used only when error is empty.
struct ParsedUrl {
    bool tls = false;
    std::string host, port, path;
    std::string error;
};

ParsedUrl ParseUrl(const std::string& url) {
    ParsedUrl parsed;
    std::string rest;
    if (url.starts_with("wss://")) {
        parsed.tls = true;
        rest = url.substr(6);
    } else if (url.starts_with("ws://")) {
        rest = url.substr(5);
    } else {
        parsed.error = "the address must start with wss:// (or ws:// on this machine)";
        return parsed;
    }
    size_t slash = rest.find('/');
    parsed.path = slash == std::string::npos ? "/" : rest.substr(slash);
    std::string authority = rest.substr(0, slash);
    size_t colon = authority.rfind(':');
    if (!authority.empty() && authority.front() == '[') {  // [v6]:port
        size_t close = authority.find(']');
        if (close == std::string::npos) return parsed.error = "bad address", parsed;
        parsed.host = authority.substr(1, close - 1);
        // Searched again from the bracket, because the last colon of [::1] belongs to the address
        // and not to a port.
        colon = authority.find(':', close);
    } else {
        parsed.host = authority.substr(0, colon);
    }
    parsed.port = colon == std::string::npos ? (parsed.tls ? "443" : "80") : authority.substr(colon + 1);
    // The digit and length tests come before stoi, so it can neither throw nor overflow.
    if (parsed.host.empty() || parsed.port.empty() ||
        parsed.port.find_first_not_of("0123456789") != std::string::npos || parsed.port.size() > 5 ||
        std::stoi(parsed.port) > 65535)
        parsed.error = "bad address";
    else if (!parsed.tls && !IsLoopbackHost(parsed.host))
        parsed.error = "ws:// carries no encryption and is allowed on this machine only; use wss://";
    return parsed;
}

}  // namespace

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost") return true;
    error_code error;
    auto address = asio::ip::make_address(host, error);
    return !error && address.is_loopback();
}

// Empty when the address is usable. DialSocket uses the same parse, so the two cannot disagree.
std::string CheckServerUrl(const std::string& url) { return ParseUrl(url).error; }

// Returns at once with a link that counts as open while it connects; texts sent meanwhile wait in
// the session. A later failure shows in IsOpen and CloseReason, and a bad address or authority
// file gives a link that is already closed.
std::shared_ptr<Link> DialSocket(SocketContext& context, const DialOptions& options) {
    ParsedUrl url = ParseUrl(options.url);
    if (!url.error.empty()) return SocketLink::Failed(url.error);
    auto& io = context.impl->io;
    if (!url.tls) {
        auto session = std::make_shared<Session<PlainStream>>(options.limits, nullptr, io);
        // Added before dialing, so that ending the context can also cut a connection still being
        // made.
        context.impl->Add(session);
        auto link = std::make_shared<SocketLink>(context.impl, session, session->shared);
        asio::post(io, [session, url] { session->Dial(url.host, url.port, url.path); });
        return link;
    }
    auto tls = std::make_shared<ssl::context>(ssl::context::tls_client);
    error_code error;
    // A given authority file is used in place of the system's certificate store.
    if (options.authority.empty())
        tls->set_default_verify_paths(error);
    else
        tls->load_verify_file(options.authority, error);
    if (error) return SocketLink::Failed("cannot read the certificate authority: " + error.message());
    // Without this a client handshake would accept a certificate from anyone.
    tls->set_verify_mode(ssl::verify_peer);
    auto session = std::make_shared<Session<TlsStream>>(options.limits, tls, io, *tls);
    context.impl->Add(session);
    // A valid chain alone does not show that the certificate belongs to this host, so the name is
    // checked too. It must be set before Dial starts the handshake.
    session->ws.next_layer().set_verify_callback(ssl::host_name_verification(url.host));
    error_code notAddress;
    asio::ip::make_address(url.host, notAddress);
    // Tells the server which name is wanted, so that it can choose its certificate. The extension
    // takes names only, so a literal address is left out.
    if (notAddress) SSL_set_tlsext_host_name(session->ws.next_layer().native_handle(), url.host.c_str());
    auto link = std::make_shared<SocketLink>(context.impl, session, session->shared);
    asio::post(io, [session, url] { session->Dial(url.host, url.port, url.path); });
    return link;
}

// Kept alive by its own pending accept or retry, so it can outlive the SocketListener until Stop's
// close takes effect.
struct SocketListener::Impl : std::enable_shared_from_this<SocketListener::Impl> {
    std::weak_ptr<SocketContext::Impl> context;  // weak: a pending accept must not keep it alive
    tcp::acceptor acceptor;
    asio::steady_timer retry;
    std::shared_ptr<ssl::context> tls;
    SocketLimits limits;
    Accepted accepted;
    std::function<void(const Link*)> onNews;
    uint16_t port = 0;

    explicit Impl(std::shared_ptr<SocketContext::Impl> context)
        : context(context), acceptor(context->io), retry(context->io) {}

    void Accept() {
        acceptor.async_accept([self = shared_from_this()](error_code error, tcp::socket socket) {
            // Stop ends the loop here. The second test catches an accept that finished just before
            // the acceptor was closed.
            if (error == asio::error::operation_aborted || !self->acceptor.is_open()) return;
            if (error) {
                // Out of descriptors, most likely: wait rather than spin.
                Log::Warn("socket: cannot accept: {}", error.message());
                self->retry.expires_after(std::chrono::milliseconds(100));
                // A cancelled wait calls Accept too; on the closed acceptor that fails and ends
                // the loop above.
                self->retry.async_wait([self](error_code) { self->Accept(); });
                return;
            }
            error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            if (self->tls) {
                auto session =
                    std::make_shared<Session<TlsStream>>(self->limits, self->tls, std::move(socket), *self->tls);
                // Set before the handshake starts, since a failed one already reports news.
                session->onNews = self->onNews;
                if (auto context = self->context.lock()) context->Add(session);
                session->Accept(self->accepted, self->context);
            } else {
                auto session = std::make_shared<Session<PlainStream>>(self->limits, nullptr, std::move(socket));
                session->onNews = self->onNews;
                if (auto context = self->context.lock()) context->Add(session);
                session->Accept(self->accepted, self->context);
            }
            // Does not wait for the handshake just begun, so a slow client does not hold up the
            // others.
            self->Accept();
        });
    }
};

SocketListener::SocketListener(SocketContext& context, const ListenOptions& options, Accepted accepted)
    : impl(std::make_shared<Impl>(context.impl)) {
    impl->limits = options.limits;
    impl->accepted = std::move(accepted);
    impl->onNews = options.onNews;
    try {
        // Either option turns TLS on, so giving one without the other fails here instead of
        // listening unencrypted.
        if (!options.certificate.empty() || !options.privateKey.empty()) {
            impl->tls = std::make_shared<ssl::context>(ssl::context::tls_server);
            // Leaves TLS 1.2 and newer.
            impl->tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                                   ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
            impl->tls->use_certificate_chain_file(options.certificate);
            impl->tls->use_private_key_file(options.privateKey, ssl::context::pem);
        }
        tcp::endpoint endpoint(asio::ip::make_address(options.host), options.port);
        impl->acceptor.open(endpoint.protocol());
        // Lets a restarted server bind its port while old connections are still timing out.
        impl->acceptor.set_option(tcp::acceptor::reuse_address(true));
        impl->acceptor.bind(endpoint);
        impl->acceptor.listen();
        // Read back because port 0 lets the system choose one.
        impl->port = impl->acceptor.local_endpoint().port();
    } catch (const boost::system::system_error& error) {
        throw std::runtime_error(error.what());
    }
    impl->Accept();
}

SocketListener::~SocketListener() { Stop(); }

uint16_t SocketListener::Port() const { return impl->port; }

// Stops accepting, while links already handed over go on. It may be called again, as the
// destructor does, since closing a closed acceptor does nothing.
void SocketListener::Stop() {
    // Holds impl, since the posted call may run after the SocketListener is gone.
    auto close = [impl = impl] {
        error_code ignored;
        impl->acceptor.close(ignored);
        impl->retry.cancel();
    };
    auto context = impl->context.lock();
    if (!context) return;
    if (context->mode == SocketContext::Mode::CallerThread)
        close();
    else
        asio::post(context->io, close);
}

}  // namespace md
