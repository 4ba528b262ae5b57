// Who may read and write what: a table of reads and writes that must be refused, each tried by a
// real peer, and the writes that the game's own flows need, which must go through.
#include <gtest/gtest.h>

#include "server/backend/BackendPeer.h"

namespace md {
namespace {

/// Ann and Bob have accounts; Eve is an installation that never signed in.
struct Players {
    // Declared before the server, because members are built in the order they are declared and the
    // server's initializer calls clock.Config(). The configuration shares the clock's counter, so
    // a later Advance moves the server's time too.
    TestClock clock;
    Server server{{}, clock.Config()};
    // Each constructor opens a link to the server and signs in, so token and userId are already
    // set when the body of Players() runs. The peers keep a reference to the server and must
    // therefore come after it.
    BackendPeer ann{server, "install-ann"}, bob{server, "install-bob"}, eve{server, "install-eve"};
    std::string annKey = "ann@example_org", bobKey = "bob@example_org";

    // The sign-ups come first, because the writes after them go to nodes named by account, which a
    // link may write as owner only while it is signed in.
    Players() {
        ann.SignUp("ann@example.org");
        bob.SignUp("bob@example.org");
        // What there is to protect.
        ann.Ask("db.set",
                {{"path", Path({"player", annKey.c_str(), "playerData"})}, {"value", {{"keyInt", {{"gem", 9}}}}}});
        // The public part of Ann's node: another player may not write it, yet the second test lets
        // Eve read it.
        ann.Ask("db.set", {{"path", Path({"player", annKey.c_str(), "social", "publishInfo"})},
                           {"value", {{"PlayerName", "Ann"}}}});
        // Written by Bob, not Ann: a new message may be left in another's inbox. The table later
        // tries to overwrite, remove and clear this very entry, and the test ends by checking that
        // its title is still "hi".
        bob.Ask("db.set", {{"path", Path({"player", annKey.c_str(), "message", "NotiSlide", "1"})},
                           {"value", {{"tit", "hi"}, {"des", ""}}}});
    }

    // A letter other than 'a' or 'b' means Eve, the peer without an account.
    BackendPeer& Peer(char who) { return who == 'a' ? ann : who == 'b' ? bob : eve; }
    /// Whether the request was turned down as a refusal.
    bool Refused(char who, const std::string& type, Json body) {
        BackendPeer& peer = Peer(who);
        Json answer = peer.Ask(type, std::move(body));
        // Both parts count. An error with another code, such as "unauthenticated", would mean that
        // the request failed before the access rules had their say, and must not pass for a
        // refusal.
        return peer.lastType == "backend.error" && answer["code"] == "refused";
    }
};

// Takes std::string where Path takes const char*, so keys and ids held in strings go in directly.
// Passing through a vector makes the result a JSON array for one segment as for five.
Json At(std::initializer_list<std::string> segments) { return Json(std::vector<std::string>(segments)); }

// The cases run in order against one server and one tree. A write that slipped through would stay
// there, so besides the answers the test compares Ann's node with what was put there at the start.
TEST(AccessRules, EveryForbiddenReadAndWriteIsRefused) {
    Players game;
    // Two kinds of name are in play: a and b are account keys, while eveId and bobId are the ids
    // of installations. The boards file scores under the installation's id, even for Bob, who has
    // an account.
    const std::string a = game.annKey, b = game.bobKey, eveId = game.eve.userId, bobId = game.bob.userId;
    // A well-formed record, so that the cases using it can be refused only for the place, the
    // owner or the kind of request, and not for the score's shape.
    Json score = {{"name", "Bob"}, {"score", 500}, {"skinKey", "Archer;Archer"}};
    // One forbidden request: what is printed if it gets through, who is a letter for Peer(), and
    // type and body go to Ask() as they stand.
    struct Case {
        const char* what;
        char who;
        const char* type;
        Json body;
    };
    // Nested braces make JSON objects here: {{b, "0"}} is an object with the one member b. Where a
    // case is about ownership, the value has the form that the allowed flow uses, so that the
    // owner is the only thing wrong with it.
    const Case cases[] = {
        {"another's saved game", 'b', "db.read", {{"path", At({"player", a, "playerData"})}}},
        {"another's saved game, by one never signed in", 'e', "db.read", {{"path", At({"player", a, "playerData"})}}},
        {"another's whole node", 'b', "db.read", {{"path", At({"player", a})}}},
        {"another's inbox", 'b', "db.read", {{"path", At({"player", a, "message"})}}},
        {"a subscription to another's inbox", 'b', "db.subscribe", {{"path", At({"player", a, "message"})}}},
        {"another's friend list", 'b', "db.read", {{"path", At({"player", a, "social", "friend"})}}},
        {"another's friend requests", 'b', "db.read", {{"path", At({"player", a, "social", "friendRequest"})}}},
        {"every player", 'a', "db.read", {{"path", At({"player"})}}},
        {"the root", 'a', "db.read", {{"path", Json::array()}}},
        {"another's saved game written", 'b', "db.set", {{"path", At({"player", a, "playerData"})}, {"value", 1}}},
        {"another's saved game merged into",
         'b',
         "db.merge",
         {{"path", At({"player", a, "playerData"})}, {"value", {{"keyInt", 1}}}}},
        {"another's profile written",
         'b',
         "db.set",
         {{"path", At({"player", a, "social", "publishInfo"})}, {"value", {{"PlayerName", "x"}}}}},
        {"another's node removed", 'b', "db.remove", {{"path", At({"player", a})}}},
        {"one's own whole node removed", 'a', "db.remove", {{"path", At({"player", a})}}},
        {"a friend request in another's name",
         'e',
         "db.merge",
         {{"path", At({"player", a, "social", "friendRequest"})}, {"value", {{b, "0"}}}}},
        {"a friend request hidden among one's own",
         'b',
         "db.merge",
         {{"path", At({"player", a, "social", "friendRequest"})}, {"value", {{b, "0"}, {eveId, "0"}}}}},
        {"a whole request list replaced",
         'b',
         "db.set",
         {{"path", At({"player", a, "social", "friendRequest"})}, {"value", {{b, "0"}}}}},
        {"someone else's request withdrawn",
         'e',
         "db.remove",
         {{"path", At({"player", a, "social", "friendRequest", b})}}},
        {"oneself made another's friend unasked",
         'b',
         "db.set",
         {{"path", At({"player", a, "social", "friend", b})}, {"value", 0}}},
        {"a friend added to one's own list unasked",
         'a',
         "db.set",
         {{"path", At({"player", a, "social", "friend", b})}, {"value", 0}}},
        {"a third player made another's friend",
         'b',
         "db.set",
         {{"path", At({"player", a, "social", "friend", eveId})}, {"value", 0}}},
        {"another's message removed", 'b', "db.remove", {{"path", At({"player", a, "message", "NotiSlide", "1"})}}},
        {"another's inbox cleared", 'b', "db.remove", {{"path", At({"player", a, "message"})}}},
        {"a message overwritten",
         'b',
         "db.set",
         {{"path", At({"player", a, "message", "NotiSlide", "1"})}, {"value", {{"tit", "changed"}}}}},
        {"a message of an unknown kind",
         'b',
         "db.set",
         {{"path", At({"player", a, "message", "Other", "2"})}, {"value", {{"tit", "x"}}}}},
        {"a message that is not an object",
         'b',
         "db.set",
         {{"path", At({"player", a, "message", "NotiSlide", "2"})}, {"value", "x"}}},
        {"a score for another installation",
         'a',
         "db.merge",
         {{"path", At({"leaderboard", "Hard", "players"})}, {"value", {{bobId, score}}}}},
        {"a score on a board that does not exist",
         'b',
         "db.merge",
         {{"path", At({"leaderboard", "Nightmare", "players"})}, {"value", {{bobId, score}}}}},
        {"a score that is not a record",
         'b',
         "db.set",
         {{"path", At({"leaderboard", "Hard", "players", bobId})}, {"value", {{"score", "500"}}}}},
        {"a score removed", 'b', "db.remove", {{"path", At({"leaderboard", "Hard", "players", bobId})}}},
        {"a whole board replaced",
         'b',
         "db.set",
         {{"path", At({"leaderboard", "Hard", "players"})}, {"value", {{bobId, score}}}}},
        {"a reward written",
         'b',
         "db.set",
         {{"path", At({"leaderboard", "Hard", "reward", "1_"})}, {"value", {{"800", 99999}}}}},
        {"oneself put on the top list",
         'b',
         "db.set",
         {{"path", At({"leaderboard", "Hard", "topPlayer48H", bobId})}, {"value", {{"rank", 1}}}}},
        {"one's top-list entry removed without the server",
         'b',
         "db.remove",
         {{"path", At({"leaderboard", "Hard", "topPlayer48H", bobId})}}},
        {"the reset time written",
         'b',
         "db.set",
         {{"path", At({"leaderboard", "lastUpdate"})}, {"value", "1/1/2030/0/0/0"}}},
        {"a node outside the layout", 'a', "db.set", {{"path", At({"anything"})}, {"value", 1}}},
        {"a chat post written directly",
         'a',
         "docs.add",
         {{"collection", At({"GlobalChat", "enUS", "players"})}, {"fields", {{"message", "x"}}}}},
        {"a chat post removed",
         'a',
         "docs.remove",
         {{"collection", At({"GlobalChat", "enUS", "players"})}, {"id", "1"}}},
        {"another collection read", 'a', "docs.list", {{"collection", At({"accounts"})}}},
    };
    // The body is copied for the call, and Ask() adds the token to that copy, leaving the table as
    // it is. EXPECT rather than ASSERT lets the remaining cases run after a failure.
    for (const Case& forbidden : cases)
        EXPECT_TRUE(game.Refused(forbidden.who, forbidden.type, forbidden.body)) << forbidden.what;

    // Ann may read her own node whole, although the table shows that she may not remove it whole.
    Json node = game.ann.Ask("db.read", {{"path", At({"player", a})}})["value"];
    // Compares the whole object, so a stray member fails as well as a changed one: the refused
    // merge would have turned keyInt into 1, and the refused set would have left a bare 1.
    EXPECT_EQ(node["playerData"], Json({{"keyInt", {{"gem", 9}}}})) << "nothing refused reached the tree";
    EXPECT_EQ(node["message"]["NotiSlide"]["1"]["tit"], "hi");
    // The table tries to write this list as Bob and as Ann herself; without a pending request
    // neither may, so the list must not even exist.
    EXPECT_FALSE(node["social"].contains("friend"));
    // Also covers the merge that hid Eve's entry beside Bob's own: it must fail as a whole, not
    // write the half that Bob was entitled to.
    EXPECT_FALSE(node["social"].contains("friendRequest"));
}

TEST(AccessRules, TheGamesOwnFlowsGoThrough) {
    Players game;
    const std::string a = game.annKey, b = game.bobKey, eveId = game.eve.userId;
    // Success is any answer other than an error, because the good answers differ by request: a
    // read, a write and a listen each have their own type.
    auto allowed = [&](char who, const char* type, Json body) {
        BackendPeer& peer = game.Peer(who);
        peer.Ask(type, std::move(body));
        return peer.lastType != "backend.error";
    };
    EXPECT_TRUE(allowed('e', "db.read", {{"path", At({"player", a, "social", "publishInfo"})}})) << "a public profile";
    // A board can be read without an account, whereas the table shows that its parts cannot be
    // written freely.
    EXPECT_TRUE(allowed('e', "db.read", {{"path", At({"leaderboard", "Hard"})}}));
    // Listening to the chat is open to Eve too. Adding and removing posts directly is refused,
    // since posts go through a server function that checks them.
    EXPECT_TRUE(allowed('e', "docs.listen", {{"collection", At({"GlobalChat", "enUS", "players"})}}));
    // Bob asks Ann; Ann accepts: both lists, then the request goes last.
    EXPECT_TRUE(
        allowed('b', "db.merge", {{"path", At({"player", a, "social", "friendRequest"})}, {"value", {{b, "0"}}}}));
    // Allowed only because Bob's request is still pending: the first test has the same write
    // refused when there is none. This is why the request is removed after both lists are written
    // and not before.
    EXPECT_TRUE(allowed('a', "db.set", {{"path", At({"player", a, "social", "friend", b})}, {"value", 0}}));
    // Ann enters herself in Bob's list, which is otherwise closed to her; Bob's request to her is
    // what entitles her to it.
    EXPECT_TRUE(allowed('a', "db.set", {{"path", At({"player", b, "social", "friend", a})}, {"value", 0}}));
    // The owner of the list may take a request out of it, while the table shows Eve, a third
    // player, refused the same removal.
    EXPECT_TRUE(allowed('a', "db.remove", {{"path", At({"player", a, "social", "friendRequest", b})}}));
    // Bob's request covers Ann and Bob only. Here Ann tries to enter Eve in Bob's list, so neither
    // the list nor the name entered is hers.
    EXPECT_FALSE(allowed('a', "db.set", {{"path", At({"player", b, "social", "friend", eveId})}, {"value", 0}}));
    // A friend request to a player known only by the number of the installation.
    EXPECT_TRUE(
        allowed('a', "db.merge", {{"path", At({"player", eveId, "social", "friendRequest"})}, {"value", {{a, "0"}}}}));
    // Without an account, a player's node is named by the installation's id, and Eve owns that
    // node just as Ann owns hers by account key.
    EXPECT_TRUE(allowed('e', "db.read", {{"path", At({"player", eveId, "social", "friendRequest"})}}));
    // Either friend ends a friendship on both sides.
    EXPECT_TRUE(allowed('b', "db.remove", {{"path", At({"player", b, "social", "friend", a})}}));
    // Bob takes himself out of Ann's list. This must work after the line above has already removed
    // Ann from his own list, so the right cannot depend on both entries being there.
    EXPECT_TRUE(allowed('b', "db.remove", {{"path", At({"player", a, "social", "friend", b})}}));
    // An invitation, read and cleared by its owner.
    Json invite = {{"type", "invite"}, {"nameHost", "Bob"}, {"nameRoom", "R1"}};
    // ModalWindow is a known kind of message like NotiSlide, while the table has the kind "Other"
    // refused. The merge adds the new key "7" and touches no message already there.
    EXPECT_TRUE(
        allowed('b', "db.merge", {{"path", At({"player", a, "message", "ModalWindow"})}, {"value", {{"7", invite}}}}));
    EXPECT_TRUE(allowed('a', "db.remove", {{"path", At({"player", a, "message", "ModalWindow", "7"})}}));
}

// Access is checked when a subscription is made, but the right to it can end later. This test
// makes sure that the subscription ends with the right.
TEST(AccessRules, SigningOutEndsTheInboxSubscription) {
    Players game;
    const std::string a = game.annKey;
    // Must come before the sign-out: afterwards Ann's link no longer owns this node, and there
    // would be no subscription to end.
    game.ann.Ask("db.subscribe", {{"path", At({"player", a, "message"})}});
    game.ann.Ask("account.signOut");
    game.bob.Ask("db.set", {{"path", At({"player", a, "message", "NotiSlide", "5"})}, {"value", {{"tit", "late"}}}});
    // Polls the server and collects whatever waits on Ann's link, so a wrongly sent event would
    // land in events. Without it the check below would pass merely because nobody had looked.
    game.ann.Pump();
    EXPECT_TRUE(game.ann.events.empty()) << "a signed-out link hears nothing of the inbox";
    // The link still has its installation's token, so the request is answered, but it no longer
    // speaks for the account: Ann is now refused her own saved game.
    EXPECT_TRUE(game.Refused('a', "db.read", {{"path", At({"player", a, "playerData"})}}));
}

}  // namespace
}  // namespace md
