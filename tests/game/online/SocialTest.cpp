// Two players on one server: befriending and inviting, the chat in two languages, gift codes,
// and scores that pass a reset and pay their reward once.
#include <gtest/gtest.h>

#include "engine/ui/ModalWindow.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/online/TwoGames.h"

namespace md {
namespace {

// Only sends the request. The account is there once the caller has stepped both games and the
// server.
void SignUp(GameFixture& game, const std::string& address) {
    App::Scope scope(game.GetApp());
    BackendManager::SetEmail(address);
    BackendManager::SetPass("secret-pass");
    BackendManager::CreateNewUser();
}

/// Ann on the phone, Bob on the tablet, both signed in with public profiles.
struct Friends : TwoGames {
    // The order matters: the accounts are made and answered first, because a profile is published
    // for the player signed in. The name is set before UpdatePublicinfo so that the profile
    // carries it, and the last Step brings both profiles to the server before a test begins.
    Friends() {
        SignUp(phone, "ann@example.org");
        SignUp(tablet, "bob@example.org");
        Step();
        for (GameFixture* game : {&phone, &tablet}) {
            App::Scope scope(game->GetApp());
            PlayerInfo::PlayerName(game == &phone ? "Ann" : "Bob");
            BackendManager::UpdatePublicinfo();
        }
        Step();
    }
};

TEST(Friends, ARequestAcceptedMakesBothFriendsAndTheRequestGoesLast) {
    Friends games;
    {
        App::Scope scope(games.tablet.GetApp());
        BackendManager::SendFriendRequest(BackendManager::email(), "ann@example.org");
    }
    games.Step();
    bool listed = false;
    {
        App::Scope scope(games.phone.GetApp());
        // The callback runs during a later Step, so the flag it sets is declared outside this
        // scope.
        BackendManager::UpdateRequestList([&] { listed = true; });
    }
    // Twice the usual rounds, as the list needs the sender's published profile besides the request
    // itself.
    games.Step(8);
    bool accepted = false;
    {
        App::Scope scope(games.phone.GetApp());
        ASSERT_TRUE(listed);
        ASSERT_EQ(BackendManager::requestPublishInfos->size(), 1u);
        EXPECT_EQ(BackendManager::requestPublishInfos->front()->PlayerName, "Bob");
        // Takes the key form with the underscore, unlike SendFriendRequest above.
        BackendManager::AcceptFriendRequest("bob@example_org", [&] { accepted = true; });
    }
    games.Step(8);
    EXPECT_TRUE(accepted);
    JsonTree& tree = games.server->GetBackend().Tree();
    // The tree is read directly, so both sides of the friendship are proved on the server and not
    // only in one game's lists.
    EXPECT_EQ(tree.Read({"player", "ann@example_org", "social", "friend"}), Json({{"bob@example_org", 0}}));
    EXPECT_EQ(tree.Read({"player", "bob@example_org", "social", "friend"}), Json({{"ann@example_org", 0}}));
    EXPECT_TRUE(tree.Read({"player", "ann@example_org", "social", "friendRequest"}).is_null());
    {
        App::Scope scope(games.phone.GetApp());
        // The accepted request has left the local list without another UpdateRequestList.
        EXPECT_TRUE(BackendManager::requestPublishInfos->empty());
        BackendManager::UpdateFriendsList();
    }
    games.Step(8);
    {
        App::Scope scope(games.phone.GetApp());
        EXPECT_TRUE(BackendManager::IsMyFriend("bob@example_org"));
    }
    // Bob's inbox, which listens from his sign-in, shows the acceptance.
    games.Step(4);
    EXPECT_TRUE(games.tabletToasts.Has("ann@example_org has accepted your friend request", ""));
    EXPECT_TRUE(tree.Read({"player", "bob@example_org", "message"}).is_null()) << "shown and removed";
}

TEST(Friends, AnInvitationOpensOneDialogAtATimeAndJoinsTheRoom) {
    Friends games;
    // The invitation appears in the modal window of AnnounceManager, so these are spawned on the
    // tablet before anything is sent.
    games.tablet.Spawn("core_data");
    games.tablet.Spawn("announce_manager");
    std::vector<std::string> joined;
    {
        App::Scope scope(games.tablet.GetApp());
        *BackendManager::joinRoom = [&](const std::string& room) { joined.push_back(room); };
    }
    {
        App::Scope scope(games.phone.GetApp());
        BackendManager::SendInviteToPlayer("bob@example.org", "Ann", "Den");
        games.phone.Run(0.1s);  // message ids are the sender's clock
        BackendManager::SendInviteToPlayer("bob@example.org", "Ann", "Keep");
    }
    games.Step(4);
    App::Scope scope(games.tablet.GetApp());
    ModalWindow* window = AnnounceManager::s()->modalWindow.Get();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsOpen());
    EXPECT_EQ(window->titleText, "Ann");
    EXPECT_EQ(window->descriptionText, "please join my room: Den");
    // Many frames pass without an answer, enough for the second invitation to replace the first if
    // it were going to.
    games.Step(120);
    EXPECT_EQ(window->descriptionText, "please join my room: Den") << "the second waits for the first's answer";
    // Calls the handler directly in place of a tap, then closes the window; the handler alone is
    // not relied on to close it.
    window->onConfirm();
    window->Close();
    games.Step(40);
    // What arrived while the dialog waited is read at the next change of the inbox.
    EXPECT_FALSE(window->IsOpen());
    {
        App::Scope phone(games.phone.GetApp());
        // This unrelated message is the change of the inbox that makes the tablet read the
        // invitation still waiting there.
        BackendManager::NotiSlideToPlayer("bob@example.org", "hi", "");
    }
    games.Step(4);
    EXPECT_TRUE(games.tabletToasts.Has("hi", ""));
    games.tablet.Run(2.5s);
    ASSERT_TRUE(window->IsOpen());
    EXPECT_EQ(window->descriptionText, "please join my room: Keep");
    // Declining must not join, which is why "Keep" is missing from the joined rooms below.
    window->onCancel();
    window->Close();
    games.Step(40);
    EXPECT_EQ(joined, std::vector<std::string>{"Den"});
    EXPECT_FALSE(*BackendManager::isReciveMess);
    // Both invitations and the notice are gone from the server, so a declined invitation is
    // removed just as an accepted one is.
    EXPECT_TRUE(games.server->GetBackend().Tree().Read({"player", "bob@example_org", "message"}).is_null());
}

TEST(GlobalChat, PostsReachTheirLanguageOnlyAndABadPostIsSkipped) {
    Friends games;
    // Each entry is the whole board as of one snapshot, not only what was new, so the checks read
    // seen.back(). The entry of the same index in notified belongs to it.
    std::vector<std::map<std::string, BackendManager::PlayerGlobalChatMessage>> seen;
    std::vector<bool> notified;
    // Moves the server's calendar on by five seconds before each post, so no two posts share a
    // time.
    auto post = [&](const char* language, const char* text) {
        *games.serverMillis += 5000;
        App::Scope scope(games.phone.GetApp());
        BackendManager::SendMessageToGlobal(language, text);
    };
    {
        App::Scope scope(games.tablet.GetApp());
        *BackendManager::chatScreen = [&](const auto& table, bool notification) {
            seen.push_back(table);
            notified.push_back(notification);
            return true;
        };
        // The handler is set before listening starts, so the first snapshot is recorded as well.
        BackendManager::ListenGlobalChat("enUS");
    }
    games.Step();
    post("enUS", "hello");
    games.Step();
    // A post that lacks a field, as an older server might hold.
    games.server->GetBackend().Docs().Add({"GlobalChat", "enUS", "players"}, {{"name", "Old"}});
    post("enUS", "still here");
    games.Step();
    // One snapshot on listening and one for each of the two posts; the bad document may bring
    // another, so the count is a lower bound.
    ASSERT_GE(seen.size(), 3u);
    std::vector<std::string> texts;
    for (auto& [id, message] : seen.back()) texts.push_back(message.message);
    EXPECT_EQ(texts, (std::vector<std::string>{"hello", "still here"})) << "the bad post alone is left out";
    EXPECT_EQ(seen.back().begin()->second.name, "Ann");
    EXPECT_FALSE(seen.back().begin()->second.roomName.has_value());
    EXPECT_FALSE(notified.front()) << "the first snapshot is not news";
    EXPECT_TRUE(notified.back());

    {
        App::Scope scope(games.tablet.GetApp());
        // Listening to a second language replaces the first and does not add to it.
        BackendManager::ListenGlobalChat("frFR");
    }
    games.Step();
    post("frFR", "bonjour");
    games.Step();
    // Counted after the French post has arrived, so an English snapshot from here on would raise
    // the number.
    size_t heard = seen.size();
    post("enUS", "nobody hears this");
    games.Step();
    EXPECT_EQ(seen.size(), heard) << "the English board is no longer heard";
    ASSERT_EQ(seen.back().size(), 1u);
    EXPECT_EQ(seen.back().begin()->second.message, "bonjour");
}

TEST(GiftCodes, AnAnswerIsCheckedWholeBeforeAnythingIsGrantedAndACodePaysOnce) {
    TwoGames games([](BackendConfig& config) {
        config.giftCodes = {{"SPRING", {{"tit", "Gift"}, {"des", "Thanks"}, {"800", 100}, {"801", 5}}}};
    });
    App::Scope scope(games.phone.GetApp());
    BackendManager::GiftCode("SPRING");
    games.Step();
    // The member "800" of the answer is paid as gems and "801" as ethernal.
    EXPECT_EQ(SaveData::gem(), 100);
    EXPECT_EQ(SaveData::ethernal(), 5);
    EXPECT_TRUE(games.phoneToasts.Has("Gift", "Thanks"));
    BackendManager::GiftCode("SPRING");
    games.Step();
    EXPECT_EQ(SaveData::gem(), 100) << "paid once";
    EXPECT_TRUE(games.phoneToasts.Has(CorvixLocal::GetStringData("UI", "Error"),
                                      CorvixLocal::GetStringData("UI", "CodeNotExit")));

    // A server whose answer lacks a member grants nothing at all.
    games.server->GetBackend().Define(
        "GetGiftCode", [](auto&, auto&) -> Json { return {{"tit", "Gift"}, {"des", "Thanks"}, {"800", 100}}; });
    // The redefined function gives the same answer to any code. It offers 100 gems but no "801",
    // so a game that granted members as it read them would end at 200.
    BackendManager::GiftCode("ANY");
    games.Step();
    EXPECT_EQ(SaveData::gem(), 100);
    EXPECT_TRUE(games.phoneToasts.Has("Error", "The code is not exit"));
}

TEST(Leaderboard, ScoresPassAResetAndTheRewardIsPaidOnceOnlyWhenCollected) {
    TwoGames games([](BackendConfig& config) { config.leaderboardRewards = {{"1", {{"800", 500}, {"801", 5}}}}; });
    std::string phoneId, tabletId;
    for (GameFixture* game : {&games.phone, &games.tablet}) {
        App::Scope scope(game->GetApp());
        // The ids come from the server, so they are read in a second loop after the Step.
        BackendManager::InitUserID();
    }
    games.Step();
    for (GameFixture* game : {&games.phone, &games.tablet}) {
        App::Scope scope(game->GetApp());
        (game == &games.phone ? phoneId : tabletId) = std::to_string(SaveData::userID());
        BackendManager::WriteNewScore(std::to_string(SaveData::userID()), "P", game == &games.phone ? 900 : 300,
                                      "Hard");
    }
    games.Step();
    {
        App::Scope scope(games.phone.GetApp());
        // 100 is below the 900 already stored, and the server must keep the better score.
        BackendManager::WriteNewScore(phoneId, "P", 100, "Hard");  // a game that forgot its best
    }
    games.Step();
    EXPECT_EQ(games.server->GetBackend().Tree().Read({"leaderboard", "Hard", "players", phoneId})["score"], 900);

    *games.serverMillis += 2 * 86'400'000;  // into the next period
    // The calendar now reads 2024-03-07 07:09 UTC, and the server polls under that date before the
    // phone asks for its place.
    games.Step();
    std::optional<int> rank;
    Json offered;
    App::Scope scope(games.phone.GetApp());
    BackendManager::RequestTopPlayer(phoneId, "Hard", [&](int place, const Json& reward) {
        rank = place;
        offered = reward;
    });
    games.Step();
    // 900 beats the tablet's 300, so the phone is first and is offered the reward configured under
    // "1". Being told of it pays nothing yet.
    EXPECT_EQ(rank, 1);
    EXPECT_EQ(offered, Json({{"800", 500}, {"801", 5}}));
    // Leaving before collecting loses nothing: the place waits on the server.
    games.phone.Restart();
    // The restarted phone needs its dialer and its toast listener set again before it can reach
    // the server.
    games.Wire(games.phone, games.phoneToasts);
    App::Scope again(games.phone.GetApp());
    // Emptied so that the rank from before the restart cannot satisfy the check.
    rank.reset();
    BackendManager::RequestTopPlayer(phoneId, "Hard", [&](int place, const Json&) { rank = place; });
    games.Step();
    EXPECT_EQ(rank, 1);
    int claims = 0;
    // Both claims are sent before any Step, so the second leaves before the first is answered.
    for (int press = 0; press < 2; press++)
        BackendManager::ClaimReward("Hard", [&](const Json& paid) {
            claims++;
            // The gems are added here, by the callback, so a second payment would show as 1000
            // gems as well as two claims.
            PlayerInfo::s().Add(800, paid.value("800", 0));
        });
    games.Step();
    EXPECT_EQ(claims, 1) << "a double press pays once";
    EXPECT_EQ(SaveData::gem(), 500);
}

}  // namespace
}  // namespace md
