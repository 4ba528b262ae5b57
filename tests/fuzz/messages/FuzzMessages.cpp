// Messages from connected peers, as the server reads them. Three peers have signed in with
// their installation and joined the relay; each line of the input is then one text sent by one
// of them (the line's first byte picks which), through the link's checks into the handlers of
// the accounts, the lobby and rooms of the relay, and the backend. A peer that breaks the
// protocol is dropped; the server must go on serving a newcomer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "server/RelayPeer.h"
#include "server/Server.h"

namespace {

constexpr size_t Peers = 3;

md::RelayPeer& SignedIn(md::Server& server, std::vector<std::unique_ptr<md::RelayPeer>>& peers, double& now,
                        const std::string& installation) {
    auto settle = [&] {
        for (int round = 0; round < 4; round++) {
            server.Poll();
            for (auto& peer : peers) peer->Pump();
        }
    };
    md::RelayPeer& peer = *peers.emplace_back(std::make_unique<md::RelayPeer>(server, now));
    peer.Send("auth.installation", {{"installation", installation}});
    settle();
    md::Json token = peer.Last("auth.token");
    md::fuzz::Require(token.is_object(), "the server gave no token");
    peer.Send("relay.connect", {{"token", token["token"]}, {"name", installation}, {"properties", md::Json::object()}});
    settle();
    return peer;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    md::fuzz::SetUpEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace md;
    std::string_view input = fuzz::Text(data, size);
    // The envelope's checks on their own, as every link runs them on what arrives.
    try {
        DecodeMessage(input);
    } catch (const MessageError&) {
    }

    BackendConfig backend;
    backend.passwordCost = PasswordCost::Minimal;
    backend.calendarMillis = [] { return int64_t{1'800'000'000'000}; };
    Server server({}, backend);
    double now = 0;
    std::vector<std::unique_ptr<RelayPeer>> peers;
    for (size_t i = 0; i < Peers; i++) SignedIn(server, peers, now, "device-" + std::to_string(i));

    fuzz::NoExceptions noExceptions;
    while (!input.empty()) {
        size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
        if (line.empty()) continue;
        RelayPeer& peer = *peers[static_cast<uint8_t>(line[0]) % Peers];
        peer.SendText(std::string(line.substr(1)));
        now += 0.05;
        server.Poll();
        for (auto& each : peers) each->Pump();
    }
    now += 60;  // past any timed work: pings, room timeouts
    server.Poll();

    RelayPeer& newcomer = SignedIn(server, peers, now, "newcomer");
    fuzz::Require(newcomer.IsOpen(), "the server no longer serves a newcomer");
    return 0;
}
