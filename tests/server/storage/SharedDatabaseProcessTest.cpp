// Two server programs given one PostgreSQL database: a player's write through one reaches a
// subscriber on the other, who is told at once, not only when it next asks.
#include <gtest/gtest.h>

#include <fstream>

#include "server/ServerProcess.h"
#include "support/Postgres.h"
#include "support/TempFolder.h"

namespace md {
namespace {

TEST(SharedDatabaseProcesses, AWriteThroughOneServerIsHeardOnTheOther) {
    if (!TestPostgres::Shared().Skip().empty()) GTEST_SKIP() << TestPostgres::Shared().Skip();
    TempFolder folder;
    // The address goes in a file of its own, as one with a password would.
    std::ofstream(folder / "database") << TestPostgres::Shared().NewDatabase() << "\n";
    std::ofstream(folder / "server.yaml") << "postgres: \"file:database\"\n";
    ServerProcess first(folder / "first", folder / "server.yaml");
    ServerProcess second(folder / "second", folder / "server.yaml");
    ASSERT_NE(first.port, 0u);
    ASSERT_NE(second.port, 0u);
    EXPECT_FALSE(std::filesystem::exists(folder / "first" / "backend.sqlite")) << "the database is the shared one";

    Client ann(first.port, "install-ann"), bob(second.port, "install-bob");
    ASSERT_FALSE(ann.token.empty());
    ASSERT_FALSE(bob.token.empty());
    EXPECT_NE(ann.userId, bob.userId);
    Json board = Json::array({"player", bob.userId, "message"});
    bob.link->Send({"db.subscribe", 7, {{"token", bob.token}, {"path", board}}});
    bool subscribed = false;
    ASSERT_TRUE(WaitFor([&] {
        for (const Message& message : bob.link->Receive()) subscribed = subscribed || message.id == 7;
        return subscribed;
    }));

    ann.link->Send({"db.merge",
                    2,
                    {{"token", ann.token},
                     {"path", Json::array({"player", bob.userId, "message", "NotiSlide"})},
                     {"value", {{"1", {{"tit", "hi"}, {"des", "from ann"}}}}}}});
    Json heard;
    ASSERT_TRUE(WaitFor([&] {
        for (const Message& message : bob.link->Receive())
            if (message.type == "db.changed" && message.body["subscription"] == 7) heard = message.body["value"];
        return !heard.is_null();
    }));
    EXPECT_EQ(heard["NotiSlide"]["1"]["des"], "from ann");
}

}  // namespace
}  // namespace md
