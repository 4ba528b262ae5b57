// bench relay --rooms N [--seconds S] [--rate R]: the real server in a child process on loopback,
// and N rooms of three clients over WebSocket, each client calling the others R times a second
// (20 by default) for S seconds (10). Measures how long a call takes from its sender to each
// receiver, counts calls lost, and reads the server's CPU and peak memory from /proc.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Command.h"
#include "base/Log.h"
#include "net/Socket.h"
#include "server/SocketServer.h"

namespace md::bench {

namespace {

constexpr int PlayersPerRoom = 3;
constexpr int MaxRooms = 2000, MaxSeconds = 120;
constexpr double SetupSeconds = 60, DrainSeconds = 1;
constexpr int ClientThreads = 2;

// Senders and receivers live in this one process, so times from this clock can be subtracted
// directly.
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Set by the child's SIGTERM handler and watched by its Serve call. After the fork the parent has
// a separate copy, which stays false.
std::atomic<bool> serverStopping{false};

/// Forks the server; returns its process and port.
pid_t StartServer(uint16_t& port) {
    // Carries the port number from the child to the parent.
    int report[2];
    if (::pipe(report) != 0) throw std::runtime_error("no pipe");
    pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        Log::SetEcho(false);
        std::signal(SIGTERM, [](int) { serverStopping = true; });
        SocketServerOptions options;
        // Room for the largest run allowed, 2000 * 3 clients, and 16 more.
        options.config.maxPeers = MaxRooms * PlayersPerRoom + 16;
        SocketServer server(options);
        uint16_t listening = server.Port();
        // Sent only after the server has been built, so the parent can dial as soon as its read
        // returns.
        if (::write(report[1], &listening, sizeof listening) != sizeof listening) ::_exit(1);
        server.Serve(serverStopping);
        ::_exit(0);
    }
    ::close(report[1]);
    // The parent has closed its own write end by now, so if the child dies early the read returns
    // 0 instead of waiting forever.
    if (::read(report[0], &port, sizeof port) != sizeof port) throw std::runtime_error("the server did not start");
    ::close(report[0]);
    return child;
}

/// CPU seconds that a process has used, from /proc.
double ProcessCpuSeconds(pid_t process) {
    std::ifstream file("/proc/" + std::to_string(process) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The second field is the program's name in parentheses and may hold spaces. Reading starts
    // after the last parenthesis and the blank behind it, so the first field read is number 3.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int index = 3; fields >> field; index++)
        if (index == 14 || index == 15) ticks += std::stod(field);
    // Fields 14 and 15 are user and system time in clock ticks: 150 ticks at 100 a second make 1.5
    // seconds.
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

/// The most memory a process has held, in MB, from /proc.
double PeakMegabytes(pid_t process) {
    std::ifstream file("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(file, line);)
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
    return 0;
}

// One simulated player. Seat 0 creates its room, and the other seats join once it exists.
struct Client {
    std::shared_ptr<Link> link;
    int room = 0, seat = 0;
    bool inRoom = false;
    // When to try creating or joining next, with 0 for no attempt due, and when the next call is
    // due.
    double retryAt = 0, nextCall = 0;
    int64_t nextId = 1;

    void Send(std::string type, Json body) { link->Send({std::move(type), nextId++, std::move(body)}); }
};

std::string RoomName(int room) { return "room-" + std::to_string(room); }

int Run(const Options& options) {
    int roomCount = std::clamp(options.Int("rooms", 10), 1, MaxRooms);
    double seconds = std::clamp(options.Int("seconds", 10), 1, MaxSeconds);
    double rate = std::clamp(options.Int("rate", 20), 1, 100);
    // Checked after the three reads above, which mark their options as used, and before the fork,
    // so a mistyped option leaves no child behind.
    if (!options.Unused().empty()) throw std::invalid_argument("unknown option --" + options.Unused().front());
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    // Every client needs a socket, up to 6000 of them, so the soft limit is raised to the hard
    // one. Doing it before the fork lets the server inherit it.
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);

    uint16_t port = 0;
    pid_t server = StartServer(port);
    // Declared before the clients, so that on leaving the function the links are released before
    // the contexts they were dialled on.
    std::vector<std::unique_ptr<SocketContext>> contexts;
    for (int i = 0; i < ClientThreads; i++)
        contexts.push_back(std::make_unique<SocketContext>(SocketContext::Mode::OwnThread));
    std::vector<Client> clients(static_cast<size_t>(roomCount * PlayersPerRoom));
    std::vector<bool> roomMade(static_cast<size_t>(roomCount), false);
    for (size_t i = 0; i < clients.size(); i++) {
        Client& client = clients[i];
        // Client 7, for example, gets room 2 and seat 1.
        client.room = static_cast<int>(i) / PlayersPerRoom;
        client.seat = static_cast<int>(i) % PlayersPerRoom;
        client.link = DialSocket(*contexts[i % ClientThreads], {"ws://127.0.0.1:" + std::to_string(port), "", {}});
        client.Send("auth.installation", {{"installation", "bench-" + std::to_string(i)}});
    }

    std::vector<double> delays;  // milliseconds
    int64_t sent = 0, received = 0;
    size_t ready = 0;
    // A zero in the first three means that the phase has not been reached yet.
    double sendingFrom = 0, sendingUntil = 0, drainUntil = 0, setupEnd = Now() + SetupSeconds;
    double cpuAtStart = 0;
    std::string failure;
    // One thread polls all clients through three phases: setup until every client is in its room,
    // sending, then a drain in which late calls still count. A failure lets the current pass
    // finish and then ends the loop.
    while (failure.empty()) {
        double now = Now();
        if (!sendingFrom && now > setupEnd) failure = "the rooms were not ready in time";
        if (drainUntil && now > drainUntil) break;
        for (Client& client : clients) {
            for (const Message& message : client.link->Receive()) {
                if (message.type == "auth.token") {
                    client.Send("relay.connect",
                                {{"token", message.body["token"]}, {"name", "bench"}, {"properties", Json::object()}});
                } else if (message.type == "relay.connected") {
                    // Makes the first attempt due in this same pass, in the check further down.
                    client.retryAt = now;
                } else if (message.type == "relay.joinedRoom") {
                    client.inRoom = true;
                    ready++;
                    // The creator is in, so the other seats of this room may now ask to join.
                    if (client.seat == 0) roomMade[static_cast<size_t>(client.room)] = true;
                } else if (message.type == "relay.joinFailed") {
                    client.retryAt = now + 0.05;
                } else if (message.type == "relay.call") {
                    received++;
                    // The first argument is the sender's clock at sending: sent at 5.000 and read
                    // at 5.004 gives 4 ms. Messages are picked up only when the loop comes round,
                    // so that wait is part of the delay.
                    delays.push_back((Now() - message.body["args"][0].get<double>()) * 1000);
                }
            }
            if (!client.link->IsOpen()) failure = "a client lost its link: " + client.link->CloseReason();
            if (client.retryAt && !client.inRoom && now >= client.retryAt) {
                // Cleared so that only one request is under way; a failed join sets it again, 50
                // ms ahead.
                client.retryAt = 0;
                if (client.seat == 0)
                    client.Send("relay.createRoom", {{"name", RoomName(client.room)}, {"maxPlayers", PlayersPerRoom}});
                else if (roomMade[static_cast<size_t>(client.room)])
                    client.Send("relay.joinRoom", {{"name", RoomName(client.room)}});
                else
                    client.retryAt = now + 0.05;
            }
            if (sendingFrom && now < sendingUntil && now >= client.nextCall) {
                // Steps from the due time and not from now, so a late pass does not lower the
                // rate: at 20 a second the due times stay 50 ms apart, and a client that fell
                // behind catches up with one call per pass.
                client.nextCall += 1 / rate;
                client.Send("relay.call", {{"view", 1},
                                           {"component", "Bench"},
                                           {"method", "Ping"},
                                           {"args", Json::array({Now()})},
                                           {"target", "others"}});
                sent++;
            }
        }
        // Calls start only when all clients are in, so each has its full set of receivers. With 30
        // clients at rate 20, client 15 first calls 25 ms after the start.
        if (!sendingFrom && ready == clients.size()) {
            sendingFrom = Now();
            sendingUntil = sendingFrom + seconds;
            drainUntil = sendingUntil + DrainSeconds;
            cpuAtStart = ProcessCpuSeconds(server);
            // Spread the clients' calls over the interval, as players' frames would be.
            for (size_t i = 0; i < clients.size(); i++)
                clients[i].nextCall = sendingFrom + static_cast<double>(i) / static_cast<double>(clients.size()) / rate;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // The CPU reading covers the drain as well, so the divisor does too: 5.5 CPU seconds over 10 +
    // 1 seconds are 0.5 cores.
    double serverCores = (ProcessCpuSeconds(server) - cpuAtStart) / (seconds + DrainSeconds);
    // Read while the server still runs, since its /proc entry loses these figures once it has
    // ended.
    double peak = PeakMegabytes(server);
    for (Client& client : clients) client.link->Close("done");
    ::kill(server, SIGTERM);
    int status = 0;
    ::waitpid(server, &status, 0);
    // Thrown only after the server has been stopped and reaped, so a failed bench leaves no
    // process behind.
    if (!failure.empty()) throw std::runtime_error(failure);

    std::sort(delays.begin(), delays.end());
    auto percentile = [&](double part) {
        // With 200 delays the median is the element at index 100; the cap keeps the index inside
        // the list.
        return delays.empty() ? 0.0 : delays[std::min(delays.size() - 1, static_cast<size_t>(part * delays.size()))];
    };
    // Each call should reach the two others in the room: 100 sent and 198 received means 2 lost.
    int64_t lost = sent * (PlayersPerRoom - 1) - received;
    std::printf("rooms=%d players=%zu seconds=%.0f rate=%.0f\n", roomCount, clients.size(), seconds, rate);
    std::printf("calls_sent=%lld deliveries=%lld lost=%lld\n", static_cast<long long>(sent),
                static_cast<long long>(received), static_cast<long long>(lost));
    // lower_bound counts the delays strictly below 10 ms. With no delays the divisor is 1 and the
    // share 0.
    std::printf("p50_ms=%.3f max_ms=%.3f within_10ms=%.2f%%\n", percentile(0.5), delays.empty() ? 0 : delays.back(),
                100.0 * static_cast<double>(std::lower_bound(delays.begin(), delays.end(), 10.0) - delays.begin()) /
                    static_cast<double>(std::max<size_t>(1, delays.size())));
    std::printf("server_cores=%.3f server_peak_mb=%.1f\n", serverCores, peak);
    std::printf("p99_ms=%.3f\n", percentile(0.99));
    // Lost calls make the bench fail, though its figures are printed first.
    return lost == 0 ? 0 : 1;
}

const BenchCommand command("relay", "relay --rooms N [--seconds S] [--rate R]", Run);

}  // namespace

}  // namespace md::bench
