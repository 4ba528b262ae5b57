// The backend's server side, spoken to in raw messages: the tree and its subscriptions, the
// refused paths, documents with listeners, the functions and remote configuration.
#include <gtest/gtest.h>

#include <memory>

#include "server/backend/BackendPeer.h"
#include "server/backend/JsonTree.h"
#include "support/TempFolder.h"

namespace md {
namespace {

TEST(BackendTree, SetMergeReadAndRemoveKeepTheTreeWhole) {
    SqliteDatabase db(":memory:");
    JsonTree tree(db);
    tree.Set({"player", "ann"}, {{"playerData", {{"keyInt", {{"coin", 5}}}}}});
    tree.Merge({"player", "ann", "social", "friend"}, {{"bob", 0}, {"cat", 0}});
    tree.Merge({"player", "ann", "social", "friend"}, {{"dan", 0}});

    Json node = tree.Read({"player", "ann"});
    EXPECT_EQ(node["playerData"]["keyInt"]["coin"], 5);
    EXPECT_EQ(node["social"]["friend"], Json({{"bob", 0}, {"cat", 0}, {"dan", 0}})) << "merging keeps the others";

    // Setting replaces a subtree whole; a leaf may become an object and back.
    tree.Set({"player", "ann", "playerData"}, "flat");
    tree.Set({"player", "ann", "playerData", "keyBool"}, {{"music", true}});
    EXPECT_EQ(tree.Read({"player", "ann", "playerData"}), Json({{"keyBool", {{"music", true}}}}));

    tree.Remove({"player", "ann", "social"});
    EXPECT_FALSE(tree.Read({"player", "ann"}).contains("social"));
    EXPECT_TRUE(tree.Read({"player", "nobody"}).is_null());
    // A key that merely starts like another is not below it; the root holds keys of any bytes.
    tree.Set({"player", "ann2"}, 1);
    EXPECT_FALSE(tree.Read({"player", "ann"}).contains("2"));
    tree.Set({"\xc3\xa9t\xc3\xa9"}, 2);
    Json root = tree.Read({});
    EXPECT_EQ(root["\xc3\xa9t\xc3\xa9"], 2);
    EXPECT_EQ(root["player"]["ann2"], 1);
}

TEST(BackendTree, SubscribersHearChangesAboveAndBelowTheirNode) {
    Server server;
    BackendPeer ann(server, "install-ann"), bob(server, "install-bob");
    const char* b = bob.userId.c_str();
    int64_t subscription = bob.nextId;  // the subscribing request's id names the subscription
    Json first = bob.Ask("db.subscribe", {{"path", Path({"player", b, "message"})}});
    EXPECT_TRUE(first["value"].is_null()) << "the current value comes at once";

    ann.Ask("db.merge", {{"path", Path({"player", b, "message", "NotiSlide"})}, {"value", {{"1", {{"tit", "hi"}}}}}});
    bob.Ask("db.set", {{"path", Path({"player", b, "playerData"})}, {"value", 3}});  // beside: not heard
    bob.Ask("db.remove", {{"path", Path({"player", b, "message"})}});
    bob.Pump();

    ASSERT_EQ(bob.events.size(), 2u);
    EXPECT_EQ(bob.events[0].body["value"]["NotiSlide"]["1"]["tit"], "hi");
    EXPECT_TRUE(bob.events[1].body["value"].is_null());

    bob.Ask("db.unsubscribe", {{"subscription", subscription}});
    ann.Ask("db.set", {{"path", Path({"player", b, "message", "NotiSlide", "2"})}, {"value", {{"tit", "yo"}}}});
    bob.Pump();
    EXPECT_EQ(bob.events.size(), 2u);
}

TEST(BackendTree, RefusesEmptySegmentsAndSlashesAndKeepsThePeer) {
    Server server;
    BackendPeer ann(server, "install-ann");
    const char* a = ann.userId.c_str();
    Json profile = {{"PlayerName", "Ann"}};
    ann.Ask("db.set", {{"path", Path({"player", a, "social", "publishInfo"})}, {"value", profile}});

    struct Case {
        const char* what;
        Json body;
    };
    const Case cases[] = {
        {"an empty segment", {{"path", Path({"player", "", "social"})}, {"value", 1}}},
        {"a slash in a segment", {{"path", Path({"player", "bob/social"})}, {"value", 1}}},
        {"an empty key in the value", {{"path", Path({"player", a, "playerData"})}, {"value", {{"", 1}}}}},
        {"a slash in a key of the value",
         {{"path", Path({"player", a, "playerData"})}, {"value", {{"keyInt/coin", 1}}}}},
        {"a leaf at the root", {{"path", Json::array()}, {"value", 1}}},
    };
    for (const Case& refused : cases) {
        Json answer = ann.Ask("db.set", refused.body);
        EXPECT_EQ(ann.lastType, "backend.error") << refused.what;
        EXPECT_EQ(answer["code"], "refused") << refused.what;
    }
    EXPECT_TRUE(ann.link->IsOpen());
    EXPECT_EQ(ann.Ask("db.read", {{"path", Path({"player", a})}})["value"],
              Json({{"social", {{"publishInfo", profile}}}}))
        << "no refused write reached a node";
}

TEST(BackendAccess, EveryRequestNeedsAnIssuedToken) {
    Server server;
    BackendPeer ann(server, "install-ann");
    ann.token = "forged";
    Json answer = ann.Ask("db.set", {{"path", Path({"player", "ann"})}, {"value", 1}});
    EXPECT_EQ(answer["code"], "unauthenticated");
    ann.token.clear();
    ann.Ask("db.read", {{"path", Path({"player"})}});
    EXPECT_FALSE(ann.link->IsOpen()) << "a request without a token breaks the protocol";
}

TEST(BackendDocuments, ListenersHearEveryChangeOfTheirCollection) {
    TestClock clock;
    Server server({}, clock.Config());
    BackendPeer ann(server, "install-ann"), bob(server, "install-bob");
    Json chat = Path({"GlobalChat", "enUS", "players"});
    EXPECT_EQ(bob.Ask("docs.listen", {{"collection", chat}})["documents"], Json::object());

    auto post = [&](const char* language, const char* text) {
        clock.Advance(5000);
        Json info = {{"name", "Ann"}, {"skinPath", "Archer;Archer"}, {"message", text}};
        return ann.Ask("fn.call",
                       {{"name", "SendMessageToGlobal"}, {"argument", {{"langCode", language}, {"userInfo", info}}}});
    };
    std::string first = post("enUS", "hi")["value"], second = post("enUS", "yo")["value"];
    EXPECT_LT(first, second) << "ids ascend with each addition";
    post("viVN", "chao");
    bob.Pump();

    ASSERT_EQ(bob.events.size(), 2u) << "the other language's collection is not heard";
    EXPECT_EQ(bob.events.back().body["documents"][second]["message"], "yo");
    EXPECT_EQ(ann.Ask("docs.list", {{"collection", chat}})["documents"].size(), 2u);
}

TEST(BackendFunctions, UserIdsAreNumbersStablePerInstallationAcrossRestarts) {
    TempFolder folder;
    BackendConfig config;
    config.database = folder / "server.sqlite";
    Json annId, bobId;
    {
        Server server({}, config);
        BackendPeer ann(server, "install-ann"), bob(server, "install-bob");
        annId = ann.Ask("fn.call", {{"name", "GetUserID"}})["value"];
        bobId = bob.Ask("fn.call", {{"name", "GetUserID"}})["value"];
        ann.Ask("db.set", {{"path", Path({"player", annId.dump().c_str(), "playerData"})}, {"value", true}});
    }
    Server restarted({}, config);
    BackendPeer cat(restarted, "install-cat"), ann(restarted, "install-ann");
    EXPECT_TRUE(annId.is_number_integer());
    EXPECT_NE(annId, bobId);
    EXPECT_EQ(ann.Ask("fn.call", {{"name", "GetUserID"}})["value"], annId);
    EXPECT_NE(cat.Ask("fn.call", {{"name", "GetUserID"}})["value"], bobId) << "a new installation gets a new id";
    EXPECT_EQ(ann.Ask("db.read", {{"path", Path({"player", annId.dump().c_str(), "playerData"})}})["value"], true);
}

TEST(BackendFunctions, TimeIsUtcDayMonthYearHourMinuteSecond) {
    BackendConfig config;
    config.calendarMillis = [] { return int64_t{1709622540000}; };  // 2024-03-05 07:09:00 UTC
    Server server({}, config);
    BackendPeer ann(server, "install-ann");
    EXPECT_EQ(ann.Ask("fn.call", {{"name", "GetTime"}})["value"], "5/3/2024/7/9/0");
    Json missing = ann.Ask("fn.call", {{"name", "NoSuchFunction"}});
    EXPECT_EQ(missing["code"], "refused");
}

TEST(BackendConfigValues, ComeFromTheServersConfiguration) {
    BackendConfig config;
    config.remoteConfig = {{"checkUpdate", false}, {"linkDiscord", "https://example.org/join"}};
    Server server({}, config);
    BackendPeer ann(server, "install-ann");
    EXPECT_EQ(ann.Ask("config.fetch")["values"], config.remoteConfig);
}

}  // namespace
}  // namespace md
