// The backend's server side, spoken to in raw messages: the tree and its subscriptions, the
// refused paths, documents with listeners, the functions and remote configuration.
#include <gtest/gtest.h>

#include <memory>

#include "net/LocalLink.h"
#include "server/Server.h"
#include "server/backend/Backend.h"
#include "support/TempFolder.h"

namespace md {
namespace {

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

    Server& server;
    std::shared_ptr<LocalLink> link;
    std::string token, userId, lastType;
    std::vector<Message> events;
    int64_t nextId = 1;
};

Json Path(std::initializer_list<const char*> segments) {
    Json path = Json::array();
    for (const char* segment : segments) path.push_back(segment);
    return path;
}

TEST(BackendTree, SetMergeReadAndRemoveKeepTheTreeWhole) {
    Server server;
    BackendPeer ann(server, "install-ann");
    ann.Ask("db.set", {{"path", Path({"player", "ann"})}, {"value", {{"playerData", {{"keyInt", {{"coin", 5}}}}}}}});
    ann.Ask("db.merge", {{"path", Path({"player", "ann", "social", "friend"})}, {"value", {{"bob", 0}, {"cat", 0}}}});
    ann.Ask("db.merge", {{"path", Path({"player", "ann", "social", "friend"})}, {"value", {{"dan", 0}}}});

    Json node = ann.Ask("db.read", {{"path", Path({"player", "ann"})}})["value"];
    EXPECT_EQ(node["playerData"]["keyInt"]["coin"], 5);
    EXPECT_EQ(node["social"]["friend"], Json({{"bob", 0}, {"cat", 0}, {"dan", 0}})) << "merging keeps the others";

    // Setting replaces a subtree whole; a leaf may become an object and back.
    ann.Ask("db.set", {{"path", Path({"player", "ann", "playerData"})}, {"value", "flat"}});
    ann.Ask("db.set", {{"path", Path({"player", "ann", "playerData", "keyBool"})}, {"value", {{"music", true}}}});
    EXPECT_EQ(ann.Ask("db.read", {{"path", Path({"player", "ann", "playerData"})}})["value"],
              Json({{"keyBool", {{"music", true}}}}));

    ann.Ask("db.remove", {{"path", Path({"player", "ann", "social"})}});
    EXPECT_FALSE(ann.Ask("db.read", {{"path", Path({"player", "ann"})}})["value"].contains("social"));
    EXPECT_TRUE(ann.Ask("db.read", {{"path", Path({"player", "nobody"})}})["value"].is_null());
    // A key that merely starts like another is not below it; the root holds keys of any bytes.
    ann.Ask("db.set", {{"path", Path({"player", "ann2"})}, {"value", 1}});
    EXPECT_FALSE(ann.Ask("db.read", {{"path", Path({"player", "ann"})}})["value"].contains("2"));
    ann.Ask("db.set", {{"path", Path({"\xc3\xa9t\xc3\xa9"})}, {"value", 2}});
    Json root = ann.Ask("db.read", {{"path", Json::array()}})["value"];
    EXPECT_EQ(root["\xc3\xa9t\xc3\xa9"], 2);
    EXPECT_EQ(root["player"]["ann2"], 1);
}

TEST(BackendTree, SubscribersHearChangesAboveAndBelowTheirNode) {
    Server server;
    BackendPeer ann(server, "install-ann"), bob(server, "install-bob");
    int64_t subscription = bob.nextId;  // the subscribing request's id names the subscription
    Json first = bob.Ask("db.subscribe", {{"path", Path({"player", "bob", "message"})}});
    EXPECT_TRUE(first["value"].is_null()) << "the current value comes at once";

    ann.Ask("db.merge",
            {{"path", Path({"player", "bob", "message", "NotiSlide"})}, {"value", {{"1", {{"tit", "hi"}}}}}});
    ann.Ask("db.set", {{"path", Path({"player", "bob", "playerData"})}, {"value", 3}});  // beside: not heard
    ann.Ask("db.remove", {{"path", Path({"player", "bob"})}});
    bob.Pump();

    ASSERT_EQ(bob.events.size(), 2u);
    EXPECT_EQ(bob.events[0].body["value"]["NotiSlide"]["1"]["tit"], "hi");
    EXPECT_TRUE(bob.events[1].body["value"].is_null());

    bob.Ask("db.unsubscribe", {{"subscription", subscription}});
    ann.Ask("db.set", {{"path", Path({"player", "bob", "message"})}, {"value", 1}});
    bob.Pump();
    EXPECT_EQ(bob.events.size(), 2u);
}

TEST(BackendTree, RefusesEmptySegmentsAndSlashesAndKeepsThePeer) {
    Server server;
    BackendPeer ann(server, "install-ann");
    ann.Ask("db.set", {{"path", Path({"player", "bob", "social"})}, {"value", {{"friend", {{"ann", 0}}}}}});

    struct Case {
        const char* what;
        Json body;
    };
    const Case cases[] = {
        {"an empty segment", {{"path", Path({"player", "", "social"})}, {"value", 1}}},
        {"a slash in a segment", {{"path", Path({"player", "bob/social"})}, {"value", 1}}},
        {"an empty key in the value", {{"path", Path({"player"})}, {"value", {{"", 1}}}}},
        {"a slash in a key of the value", {{"path", Path({"player"})}, {"value", {{"bob/social", 1}}}}},
        {"a leaf at the root", {{"path", Json::array()}, {"value", 1}}},
    };
    for (const Case& refused : cases) {
        Json answer = ann.Ask("db.set", refused.body);
        EXPECT_EQ(ann.lastType, "backend.error") << refused.what;
        EXPECT_EQ(answer["code"], "refused") << refused.what;
    }
    EXPECT_TRUE(ann.link->IsOpen());
    EXPECT_EQ(ann.Ask("db.read", {{"path", Path({"player", "bob"})}})["value"],
              Json({{"social", {{"friend", {{"ann", 0}}}}}}))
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
    Server server;
    BackendPeer ann(server, "install-ann"), bob(server, "install-bob");
    Json chat = Path({"GlobalChat", "enUS", "players"});
    EXPECT_EQ(bob.Ask("docs.listen", {{"collection", chat}})["documents"], Json::object());

    std::string first = ann.Ask("docs.add", {{"collection", chat}, {"fields", {{"message", "hi"}}}})["id"];
    std::string second = ann.Ask("docs.add", {{"collection", chat}, {"fields", {{"message", "yo"}}}})["id"];
    EXPECT_LT(first, second) << "ids ascend with each addition";
    ann.Ask("docs.remove", {{"collection", chat}, {"id", first}});
    ann.Ask("docs.add", {{"collection", Path({"GlobalChat", "viVN", "players"})}, {"fields", Json::object()}});
    bob.Pump();

    ASSERT_EQ(bob.events.size(), 3u) << "the other language's collection is not heard";
    EXPECT_EQ(bob.events.back().body["documents"], Json({{second, {{"message", "yo"}}}}));
    EXPECT_EQ(ann.Ask("docs.list", {{"collection", chat}})["documents"].size(), 1u);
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
        ann.Ask("db.set", {{"path", Path({"kept"})}, {"value", true}});
    }
    Server restarted({}, config);
    BackendPeer cat(restarted, "install-cat"), ann(restarted, "install-ann");
    EXPECT_TRUE(annId.is_number_integer());
    EXPECT_NE(annId, bobId);
    EXPECT_EQ(ann.Ask("fn.call", {{"name", "GetUserID"}})["value"], annId);
    EXPECT_NE(cat.Ask("fn.call", {{"name", "GetUserID"}})["value"], bobId) << "a new installation gets a new id";
    EXPECT_EQ(ann.Ask("db.read", {{"path", Path({"kept"})}})["value"], true);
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
