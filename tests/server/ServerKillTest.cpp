// The server program killed in the middle of a stream of writes: started again on the same
// folder, or on the same PostgreSQL database, it holds every write it had acknowledged.
#include <gtest/gtest.h>

#include <map>

#include <fstream>

#include "server/ServerProcess.h"
#include "support/Postgres.h"
#include "support/TempFolder.h"

namespace md {
namespace {

using Clock = std::chrono::steady_clock;

enum class Store { Sqlite, Postgres };

class ServerKill : public ::testing::TestWithParam<Store> {};

TEST_P(ServerKill, EveryAcknowledgedWriteSurvivesAKillInTheMiddle) {
    TempFolder folder;
    std::filesystem::path config;
    if (GetParam() == Store::Postgres) {
        if (!TestPostgres::Shared().Skip().empty()) GTEST_SKIP() << TestPostgres::Shared().Skip();
        config = folder / "server.yaml";
        std::ofstream(config) << "postgres: \"" << TestPostgres::Shared().NewDatabase() << "\"\n";
    }
    std::map<int64_t, int64_t> acknowledged;  // request id to the value it wrote
    std::string userId;
    {
        ServerProcess server(folder / "data", config);
        ASSERT_NE(server.port, 0u);
        Client client(server.port, "kill-test");
        ASSERT_FALSE(client.token.empty());
        userId = client.userId;
        Json data = Json::array({"player", userId, "playerData", "keyInt"});
        std::map<int64_t, int64_t> inFlight;
        int64_t next = 2;
        // Writes go out steadily, fewer in all than a link may send in a burst, with some always
        // in flight; the kill comes while they are.
        auto until = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < until) {
            while (inFlight.size() < 8) {
                int64_t id = next++;
                client.link->Send(
                    {"db.merge",
                     id,
                     {{"token", client.token}, {"path", data}, {"value", {{"k" + std::to_string(id), id}}}}});
                inFlight[id] = id;
            }
            if (acknowledged.size() >= 300) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(8));
            for (const Message& message : client.link->Receive()) {
                ASSERT_EQ(message.type, "db.done") << message.body.dump();
                acknowledged[message.id] = inFlight[message.id];
                inFlight.erase(message.id);
            }
        }
        ASSERT_GE(acknowledged.size(), 300u);
        server.Kill();
        ASSERT_FALSE(inFlight.empty()) << "some writes were in flight at the kill";
    }
    ServerProcess again(folder / "data", config);
    ASSERT_NE(again.port, 0u);
    Client client(again.port, "kill-test");
    ASSERT_EQ(client.userId, userId) << "the installation is known again";
    client.link->Send(
        {"db.read", 1, {{"token", client.token}, {"path", Json::array({"player", userId, "playerData", "keyInt"})}}});
    Json value;
    ASSERT_TRUE(WaitFor([&] {
        for (const Message& message : client.link->Receive())
            if (message.id == 1) value = message.body["value"];
        return !value.is_null();
    }));
    for (auto [id, written] : acknowledged) EXPECT_EQ(value.value("k" + std::to_string(id), Json()), written) << id;
}

INSTANTIATE_TEST_SUITE_P(BothStores, ServerKill, ::testing::Values(Store::Sqlite, Store::Postgres),
                         [](const auto& info) { return info.param == Store::Sqlite ? "Sqlite" : "Postgres"; });

}  // namespace
}  // namespace md
