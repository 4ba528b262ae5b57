// The game's backend core: server time and its throttle, the user id, remote configuration and
// the task helpers, against a real server.
#include <gtest/gtest.h>

#include "engine/store/SaveStore.h"
#include "game/online/ServedGame.h"
#include "game/online/backend/BackendManager.h"
#include "game/online/backend/BackendUtility.h"

namespace md {
namespace {

using namespace std::chrono;

// GetTimeServer only sends the request. Until the answer arrives in a later Step, timeServer holds
// MinDate, which stands for a time not yet known.
TEST(BackendTime, TheServersTimeBecomesTimeServerAndRunsTheAction) {
    ServedGame game;
    App::Scope scope(game.GetApp());
    EXPECT_EQ(*BackendManager::timeServer, BackendManager::MinDate());
    int actions = 0;
    BackendManager::GetTimeServer([&] { actions++; });
    game.Step(3);
    EXPECT_EQ(*BackendManager::timeServer, sys_days(2024y / March / 5) + 7h + 9min);
    EXPECT_EQ(actions, 1);
}

// The fields are day, month, year, hour, minute and second, with or without leading zeros. The
// result is an optional, empty for any text that is refused.
TEST(BackendTime, TimeTextsThatAreNotSixSoundFieldsAreRefused) {
    EXPECT_EQ(BackendManager::ConvertToDateTime("05/03/2024/07/09/00"), sys_days(2024y / March / 5) + 7h + 9min);
    // 2024 is a leap year, so 29 February is valid. 23:59:59 is 23 * 3600 + 59 * 60 + 59 = 86399
    // seconds into the day.
    EXPECT_EQ(BackendManager::ConvertToDateTime("29/2/2024/23/59/59"), sys_days(2024y / February / 29) + 86399s);
    // The cases spoil the text in different ways: too few or too many fields, a day that the month
    // lacks, a month, hour or minute out of range, a letter, a sign, a space, the year 0 and a
    // field left blank.
    for (const char* malformed :
         {"", "5/3/2024/7/9", "5/3/2024/7/9/0/1", "31/2/2024/0/0/0", "5/13/2024/0/0/0", "5/3/2024/24/0/0",
          "5/3/2024/7/60/0", "x/3/2024/7/9/0", "5/3/2024/7/9/-1", "5/3/2024/7/9/ 0", "5/3/0/7/9/0", "5//2024/7/9/0"})
        EXPECT_FALSE(BackendManager::ConvertToDateTime(malformed).has_value()) << malformed;
}

TEST(BackendTime, AMalformedOrFailedAnswerIsLoggedAndChangesNothing) {
    ServedGame game;
    App::Scope scope(game.GetApp());
    // Replaces the server's own function, so the request succeeds but carries a date that does not
    // exist. That is a different path from the failed request tried next.
    game.server->GetBackend().Define("GetTime", [](auto&, auto&) -> Json { return "31/2/2024/0/0/0"; });
    bool ran = false;
    BackendManager::GetTimeServer([&] { ran = true; });
    game.Step(3);
    EXPECT_TRUE(game.Logged("server time \"31/2/2024/0/0/0\" is malformed"));

    game.server.reset();  // nothing answers now: the request fails at its time-out
    BackendManager::GetTimeServer([&] { ran = true; });
    game.Run(11s);
    EXPECT_FALSE(ran);
    // Still the starting value: neither the bad text nor the time-out may overwrite the time.
    EXPECT_EQ(*BackendManager::timeServer, BackendManager::MinDate());
}

// The minute has to be measured on a clock that does not follow the calendar, because a player can
// change the calendar at will.
TEST(BackendTime, TheThrottleLetsOneRequestAMinuteEvenWhenTheCalendarGoesBack) {
    ServedGame game;
    App::Scope scope(game.GetApp());
    int actions = 0;
    EXPECT_TRUE(BackendManager::GetTimeServer1m([&] { actions++; }));
    game.Step(3);
    game.Run(30s);
    // Refused calls would add 10 and accepted ones add 1, so an action that should not have run
    // shows at once in the total.
    EXPECT_FALSE(BackendManager::GetTimeServer1m([&] { actions += 10; }));
    game.Platform().SetCalendarMillis(game.Platform().CalendarMillis() - 86'400'000);  // set back a day
    EXPECT_FALSE(BackendManager::GetTimeServer1m([&] { actions += 10; }));
    game.Step(3);
    EXPECT_EQ(actions, 1);
    // With the 30 s from before, 61 s have now passed since the accepted request. The refused
    // calls in between must not have started the minute again.
    game.Run(31s);
    EXPECT_TRUE(BackendManager::GetTimeServer1m([&] { actions++; }));
    game.Step(3);
    EXPECT_EQ(actions, 2);
}

// The saved flag decides whether the id is asked for again. It may be set only together with a
// usable id, or one bad answer would leave the player without an id for good.
TEST(BackendUserId, AWholeNumberIsSavedAndAnythingElseIsLoggedAndAskedAgainNextTime) {
    ServedGame game;
    App::Scope scope(game.GetApp());
    auto& store = game.GetApp().Get<SaveStore>();
    game.server->GetBackend().Define("GetUserID", [](auto&, auto&) -> Json { return "not a number"; });
    BackendManager::InitUserID();
    game.Step(3);
    EXPECT_TRUE(game.Logged("cant init userID"));
    EXPECT_FALSE(store.Load(BackendManager::keyUserIdInited, false));

    // The same call now gets a number. It goes through because the failed attempt left the flag
    // unset.
    game.server->GetBackend().Define("GetUserID", [](auto&, auto&) -> Json { return 12345; });
    BackendManager::InitUserID();
    game.Step(3);
    EXPECT_EQ(store.Load(BackendManager::keyUserId, 0), 12345);
    EXPECT_TRUE(store.Load(BackendManager::keyUserIdInited, false));
    EXPECT_TRUE(game.Logged("inited user id: 12345"));
}

TEST(BackendConfig, DefaultsHoldUntilTheRemoteValuesAreActiveThenSuccessRuns) {
    BackendConfig config = ServedGame::Config();
    config.remoteConfig = {{"checkUpdate", false}, {"linkShop", "https://example.org/shop"}};
    ServedGame game;
    // The server with the changed configuration must be in place before InitRemoteConfig sends its
    // request.
    game.server = std::make_unique<Server>(ServerConfig{}, config);
    App::Scope scope(game.GetApp());
    // Starts as true, the default of checkUpdate. It turns false only if the callback ran and
    // already saw the remote value.
    bool seenAtSuccess = true;
    BackendManager::InitRemoteConfig(
        [&] { seenAtSuccess = BackendManager::GetValueRemoteConfig("checkUpdate").AsBool(); });
    // Read before any Step, so no answer can have arrived yet and the defaults are what the game
    // sees.
    EXPECT_TRUE(BackendManager::GetValueRemoteConfig("checkUpdate").AsBool());
    EXPECT_EQ(BackendManager::GetValueRemoteConfig("verison").AsString(), "1.0.0");
    game.Step(3);
    EXPECT_FALSE(seenAtSuccess) << "success runs after the values are active";
    EXPECT_EQ(BackendManager::GetValueRemoteConfig("linkShop").AsString(), "https://example.org/shop");
    // The server's configuration does not set this key, so its default stays in use after the
    // remote values have become active.
    EXPECT_EQ(BackendManager::GetValueRemoteConfig("maxPlayerRoom").source, ConfigValue::Source::Default);
    EXPECT_EQ(BackendManager::GetValueRemoteConfig("none").AsString(), "");
}

// Tasks finish during a frame, never inside the call that starts them. Callers can therefore rely
// on the lines after OnComplete running before either of its actions.
TEST(BackendUtilityTasks, SuccessIsLoggedOnlyForASuccessAndEveryActionRunsInTheFrame) {
    ServedGame game;
    App::Scope scope(game.GetApp());
    auto& client = game.GetApp().Get<BackendClient>();
    std::vector<std::string> ran;
    BackendUtility::OnComplete(
        client.Call("GetTime"), [&] { ran.push_back("complete"); }, [&] { ran.push_back("error"); });
    BackendUtility::OnComplete(
        client.Call("NoSuchFunction"), [&] { ran.push_back("complete"); }, [&] { ran.push_back("error"); });
    EXPECT_TRUE(ran.empty());
    game.Step(3);
    // One action for each task, and the right one: the known function ends in complete, the
    // unknown one in error.
    EXPECT_EQ(ran, (std::vector<std::string>{"complete", "error"}));

    // The log is emptied so that an earlier line cannot answer for this check.
    game.logged.clear();
    BackendUtility::DebugTask(client.Set(BackendPath("player").Child(""), 1));
    game.Step(3);
    EXPECT_FALSE(game.Logged("success")) << "a refused write is no success";
    // This write goes to the signed-in user's own data, which the server accepts, so here the
    // success line must appear.
    BackendUtility::DebugTask(client.Set(BackendPath("player").Child(client.UserId()).Child("playerData"), 1));
    game.Step(3);
    EXPECT_TRUE(game.Logged("success"));

    game.logged.clear();
    // A call can succeed and still carry a null result. That is logged and passed on as null,
    // while a real result comes back unchanged.
    EXPECT_TRUE(BackendManager::ProcessOutput({true, nullptr, "", ""}).is_null());
    EXPECT_TRUE(game.Logged("error parse is null"));
    EXPECT_EQ(BackendManager::ProcessOutput({true, {{"a", 1}}, "", ""}), Json({{"a", 1}}));
}

}  // namespace
}  // namespace md
