// The backend's server side, spoken to in raw messages: the tree and its subscriptions, the
// refused paths, documents with listeners, the functions and remote configuration.
#include <gtest/gtest.h>

#include <memory>

#include "server/backend/BackendPeer.h"

namespace md {
namespace {

TEST(BackendTree, SubscribersHearChangesAboveAndBelowTheirNode) {
    Server server;
    BackendPeer ann(server, "install-ann"), bob(server, "install-bob");
    // Points into bob.userId, so it holds only while that string is left unchanged.
    const char* b = bob.userId.c_str();
    // Read before the request, because Ask() takes nextId and then raises it. The constructor's
    // sign-in used 1, so this is 2.
    int64_t subscription = bob.nextId;  // the subscribing request's id names the subscription
    Json first = bob.Ask("db.subscribe", {{"path", Path({"player", b, "message"})}});
    EXPECT_TRUE(first["value"].is_null()) << "the current value comes at once";

    // A change two levels below the subscribed node. The event carries the value of the subscribed
    // node itself, which is why the check below starts at NotiSlide.
    ann.Ask("db.merge", {{"path", Path({"player", b, "message", "NotiSlide"})}, {"value", {{"1", {{"tit", "hi"}}}}}});
    bob.Ask("db.set", {{"path", Path({"player", b, "playerData"})}, {"value", 3}});  // beside: not heard
    // Removes the subscribed node itself, which is heard as a null value.
    bob.Ask("db.remove", {{"path", Path({"player", b, "message"})}});
    bob.Pump();

    // Two events for three writes: the merge and the removal, but not playerData. ASSERT stops the
    // test before events that are not there are indexed.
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
    // Gives Ann's node a known content, so the last check can tell an untouched node from one that
    // never existed.
    ann.Ask("db.set", {{"path", Path({"player", a, "social", "publishInfo"})}, {"value", profile}});

    struct Case {
        const char* what;
        Json body;
    };
    // The two cases with bad keys aim at Ann's own playerData, which she may write, so only the
    // key can be the reason for the refusal.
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
    // A malformed path costs the request, not the connection, unlike a request that carries no
    // token at all.
    EXPECT_TRUE(ann.link->IsOpen());
    EXPECT_EQ(ann.Ask("db.read", {{"path", Path({"player", a})}})["value"],
              Json({{"social", {{"publishInfo", profile}}}}))
        << "no refused write reached a node";
}

TEST(BackendAccess, EveryRequestNeedsAnIssuedToken) {
    Server server;
    BackendPeer ann(server, "install-ann");
    // Ask() copies this into the request, so the server sees a token that it never issued.
    ann.token = "forged";
    Json answer = ann.Ask("db.set", {{"path", Path({"player", "ann"})}, {"value", 1}});
    EXPECT_EQ(answer["code"], "unauthenticated");
    // With an empty token Ask() leaves the member out altogether, which is a different case from a
    // wrong token: the link is closed instead of an error being returned.
    ann.token.clear();
    ann.Ask("db.read", {{"path", Path({"player"})}});
    EXPECT_FALSE(ann.link->IsOpen()) << "a request without a token breaks the protocol";
}

TEST(BackendFunctions, TimeIsUtcDayMonthYearHourMinuteSecond) {
    BackendConfig config;
    config.calendarMillis = [] { return int64_t{1709622540000}; };  // 2024-03-05 07:09:00 UTC
    Server server({}, config);
    BackendPeer ann(server, "install-ann");
    // The day comes before the month and nothing is padded with zeros: 5 March 2024, 07:09:00
    // becomes "5/3/2024/7/9/0".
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
