// A peer of the server in a test, speaking raw messages over an in-process link, so that a
// test can send what a well-behaved client never would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/LocalLink.h"
#include "server/Server.h"

namespace md {

class RelayPeer {
public:
    RelayPeer(Server& server, const double& now) {
        auto [mine, theirs] = LocalLink::MakePair([&now] { return now; });
        link = mine;
        server.Accept(theirs);
    }

    void Send(std::string type, Json body = Json::object()) {
        link->Send({std::move(type), nextId++, std::move(body)});
    }
    void SendText(std::string text) { link->SendText(std::move(text)); }
    void Pump() {
        for (Message& message : link->Receive()) inbox.push_back(std::move(message));
    }

    /// The messages of a type that arrived, oldest first; they are removed from the inbox.
    std::vector<Message> Take(const std::string& type) {
        std::vector<Message> taken, kept;
        for (Message& message : inbox) (message.type == type ? taken : kept).push_back(std::move(message));
        inbox = std::move(kept);
        return taken;
    }
    /// The body of the last message of a type, or null.
    Json Last(const std::string& type) {
        auto taken = Take(type);
        return taken.empty() ? Json() : taken.back().body;
    }

    LocalLink& GetLink() { return *link; }
    bool IsOpen() const { return link->IsOpen(); }

private:
    std::shared_ptr<LocalLink> link;
    int64_t nextId = 1;
    std::vector<Message> inbox;
};

/// A server and its peers on one clock.
struct RelayWorld {
    Server server;
    double now = 0;
    std::vector<std::unique_ptr<RelayPeer>> peers;

    RelayPeer& AddPeer() { return *peers.emplace_back(std::make_unique<RelayPeer>(server, now)); }
    /// Lets every message in flight arrive and be answered.
    void Settle() {
        for (int round = 0; round < 4; round++) {
            server.Poll();
            for (auto& peer : peers) peer->Pump();
        }
    }
    /// A peer that has a token and has connected under the name.
    RelayPeer& Connected(const std::string& installation, const std::string& name) {
        RelayPeer& peer = AddPeer();
        peer.Send("auth.installation", {{"installation", installation}});
        Settle();
        Json token = peer.Last("auth.token");
        peer.Send("relay.connect",
                  {{"token", token["token"]}, {"name", name}, {"properties", {{"skinPath", "knight;0"}}}});
        Settle();
        EXPECT_FALSE(peer.Last("relay.connected").is_null()) << name << " did not connect";
        return peer;
    }
    RelayPeer& InRoom(const std::string& installation, const std::string& name, const std::string& room) {
        RelayPeer& peer = Connected(installation, name);
        peer.Send("relay.joinRoom", {{"name", room}});
        Settle();
        EXPECT_FALSE(peer.Last("relay.joinedRoom").is_null()) << name << " did not join " << room;
        return peer;
    }
};

}  // namespace md
