// The server over real loopback WebSockets: plain and TLS, a certificate the client must refuse,
// bad input that costs only the link that sent it, and the program ending on SIGTERM.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "net/Socket.h"
#include "server/SocketServer.h"
#include "support/Certificate.h"
#include "support/TempFolder.h"

namespace md {

namespace {

using Clock = std::chrono::steady_clock;

/// A socket server stepped on the test's thread, and clients whose sockets run on their own.
struct Network {
    explicit Network(ListenOptions listen = {}) : server(SocketServerOptions{std::move(listen), {}, {}}) {}

    std::shared_ptr<Link> Dial(std::string scheme = "ws", std::string host = "127.0.0.1", std::string authority = "") {
        return DialSocket(clients, {scheme + "://" + host + ":" + std::to_string(server.Port()), authority, {}});
    }

    /// Steps the server until the condition holds; false after five seconds.
    bool RunUntil(const std::function<bool()>& condition) {
        auto end = Clock::now() + std::chrono::seconds(5);
        // The condition is asked before the first step, so one that already holds costs no step.
        while (!condition()) {
            if (Clock::now() > end) return false;
            // The server advances only in this call. A test that merely slept would leave its
            // clients unanswered.
            server.Step(0.002);
        }
        return true;
    }

    /// Signs in and waits for the token; false when none comes.
    bool SignIn(Link& link, const std::string& installation) {
        link.Send({"auth.installation", 1, {{"installation", installation}}});
        bool answered = false;
        // A closed link ends the wait too, so a refused connection does not use up the five
        // seconds. The flag is kept outside the lambda because the token may come in an earlier
        // batch than the last one read.
        RunUntil([&] {
            for (const Message& message : link.Receive()) answered |= message.type == "auth.token";
            return answered || !link.IsOpen();
        });
        return answered;
    }

    // Declared before the clients, so their context is destroyed first, while the server still
    // exists.
    SocketServer server;
    SocketContext clients{SocketContext::Mode::OwnThread};
};

}  // namespace

TEST(SocketServer, AnswersOverPlainLoopbackWebSocket) {
    Network network;
    auto link = network.Dial();
    EXPECT_TRUE(network.SignIn(*link, "first"));
    // Waited for rather than read once, since the count changes only as the server is stepped.
    EXPECT_TRUE(network.RunUntil([&] { return network.server.GetServer().PeerCount() == 1; }));

    link->Close("done");
    EXPECT_TRUE(network.RunUntil([&] { return network.server.GetServer().PeerCount() == 0; }));
}

// Trust needs both a known authority and a matching name, and each refused case breaks just one of
// them: the third gives no authority, the fourth trusts the authority but gets a certificate for
// another host.
TEST(SocketServer, ClientTrustsOnlyACertificateForTheAddressFromItsAuthority) {
    TempFolder folder;
    Certificate good(folder.Path(), "IP:127.0.0.1,DNS:localhost", "good");
    Certificate elsewhere(folder.Path(), "DNS:elsewhere.invalid", "elsewhere");
    struct Case {
        const Certificate& served;
        std::string host, authority;
        bool trusted;
    };
    for (const Case& test :
         {Case{good, "127.0.0.1", good.certificate, true}, Case{good, "localhost", good.certificate, true},
          Case{good, "127.0.0.1", "", false}, Case{elsewhere, "127.0.0.1", elsewhere.certificate, false}}) {
        SCOPED_TRACE(test.host + " " + test.authority);
        ListenOptions listen;
        listen.certificate = test.served.certificate;
        listen.privateKey = test.served.privateKey;
        Network network(listen);
        auto link = network.Dial("wss", test.host, test.authority);
        // For a refused certificate SignIn returns false as soon as the link is no longer open.
        EXPECT_EQ(network.SignIn(*link, "tls"), test.trusted);
        if (!test.trusted) {
            EXPECT_TRUE(link->Broken());
            EXPECT_NE(link->CloseReason().find("certificate"), std::string::npos) << link->CloseReason();
        }
    }
}

// An empty result means the address is accepted. Refused are plain ws to a host that is not
// loopback, a scheme that is not a WebSocket one, and port 99999, which is above the highest port,
// 65535.
TEST(SocketServer, PlainWebSocketIsOnlyForLoopback) {
    EXPECT_EQ(CheckServerUrl("ws://127.0.0.1:7750"), "");
    EXPECT_EQ(CheckServerUrl("wss://play.example:443/game"), "");
    EXPECT_NE(CheckServerUrl("ws://192.0.2.1:7750"), "");
    EXPECT_NE(CheckServerUrl("http://127.0.0.1:7750"), "");
    EXPECT_NE(CheckServerUrl("wss://host:99999"), "");
}

TEST(SocketServer, BadInputClosesOnlyTheLinkThatSentIt) {
    struct Case {
        std::string name;
        std::function<void(Link&)> send;
    };
    // Each case breaks a different rule: text that is not JSON, a message of 200 * 1024 = 204,800
    // bytes, arrays nested 100 deep, and 1000 well-formed requests sent with no server step
    // between them.
    const Case cases[] = {
        {"malformed", [](Link& link) { link.SendText("{not json"); }},
        {"oversized", [](Link& link) { link.SendText(std::string(200 * 1024, ' ')); }},
        {"too deep", [](Link& link) { link.SendText(std::string(100, '[') + std::string(100, ']')); }},
        {"flood",
         [](Link& link) {
             for (int i = 0; i < 1000; i++) link.Send({"auth.installation", i + 1, {{"installation", "flood"}}});
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Network network;
        auto bad = network.Dial(), good = network.Dial();
        // Both links sign in first, so a later close comes from the bad input and not from a
        // failed start.
        ASSERT_TRUE(network.SignIn(*bad, "bad"));
        ASSERT_TRUE(network.SignIn(*good, "good"));
        test.send(*bad);
        EXPECT_TRUE(network.RunUntil([&] {
            bad->Receive();
            return !bad->IsOpen();
        }));
        // The second sign-in uses the same link, which shows that it still gets answers after its
        // neighbour was dropped.
        EXPECT_TRUE(network.SignIn(*good, "good"));
        EXPECT_TRUE(network.RunUntil([&] { return network.server.GetServer().PeerCount() == 1; }));
    }
}

TEST(SocketServer, DropsAConnectionThatNeverSpeaks) {
    ListenOptions listen;
    // Short enough to run out well within the five seconds of RunUntil.
    listen.limits.handshakeSeconds = 0.2;
    Network network(listen);
    // A bare TCP socket: it connects but never sends the WebSocket handshake.
    int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(network.server.Port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    char byte = 0;
    // recv gives 0 only once the server has closed the connection; while it is open and quiet the
    // result is -1. MSG_DONTWAIT matters because a blocking read would stop the thread that has to
    // step the server.
    EXPECT_TRUE(network.RunUntil([&] { return ::recv(silent, &byte, 1, MSG_DONTWAIT) == 0; }));
    ::close(silent);
    // A well-behaved client is still served after the silent one is gone.
    auto link = network.Dial();
    EXPECT_TRUE(network.SignIn(*link, "after"));
}

TEST(SocketServer, ProgramEndsCleanlyOnSigterm) {
    TempFolder folder;
    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    pid_t child = ::fork();
    if (child == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::close(output[0]);
        // This folder does not exist yet; the program has to create it, which is checked below.
        std::string data = (folder.Path() / "data").string();
        ::execl(MORROWDEEP_SERVER_PROGRAM, MORROWDEEP_SERVER_PROGRAM, "--listen", "127.0.0.1:0", "--data", data.c_str(),
                nullptr);
        ::_exit(127);
    }
    ::close(output[1]);
    FILE* lines = ::fdopen(output[0], "r");
    char line[256] = {};
    // Waits for the program's first line, so nothing dials before it listens.
    ASSERT_NE(std::fgets(line, sizeof line, lines), nullptr);
    unsigned port = 0;
    ASSERT_EQ(std::sscanf(line, "listening on 127.0.0.1:%u", &port), 1) << line;
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "data"));

    SocketContext clients(SocketContext::Mode::OwnThread);
    auto link = DialSocket(clients, {"ws://127.0.0.1:" + std::to_string(port), "", {}});
    link->Send({"auth.installation", 1, {{"installation", "sigterm"}}});
    // RunUntil is of no use here: the server runs in another process and needs no stepping, so
    // sleeping is enough.
    auto waitFor = [](const std::function<bool()>& condition) {
        for (auto end = Clock::now() + std::chrono::seconds(5); !condition() && Clock::now() < end;)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return condition();
    };
    bool signedIn = false;
    EXPECT_TRUE(waitFor([&] {
        for (const Message& message : link->Receive()) signedIn |= message.type == "auth.token";
        return signedIn;
    }));

    ::kill(child, SIGTERM);
    EXPECT_TRUE(waitFor([&] { return !link->IsOpen(); }));
    // The link ends with a stated reason and does not count as broken, so a client can tell a
    // shutdown from a lost connection.
    EXPECT_EQ(link->CloseReason(), "server stopping");
    EXPECT_FALSE(link->Broken());
    int status = 0;
    bool ended = false;
    // waitFor asks once more after its loop, and a second waitpid on a reaped child fails with -1.
    // The flag remembers the first success and keeps that call from being made.
    EXPECT_TRUE(waitFor([&] { return ended = ended || ::waitpid(child, &status, WNOHANG) == child; }));
    // A process killed by the signal itself would fail WIFEXITED; the program has to catch SIGTERM
    // and exit with 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Closed only after the child has ended, so anything it prints while stopping still has a
    // reader.
    std::fclose(lines);
}

}  // namespace md
