// The game's server functions: gift codes that pay a player once, the chat's limits, the board
// that keeps each device's best score, and the reset and reward claim of each period.
#include <gtest/gtest.h>

#include "server/backend/BackendPeer.h"
#include "server/backend/GameFunctions.h"
#include "support/TempFolder.h"

namespace md {
namespace {

// Returns the body of the answer: "value" when the function ran, "code" when it was turned down.
// Asking for the one that is missing gives null, so a wrong outcome fails the comparison instead
// of throwing.
Json Call(BackendPeer& peer, const char* name, Json argument) {
    return peer.Ask("fn.call", {{"name", name}, {"argument", std::move(argument)}});
}

TEST(GiftCodes, ACodeFromTheConfigurationPaysEachPlayerOnce) {
    TestClock clock;
    BackendConfig config = clock.Config();
    // SPRING names all four members, GEMS only one, to show what the server fills in.
    config.giftCodes = {{"SPRING", {{"tit", "Gift"}, {"des", "Thanks"}, {"800", 100}, {"801", 5}}},
                        {"GEMS", {{"800", 10}}}};
    Server server({}, config);
    BackendPeer ann(server, "install-ann"), annPhone(server, "install-ann-phone"), bob(server, "install-bob");
    EXPECT_EQ(Call(ann, "GetGiftCode", "SPRING")["value"],
              Json({{"tit", "Gift"}, {"des", "Thanks"}, {"800", 100}, {"801", 5}}));
    EXPECT_EQ(Call(ann, "GetGiftCode", "SPRING")["code"], "codeUsed");
    EXPECT_EQ(Call(bob, "GetGiftCode", "SPRING")["value"]["800"], 100) << "another player";
    // The configuration gives GEMS only "800"; the missing texts come back empty and the missing
    // amount as 0.
    EXPECT_EQ(Call(ann, "GetGiftCode", "GEMS")["value"], Json({{"tit", ""}, {"des", ""}, {"800", 10}, {"801", 0}}))
        << "every member is there, so the game can check the answer whole";
    // Codes are matched by exact case, so "spring" is not SPRING, and an argument that is not text
    // is answered like an unknown code.
    for (Json wrong : {Json("spring"), Json("NONE"), Json(5), Json(nullptr)})
        EXPECT_EQ(Call(ann, "GetGiftCode", wrong)["code"], "noSuchCode") << wrong;

    // Signed in, the account is the player, on whichever installation.
    ann.SignUp("ann@example.org");
    // Ann's installation already used GEMS above. Signed in, she counts as the account, a
    // different player who has not had it yet, so it pays again.
    EXPECT_EQ(Call(ann, "GetGiftCode", "GEMS")["value"]["800"], 10);
    annPhone.SignIn("ann@example.org");
    // A different installation but the same account, so the payment above counts against it.
    EXPECT_EQ(Call(annPhone, "GetGiftCode", "GEMS")["code"], "codeUsed");
}

// The postTime sent here is deliberately wrong, so a test can see that the server sets its own.
// Members of extra are added or replace those above, which is how a test sends a room name or a
// bad name.
Json Post(BackendPeer& peer, const char* language, const std::string& text, Json extra = Json::object()) {
    Json info = {{"name", "Ann"}, {"skinPath", "Archer;Archer"}, {"message", text}, {"postTime", "1/1/0/0"}};
    info.update(extra);
    return Call(peer, "SendMessageToGlobal", {{"langCode", language}, {"userInfo", info}});
}

TEST(GlobalChat, TheServerKeepsTheNewestHundredPerLanguageWithAGapAndALengthLimit) {
    TestClock clock;
    Server server({}, clock.Config());
    BackendPeer ann(server, "install-ann"), bob(server, "install-bob");
    TreePath english{"GlobalChat", "enUS", "players"};
    for (int i = 0; i < 105; i++) {
        // Moves on by exactly one gap before each post, the least that the server accepts, so none
        // of the 105 is turned down as too soon.
        clock.Advance(GameFunctions::ChatGapMillis);
        ASSERT_TRUE(Post(ann, "enUS", "post " + std::to_string(i))["value"].is_string()) << i;
    }
    clock.Advance(GameFunctions::ChatGapMillis);
    // Goes to a collection of its own and so must push no English post out. It still starts Ann's
    // gap anew, which the "too soon" check below relies on.
    Post(ann, "frFR", "bonjour", {{"roomName", "R1"}});
    std::map<std::string, Json> posts = server.GetBackend().Docs().List(english);
    ASSERT_EQ(posts.size(), GameFunctions::ChatKept);
    // The list is ordered by id, and ids ascend, so the first is the oldest. Of posts 0 to 104 the
    // newest hundred are 5 to 104.
    EXPECT_EQ(posts.begin()->second["message"], "post 5") << "the oldest went";
    EXPECT_EQ(posts.rbegin()->second["message"], "post 104");
    // Month, day, hour and minute. The 105 gaps have moved the clock from 07:09 to 07:14, and the
    // "1/1/0/0" that the client sent is gone.
    EXPECT_EQ(posts.rbegin()->second["postTime"], "3/5/7/14") << "dated by the server's clock (UTC)";
    EXPECT_FALSE(posts.rbegin()->second.contains("roomName"));
    EXPECT_EQ(server.GetBackend().Docs().List({"GlobalChat", "frFR", "players"}).begin()->second["roomName"], "R1");

    // One millisecond short of the gap, counted from Ann's French post: the gap belongs to the
    // player and not to the language.
    clock.Advance(GameFunctions::ChatGapMillis - 1);
    EXPECT_EQ(Post(ann, "enUS", "too soon")["code"], "tooSoon");
    EXPECT_TRUE(Post(bob, "enUS", "another player may")["value"].is_string());
    clock.Advance(GameFunctions::ChatGapMillis);
    std::string longest;
    // Each added character takes two bytes, so a limit that counted bytes would already refuse
    // half of this text.
    for (size_t i = 0; i < GameFunctions::ChatMessageCharacters; i++) longest += "\xc3\xa9";  // two bytes each
    EXPECT_TRUE(Post(ann, "enUS", longest)["value"].is_string()) << "the limit counts characters";
    // Without this step the next post would be refused as too soon and the length would go
    // untested.
    clock.Advance(GameFunctions::ChatGapMillis);
    EXPECT_EQ(Post(ann, "enUS", longest + "e")["code"], "tooLong");
    for (const char* language : {"xxXX", "", "GlobalChat"})
        EXPECT_EQ(Post(bob, language, "hi")["code"], "refused") << language;
    EXPECT_EQ(Call(bob, "SendMessageToGlobal", {{"langCode", "enUS"}})["code"], "refused");
    // The extra member replaces the name with a number, and a post whose name is not text is
    // refused.
    EXPECT_EQ(Post(bob, "enUS", "hi", {{"name", 5}})["code"], "refused");
}

Json Score(int score) { return {{"name", "Ann"}, {"score", score}, {"skinKey", "Archer;Archer"}}; }

TEST(Leaderboard, TheBoardKeepsTheHigherScoreOfEachDevice) {
    TestClock clock;
    Server server({}, clock.Config());
    BackendPeer ann(server, "install-ann");
    Json board = Path({"leaderboard", "Hard", "players"});
    ann.Ask("db.merge", {{"path", board}, {"value", {{ann.userId, Score(500)}}}});
    ann.Ask("db.merge", {{"path", board}, {"value", {{ann.userId, Score(300)}}}});  // a game that forgot its best
    // The lower score is not an error for the sender; the board simply keeps 500.
    EXPECT_EQ(server.GetBackend().Tree().Read({"leaderboard", "Hard", "players", ann.userId})["score"], 500);
    // Writes the entry itself with a set where the lines above merged into the list: both ways
    // lead to the same rule, and a higher score replaces the old one.
    ann.Ask("db.set", {{"path", Path({"leaderboard", "Hard", "players", ann.userId.c_str()})}, {"value", Score(700)}});
    EXPECT_EQ(server.GetBackend().Tree().Read({"leaderboard", "Hard", "players", ann.userId})["score"], 700);
}

TEST(Leaderboard, EachPeriodResetsOnceAlsoAfterDowntimeAndEachRewardIsClaimedOnce) {
    TempFolder folder;
    TestClock clock;
    BackendConfig config = clock.Config();
    // A database in a file, because the second server below must find the scores and the reset
    // time that the first one left.
    config.database = folder / "server.sqlite";
    // Only the first two ranks have a reward, so the third player, Cat, should get no place on the
    // top list.
    config.leaderboardRewards = {{"1", {{"800", 500}, {"801", 5}}}, {"2", {{"800", 200}}}};
    const int64_t day = 86'400'000;
    *clock.millis = 1709510400000;  // 2024-03-04 00:00 UTC, the start of a period
    // Kept outside the block, since the peers and their server are gone when the ids are compared.
    std::string annId, bobId, catId;
    {
        // Lives only to the end of this block; its destruction is the start of the downtime.
        Server server({}, config);
        server.Poll();
        // The first poll on an empty database records the start of the running period.
        EXPECT_EQ(server.GetBackend().Tree().Read({"leaderboard", "lastUpdate"}), "4/3/2024/0/0/0");
        BackendPeer ann(server, "install-ann"), bob(server, "install-bob"), cat(server, "install-cat");
        annId = ann.userId, bobId = bob.userId, catId = cat.userId;
        Json board = Path({"leaderboard", "Hard", "players"});
        ann.Ask("db.merge", {{"path", board}, {"value", {{annId, Score(900)}}}});
        bob.Ask("db.merge", {{"path", board}, {"value", {{bobId, Score(400)}}}});
        cat.Ask("db.merge", {{"path", board}, {"value", {{catId, Score(100)}}}});
        clock.Advance(day);
        server.Poll();
        EXPECT_FALSE(server.GetBackend().Tree().Read({"leaderboard", "Hard", "players"}).is_null()) << "mid-period";
    }
    // The server is down when the next period starts, and comes back three days later.
    clock.Advance(3 * day);
    Server server({}, config);
    server.Poll();
    // A second poll within the same period must change nothing: the checks below see one reset,
    // not two.
    server.Poll();
    JsonTree& tree = server.GetBackend().Tree();
    // The clock now stands at 5 March plus three days. The time recorded is the start of the
    // period that contains it, not that of the first period missed.
    EXPECT_EQ(tree.Read({"leaderboard", "lastUpdate"}), "8/3/2024/0/0/0") << "the period that is running";
    EXPECT_TRUE(tree.Read({"leaderboard", "Hard", "players"}).is_null());
    // Ranked by the scores of the period that ended: 900 before 400. Cat's 100 would be third, and
    // there is no third reward.
    EXPECT_EQ(tree.Read({"leaderboard", "Hard", "topPlayer48H"}),
              Json({{annId, {{"rank", 1}}}, {bobId, {{"rank", 2}}}}));
    // Rewards are published under the rank followed by an underscore, so rank 1 is "1_".
    EXPECT_EQ(tree.Read({"leaderboard", "Hard", "reward", "1_"}), Json({{"800", 500}, {"801", 5}}));

    // The same installation ids as before the downtime bring back the same user ids, without which
    // Ann would not be matched with her entry.
    BackendPeer ann(server, "install-ann"), cat(server, "install-cat");
    Json paid = Call(ann, "ClaimTopReward", "Hard")["value"];
    EXPECT_EQ(paid, Json({{"rank", 1}, {"800", 500}, {"801", 5}}));
    EXPECT_EQ(Call(ann, "ClaimTopReward", "Hard")["code"], "nothingToClaim") << "paid once";
    EXPECT_EQ(Call(cat, "ClaimTopReward", "Hard")["code"], "nothingToClaim");
    // A board that does not exist is refused, which is a different answer from having nothing to
    // claim on a real one.
    EXPECT_EQ(Call(cat, "ClaimTopReward", "Nightmare")["code"], "refused");

    // A new score in this period does not bring another reset before the next one.
    ann.Ask("db.merge", {{"path", Path({"leaderboard", "Hard", "players"})}, {"value", {{annId, Score(10)}}}});
    clock.Advance(day);
    server.Poll();
    EXPECT_EQ(tree.Read({"leaderboard", "Hard", "players", annId})["score"], 10);
    // Bob has not claimed, so his place must outlast Ann's claim and a further poll.
    EXPECT_EQ(tree.Read({"leaderboard", "Hard", "topPlayer48H", bobId}), Json({{"rank", 2}})) << "not yet claimed";
}

}  // namespace
}  // namespace md
