// The profile screen between two players: a request row accepted becomes a friend row, a gift
// code typed into its field pays, and without an account only the sign-in shows.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/store/DataManager.h"
#include "game/online/TwoGames.h"
#include "game/online/screens/UserProfilePanel.h"

namespace md {
namespace {

// Drives the phone's profile screen while the tablet plays the other player, both against one
// server. BackendManager, PlayerInfo and SaveData are reached through statics, so an App::Scope
// must name the game before they are used. Requests need steps of the games before their answers
// can be seen, which is why the test steps between acting and checking. The screen belongs to the
// phone's app and is only borrowed here.
struct ProfileScreen {
    TwoGames games{[](BackendConfig& config) {
                       config.giftCodes = {{"SPRING", {{"tit", "Gift"}, {"des", "Thanks"}, {"800", 100}, {"801", 5}}}};
                   },
                   GameOptions().WithWindow()};
    UserProfilePanel* screen = nullptr;

    ProfileScreen() {
        {
            // The interface system is created before the screen's templates are spawned.
            App::Scope scope(games.phone.GetApp());
            games.phone.GetApp().Get<UiSystem>();
        }
        games.phone.Spawn("core_data");
        games.phone.Spawn("announce_manager");
        screen = games.phone.Spawn("profile_screen")->Get<UserProfilePanel>();
        games.Step(1);
    }
    void SignUp(GameFixture& game, const std::string& address, const std::string& name) {
        App::Scope scope(game.GetApp());
        BackendManager::SetEmail(address);
        BackendManager::SetPass("secret-pass");
        BackendManager::CreateNewUser();
        PlayerInfo::PlayerName(name);
        // The step lets the sign-up be answered before the public info, which carries the name, is
        // sent for the new account.
        games.Step();
        BackendManager::UpdatePublicinfo();
        games.Step();
    }
    /// The names shown by the active rows under a list.
    std::vector<std::string> Rows(const Ref<Object>& list) {
        std::vector<std::string> names;
        // Inactive and destroyed children are skipped, as a list can still hold them. Each row
        // left must carry a PlayerInfoBarUI, since the result is used without a check.
        for (Object* row : list->Children())
            if (row->IsActive() && !row->IsDestroyed())
                names.push_back(row->Get<PlayerInfoBarUI>()->playerNameUI->text);
        return names;
    }
    void Shot(const char* name) {
        App::Scope scope(games.phone.GetApp());
        // Drawing happens in each run, so it is exercised even when no folder is set and no
        // picture is written.
        games.phone.GetApp().Draw();
        if (const char* shots = std::getenv("MORROWDEEP_TEST_SHOTS"))
            games.phone.GetApp().Get<Renderer>().CaptureFrame().SavePng(std::filesystem::path(shots) / name);
    }
};

TEST(ProfileScreen, ARequestRowAcceptedBecomesAFriendAndAGiftCodePays) {
    ProfileScreen profile;
    UserProfilePanel& screen = *profile.screen;
    {
        App::Scope scope(profile.games.phone.GetApp());
        screen.SetPanel(true);
        EXPECT_TRUE(screen.loginPanel->IsActive()) << "no account: the sign-in alone";
        EXPECT_FALSE(screen.userPanel->IsActive());
    }
    profile.Shot("profile_signin.png");
    profile.SignUp(profile.games.phone, "ann@example.org", "Ann");
    // Both accounts must exist before the request, which is addressed by email.
    profile.SignUp(profile.games.tablet, "bob@example.org", "Bob");
    {
        // This scope closes before the phone's opens below; the request has to go out as Bob.
        App::Scope scope(profile.games.tablet.GetApp());
        BackendManager::SendFriendRequest(BackendManager::email(), "ann@example.org");
    }
    profile.games.Step();
    App::Scope scope(profile.games.phone.GetApp());
    profile.games.phone.Run(1.1s);  // the screen opens at most once a second
    screen.SetPanel(true);
    screen.SetTab(0);
    profile.games.Step(10);
    EXPECT_EQ(profile.Rows(screen.requestPoint), std::vector<std::string>{"Bob"});
    EXPECT_EQ(screen.requesstText->text, "1 Requests");
    profile.games.Step(200);  // the toasts go
    profile.Shot("profile_requests.png");

    Object* row = nullptr;
    // Takes the last active child; the check above has shown that Bob's is the only one.
    for (Object* child : screen.requestPoint->Children())
        if (child->IsActive()) row = child;
    ASSERT_NE(row, nullptr);
    row->Get<PlayerInfoBarUI>()->Confirm();
    profile.games.Step(12);
    screen.SetTab(1);
    profile.games.Step(2);
    EXPECT_EQ(profile.Rows(screen.friendPoint), std::vector<std::string>{"Bob"});
    EXPECT_EQ(screen.friendText->text, "1 Friends");
    // Accepting moves the row: it must leave the requests as well as join the friends.
    EXPECT_TRUE(profile.Rows(screen.requestPoint).empty());

    screen.giftCodeField->SetText("SPRING");
    // The code is read from the field and answered by the server, so the payment shows only after
    // a step. Ann starts with nothing, so SPRING's 100 and 5 are the full balances.
    screen.RedeemGiftCode();
    profile.games.Step();
    EXPECT_EQ(SaveData::gem(), 100);
    EXPECT_EQ(screen.gemUI->text, "100");
    EXPECT_EQ(screen.ethernalUI->text, "5");
    // The field is emptied once the code has paid.
    EXPECT_EQ(screen.giftCodeField->text, "");
    profile.games.Step(200);
    profile.Shot("profile_friends.png");
}

}  // namespace
}  // namespace md
