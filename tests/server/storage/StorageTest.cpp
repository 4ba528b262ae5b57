// The backend's storage, the same tests on both back ends: SQLite in a file, and PostgreSQL
// started by the test. Then what only a shared database does: two servers on one PostgreSQL,
// each hearing what the other wrote, paying a gift code and resetting a period once between them.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "server/accounts/AccountService.h"
#include "server/backend/BackendPeer.h"
#include "server/backend/GameFunctions.h"
#include "server/backend/JsonTree.h"
#include "support/LogCounter.h"
#include "support/Postgres.h"
#include "support/TempFolder.h"

namespace md {
namespace {

// The parameter of the Storage tests, which chooses the back end that a run uses.
enum class Store { Sqlite, Postgres };

// Each TEST_P below runs once for SQLite and once for PostgreSQL. A test takes its store from
// config or Open() and never asks which one it has, so a difference in behaviour shows as a
// failure of one run.
class Storage : public ::testing::TestWithParam<Store> {
protected:
    void SetUp() override {
        // Skipping inside SetUp also keeps the test body from running, so a machine without
        // PostgreSQL still runs the SQLite half.
        if (GetParam() == Store::Postgres && !TestPostgres::Shared().Skip().empty())
            GTEST_SKIP() << TestPostgres::Shared().Skip();
        config = clock.Config();
        // Each test gets a database of its own, a new one on the PostgreSQL server or a file in
        // its own folder, so no test sees another's data.
        if (GetParam() == Store::Postgres)
            config.postgres = TestPostgres::Shared().NewDatabase();
        else
            config.database = folder / "backend.sqlite";
    }
    // Opens the store without a server around it, for the tests that speak to JsonTree directly.
    std::unique_ptr<Database> Open() const {
        return GetParam() == Store::Postgres ? OpenPostgres(config.postgres) : OpenSqlite(config.database);
    }

    TempFolder folder;
    // Its counter is shared with config, so advancing it moves the time of each server built from
    // that config, including two at once.
    TestClock clock;
    BackendConfig config;
};

TEST_P(Storage, SetMergeReadAndRemoveKeepTheTreeWhole) {
    // Declared before the tree that is built on it, and so destroyed after it.
    std::unique_ptr<Database> db = Open();
    JsonTree tree(*db);
    tree.Set({"player", "ann"}, {{"playerData", {{"keyInt", {{"coin", 5}}}}}});
    // Neither "social" nor "friend" exists yet; merging creates the way down to the node.
    tree.Merge({"player", "ann", "social", "friend"}, {{"bob", 0}, {"cat", 0}});
    tree.Merge({"player", "ann", "social", "friend"}, {{"dan", 0}});

    Json node = tree.Read({"player", "ann"});
    EXPECT_EQ(node["playerData"]["keyInt"]["coin"], 5);
    EXPECT_EQ(node["social"]["friend"], Json({{"bob", 0}, {"cat", 0}, {"dan", 0}})) << "merging keeps the others";

    // Setting replaces a subtree whole; a leaf may become an object and back.
    tree.Set({"player", "ann", "playerData"}, "flat");
    // Writes below what is now the leaf "flat". The leaf has to give way to an object, so the read
    // that follows finds keyBool alone and no trace of the text.
    tree.Set({"player", "ann", "playerData", "keyBool"}, {{"music", true}});
    EXPECT_EQ(tree.Read({"player", "ann", "playerData"}), Json({{"keyBool", {{"music", true}}}}));

    tree.Remove({"player", "ann", "social"});
    EXPECT_FALSE(tree.Read({"player", "ann"}).contains("social"));
    EXPECT_TRUE(tree.Read({"player", "nobody"}).is_null());
    // A key that merely starts like another is not below it; the root holds keys of any bytes.
    tree.Set({"player", "ann2"}, 1);
    // If the tree matched nodes by a bare prefix, "ann2" would count as below "ann" and show up
    // here as a member "2".
    EXPECT_FALSE(tree.Read({"player", "ann"}).contains("2"));
    tree.Set({"\xc3\xa9t\xc3\xa9"}, 2);
    // An empty path means the root, so this reads the whole tree, the non-ASCII key included.
    Json root = tree.Read({});
    EXPECT_EQ(root["\xc3\xa9t\xc3\xa9"], 2);
    EXPECT_EQ(root["player"]["ann2"], 1);
    // Text that looks like SQL is only ever a value.
    tree.Set({"player", "x'); DROP TABLE tree; --"}, "?1 $1 '");
    EXPECT_EQ(tree.Read({"player", "x'); DROP TABLE tree; --"}), "?1 $1 '");
    // Shows that the table is still there and that its other rows are untouched.
    EXPECT_EQ(tree.Read({"player", "ann2"}), 1);
}

TEST_P(Storage, ARefusedWriteLeavesNothingBehindAndTransactionsNest) {
    std::unique_ptr<Database> db = Open();
    JsonTree tree(*db);
    tree.Set({"player", "ann"}, {{"coin", 1}});
    // The member "coin" would be valid alone and comes with a key that holds a slash. The refusal
    // must cover both, so coin stays 1 and does not become 2.
    EXPECT_THROW(tree.Set({"player", "ann"}, {{"coin", 2}, {"bad/key", 3}}), Refusal);
    EXPECT_EQ(tree.Read({"player", "ann"}), Json({{"coin", 1}})) << "nothing of a refused value is written";
    {
        // Never committed, so leaving the block rolls it back. The write inside opens and commits
        // its own transaction, which only takes effect if the outer one does.
        Transaction outer(*db);
        tree.Set({"player", "ann", "gem"}, 7);  // an inner transaction, committed into the outer
        // The outer one is dropped, and the inner write with it.
    }
    EXPECT_FALSE(tree.Read({"player", "ann"}).contains("gem"));
    {
        Transaction outer(*db);
        tree.Set({"player", "ann", "gem"}, 8);
        // The only difference from the block above: with this call the inner write stays.
        outer.Commit();
    }
    EXPECT_EQ(tree.Read({"player", "ann", "gem"}), 8);
}

TEST_P(Storage, ListenersHearEveryChangeOfTheirCollection) {
    Server server({}, config);
    BackendPeer ann(server, "install-ann"), bob(server, "install-bob");
    Json chat = Path({"GlobalChat", "enUS", "players"});
    // Listening answers with the present documents at once, here an empty object and not null.
    EXPECT_EQ(bob.Ask("docs.listen", {{"collection", chat}})["documents"], Json::object());

    auto post = [&](const char* language, const char* text) {
        // Steps past the chat's gap, without which the second post would be refused.
        clock.Advance(5000);
        Json info = {{"name", "Ann"}, {"skinPath", "Archer;Archer"}, {"message", text}};
        return ann.Ask("fn.call",
                       {{"name", "SendMessageToGlobal"}, {"argument", {{"langCode", language}, {"userInfo", info}}}});
    };
    // The two calls run in the order written, so first really is the older post. A refused post
    // has no text in "value", and the conversion would throw here.
    std::string first = post("enUS", "hi")["value"], second = post("enUS", "yo")["value"];
    EXPECT_LT(first, second) << "ids ascend with each addition";
    post("viVN", "chao");
    bob.Pump();

    // One event for each English post and none for the Vietnamese one.
    ASSERT_EQ(bob.events.size(), 2u) << "the other language's collection is not heard";
    EXPECT_EQ(bob.events.back().body["documents"][second]["message"], "yo");
    EXPECT_EQ(ann.Ask("docs.list", {{"collection", chat}})["documents"].size(), 2u);
}

TEST_P(Storage, UserIdsAccountsAndDataOutliveARestart) {
    // Declared outside the block, because they are compared after the server that gave them out is
    // gone.
    Json annId, bobId;
    std::string session;
    {
        Server server({}, config);
        BackendPeer ann(server, "install-ann"), bob(server, "install-bob");
        annId = ann.Ask("fn.call", {{"name", "GetUserID"}})["value"];
        bobId = bob.Ask("fn.call", {{"name", "GetUserID"}})["value"];
        session = ann.SignUp("ann@example.org").value("session", "");
        ann.Ask("db.set", {{"path", Path({"player", "ann@example_org", "playerData"})}, {"value", {{"coin", 9}}}});
    }
    // Built only after the first server was destroyed at the end of the block, so whatever it
    // knows comes from the store.
    Server restarted({}, config);
    // Cat signs in before Ann on purpose: if numbering began again after a restart, Cat would be
    // given an id that already belongs to Ann or Bob.
    BackendPeer cat(restarted, "install-cat"), ann(restarted, "install-ann");
    EXPECT_TRUE(annId.is_number_integer());
    EXPECT_NE(annId, bobId);
    EXPECT_EQ(ann.Ask("fn.call", {{"name", "GetUserID"}})["value"], annId);
    Json catId = cat.Ask("fn.call", {{"name", "GetUserID"}})["value"];
    EXPECT_NE(catId, bobId) << "a new installation gets a new id";
    EXPECT_NE(catId, annId);
    // Signs in with the session from before the restart instead of the password. Ann needs the
    // account back, since the saved game below lies under its key and not under her
    // installation's.
    ann.Ask("account.restore", {{"session", session}});
    ASSERT_EQ(ann.lastType, "account.signedIn");
    EXPECT_EQ(ann.Ask("db.read", {{"path", Path({"player", "ann@example_org", "playerData"})}})["value"],
              Json({{"coin", 9}}));
}

TEST_P(Storage, TwoServersOnOneDatabaseKeepOneSignInLimitAndOneChatGap) {
    Server first({}, config), second({}, config);
    BackendPeer ann(first, "install-ann");
    ann.SignUp("ann@example.org");
    // Guesses spread over both servers count against the one limit.
    BackendPeer thiefOnFirst(first, "install-thief"), thiefOnSecond(second, "install-thief");
    // The guesses alternate, even ones to the first server and odd ones to the second, so a server
    // that counted only its own would have seen just part of them.
    for (int i = 0; i < AccountService::AttemptsPerAccount; i++)
        (i % 2 == 0 ? thiefOnFirst : thiefOnSecond).SignIn("ann@example.org", "guess");
    // Uses the right password this time, so the refusal can come only from the limit, and it must
    // come from both servers.
    for (BackendPeer* thief : {&thiefOnFirst, &thiefOnSecond})
        EXPECT_EQ(thief->SignIn("ann@example.org").value("code", ""), "tooManyAttempts");
    // One millisecond past the window, after which the same right password is accepted.
    clock.Advance(AccountService::AttemptWindowMillis + 1);
    thiefOnSecond.SignIn("ann@example.org");
    EXPECT_EQ(thiefOnSecond.lastType, "account.signedIn") << "the window has passed";

    // One poster, one gap: a post through the other server within it is refused.
    Json post = {{"langCode", "enUS"}, {"userInfo", {{"name", "Ann"}, {"skinPath", "a;b"}, {"message", "hello"}}}};
    // Returns the refusal's code, or empty text when the post was accepted.
    auto send = [&](BackendPeer& peer) {
        return peer.Ask("fn.call", {{"name", "SendMessageToGlobal"}, {"argument", post}}).value("code", "");
    };
    BackendPeer catOnFirst(first, "install-cat"), catOnSecond(second, "install-cat");
    EXPECT_EQ(send(catOnFirst), "");
    clock.Advance(GameFunctions::ChatGapMillis - 1);
    EXPECT_EQ(send(catOnSecond), "tooSoon");
    // Completes the gap to the millisecond: exactly one gap after the last post is enough.
    clock.Advance(1);
    EXPECT_EQ(send(catOnSecond), "");
    // The post just accepted by the second server starts a new gap, and the first server must
    // honour it at the same moment.
    EXPECT_EQ(send(catOnFirst), "tooSoon");
    // Read from the first server, though one of the two posts was written through the second.
    EXPECT_EQ(first.GetBackend().Docs().List({"GlobalChat", "enUS", "players"}).size(), 2u);
}

// Names the runs Sqlite and Postgres in the test output, where plain numbers would stand
// otherwise.
INSTANTIATE_TEST_SUITE_P(BothStores, Storage, ::testing::Values(Store::Sqlite, Store::Postgres),
                         [](const auto& info) { return info.param == Store::Sqlite ? "Sqlite" : "Postgres"; });

/// Two servers on one PostgreSQL database, as two processes would be.
class SharedDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TestPostgres::Shared().Skip().empty()) GTEST_SKIP() << TestPostgres::Shared().Skip();
        config = clock.Config();
        // One new database for the whole test; both servers get the same config, so they share its
        // data, the clock, the gift codes and the rewards.
        config.postgres = TestPostgres::Shared().NewDatabase();
        config.giftCodes = {{"SPRING", {{"tit", "A gift"}, {"des", "Thanks"}, {"800", 100}}}};
        config.leaderboardRewards = {{"1", {{"800", 500}}}};
        first = std::make_unique<Server>(ServerConfig{}, config);
        second = std::make_unique<Server>(ServerConfig{}, config);
    }
    /// Lets both read their links and the database's notifications until the condition holds.
    bool Settle(const std::function<bool()>& condition) {
        // At most 200 rounds with 5 ms between them, so about a second. A notification from
        // PostgreSQL arrives in its own time, so one poll of each server would not be enough.
        for (int i = 0; i < 200 && !condition(); i++) {
            first->Poll();
            second->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Asked once more, because the last round's polls may have brought what was missing.
        return condition();
    }

    TestClock clock;
    BackendConfig config;
    // Pointers, because the servers can be built only in SetUp, once it is known that PostgreSQL
    // is there and the database has been made.
    std::unique_ptr<Server> first, second;
};

TEST_F(SharedDatabase, ASubscriberOnOneServerHearsAWriteThroughTheOther) {
    BackendPeer ann(*first, "install-ann"), bob(*second, "install-bob");
    EXPECT_NE(ann.userId, bob.userId) << "both draw user ids from the database";
    bob.SignUp("bob@example.org");
    Json inbox = Path({"player", "bob@example_org", "message"});
    bob.Ask("db.subscribe", {{"path", inbox}});
    Json chat = Path({"GlobalChat", "enUS", "players"});
    bob.Ask("docs.listen", {{"collection", chat}});

    // Ann writes through the first server to the inbox of Bob's account, which only the second
    // server has a subscriber for.
    ann.Ask("db.merge", {{"path", Path({"player", "bob@example_org", "message", "NotiSlide"})},
                         {"value", {{"1", {{"tit", "hi"}, {"des", "from ann"}}}}}});
    ASSERT_EQ(ann.lastType, "db.done");
    Json post = {{"langCode", "enUS"}, {"userInfo", {{"name", "Ann"}, {"skinPath", "a;b"}, {"message", "hello"}}}};
    ann.Ask("fn.call", {{"name", "SendMessageToGlobal"}, {"argument", post}});
    auto heard = [&](const char* type) {
        for (const Message& event : bob.events)
            if (event.type == type) return true;
        return false;
    };
    // The condition pumps Bob's link itself, since Settle() polls the servers but does not collect
    // what a peer received. It waits for both kinds of event, which may come in either order.
    ASSERT_TRUE(Settle([&] {
        bob.Pump();
        return heard("db.changed") && heard("docs.changed");
    }));
    for (const Message& event : bob.events) {
        if (event.type == "db.changed") EXPECT_EQ(event.body["value"]["NotiSlide"]["1"]["des"], "from ann");
        if (event.type == "docs.changed") EXPECT_EQ(event.body["documents"].begin()->at("message"), "hello");
    }
}

TEST_F(SharedDatabase, AGiftCodeIsPaidOnceAndAPeriodResetOnce) {
    // The same installation on both servers, and therefore the same player to each of them.
    BackendPeer onFirst(*first, "install-ann"), onSecond(*second, "install-ann");
    onFirst.Ask("fn.call", {{"name", "GetGiftCode"}, {"argument", "SPRING"}});
    EXPECT_EQ(onFirst.lastType, "fn.result");
    Json again = onSecond.Ask("fn.call", {{"name", "GetGiftCode"}, {"argument", "SPRING"}});
    EXPECT_EQ(again["code"], "codeUsed") << "the other server knows the code was paid";

    // The next period begins; both servers see it, and one of them resets the boards.
    clock.Advance(config.leaderboardPeriodMillis);
    // Made before the servers are polled in the new period, so that the reset falls within its
    // count.
    LogCounter log;
    // A condition that never holds makes Settle() run its full course. Stopping at the first reset
    // would give the other server no time to show a second one.
    Settle([] { return false; });
    // Counts the lines of both servers together: 0 would mean that neither reset the boards, 2
    // that both did.
    EXPECT_EQ(log.Count("leaderboard: reset for the period"), 1);
}

}  // namespace
}  // namespace md
