// A peer of the backend in a test: it signs in with an installation id, sends requests in raw
// messages and keeps what comes back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/LocalLink.h"
#include "server/Server.h"
#include "server/backend/Backend.h"

namespace md {

/// A signed-in peer of the backend that sends requests and keeps what comes back.
class BackendPeer {
public:
    BackendPeer(Server& server, const std::string& installation) : server(server) {
        auto [mine, theirs] = LocalLink::MakePair([] { return 0.0; });
        link = mine;
        server.Accept(theirs);
        Json answer = Ask("auth.installation", {{"installation", installation}});
        token = answer["token"];
        userId = answer["userId"];
    }

    /// Sends a request with the token and returns the body of its answer (null when none).
    Json Ask(const std::string& type, Json body = Json::object()) {
        if (!token.empty()) body["token"] = token;
        int64_t id = nextId++;
        link->Send({type, id, std::move(body)});
        Json answer;
        server.Poll();
        for (Message& message : link->Receive()) {
            if (message.id == id) {
                lastType = message.type;
                answer = message.body;
            } else {
                events.push_back(std::move(message));
            }
        }
        return answer;
    }
    void Pump() {
        server.Poll();
        for (Message& message : link->Receive()) events.push_back(std::move(message));
    }

    /// Makes an account and signs in with it on this link; the answer's body.
    Json SignUp(const std::string& email, const std::string& password = "secret-pass") {
        return Ask("account.signUp", {{"email", email}, {"password", password}});
    }
    Json SignIn(const std::string& email, const std::string& password = "secret-pass") {
        return Ask("account.signIn", {{"email", email}, {"password", password}});
    }

    Server& server;
    std::shared_ptr<LocalLink> link;
    std::string token, userId, lastType;
    std::vector<Message> events;
    int64_t nextId = 1;
};

inline Json Path(std::initializer_list<const char*> segments) {
    Json path = Json::array();
    for (const char* segment : segments) path.push_back(segment);
    return path;
}

/// Server settings for tests: a fixed calendar that a test may move, and cheap password hashes.
struct TestClock {
    std::shared_ptr<int64_t> millis = std::make_shared<int64_t>(1709622540000);  // 2024-03-05 07:09:00 UTC
    BackendConfig Config() const {
        BackendConfig config;
        config.passwordCost = PasswordCost::Minimal;
        config.calendarMillis = [millis = millis] { return *millis; };
        return config;
    }
    void Advance(int64_t by) { *millis += by; }
};

}  // namespace md
