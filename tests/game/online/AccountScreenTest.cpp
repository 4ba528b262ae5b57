// The account screen, used as a player would: its panels follow the sign-in, sign-up checks the
// two passwords, and the cloud save goes up and down after a confirmation.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/foundation/store/DataManager.h"
#include "game/online/TwoGames.h"
#include "game/online/screens/AccountPanel.h"

namespace md {
namespace {

// Sets up one phone with the account screen and lets a test fill its fields, answer its dialogs
// and take pictures. The test calls the panel's methods directly, then steps the games so that
// requests and their answers can pass, and reads the result from the panels, the toasts, the local
// save and the server's tree.
struct AccountScreen {
    TwoGames games{nullptr, GameOptions().WithWindow()};
    AccountPanel* screen = nullptr;

    // announce_manager is spawned because Confirm reaches the dialog through it.
    AccountScreen() {
        {
            App::Scope scope(games.phone.GetApp());
            games.phone.GetApp().Get<UiSystem>();
        }
        games.phone.Spawn("core_data");
        games.phone.Spawn("announce_manager");
        Object* root = games.phone.Spawn("account_screen");
        screen = root->Get<AccountPanel>();
        games.Step(1);
    }
    // Setting the text is followed by emitting edited by hand, with the text the field holds after
    // SetText, so listeners hear of the change as they would from typing.
    void Type(const Ref<TextField>& field, const std::string& text) {
        field->SetText(text);
        field->edited.Emit(field->text);
    }
    void Shot(const char* name) {
        App::Scope scope(games.phone.GetApp());
        // The frame is drawn even when no folder is set; the variable decides just whether a
        // picture is saved.
        games.phone.GetApp().Draw();
        if (const char* shots = std::getenv("MORROWDEEP_TEST_SHOTS"))
            games.phone.GetApp().Get<Renderer>().CaptureFrame().SavePng(std::filesystem::path(shots) / name);
    }
    void Confirm() {
        App::Scope scope(games.phone.GetApp());
        ModalWindow* window = AnnounceManager::s()->modalWindow.Get();
        // A failed ASSERT leaves this helper but not the test that called it, which goes on to its
        // next line.
        ASSERT_TRUE(window->IsOpen());
        window->onConfirm();
        window->Close();
    }
};

TEST(AccountScreen, SignUpThroughTheFormsThenUploadAndSignOut) {
    AccountScreen account;
    AccountPanel& screen = *account.screen;
    App::Scope scope(account.games.phone.GetApp());
    screen.SetPanel(true);
    EXPECT_TRUE(screen.loginPanel->IsActive());
    EXPECT_FALSE(screen.uploadPanel->IsActive());
    account.Type(screen.emailFields[0], "ann@example.org");
    account.Type(screen.passFields[0], "secret-pass");
    account.games.Step(1);
    account.Shot("account_signin.png");

    screen.OpenSignUp();
    account.Type(screen.emailFields[1], "ann@example.org");
    account.Type(screen.passFields[1], "secret-pass");
    // The confirmation fields have their own numbering: the first one pairs with the second
    // password field, that of the sign-up form.
    account.Type(screen.confirmFields[0], "secret-pasz");
    screen.CreateNewAcc();
    account.games.Step();
    EXPECT_TRUE(account.games.phoneToasts.Has("Create Fail", "Password is not matching"));
    EXPECT_FALSE(BackendManager::IsLogin()) << "nothing was sent";
    account.Type(screen.confirmFields[0], "secret-pass");
    account.games.Step(1);
    account.Shot("account_signup.png");
    screen.CreateNewAcc();
    account.games.Step();
    ASSERT_TRUE(BackendManager::IsLogin());

    screen.BackButton();
    EXPECT_TRUE(screen.loginPanel->IsActive()) << "back from sign-up is the sign-in panel";
    // Going back showed the sign-in form although the account is signed in. Closing and reopening
    // makes the screen choose its panel afresh from the sign-in state.
    screen.SetPanel(false);
    screen.SetPanel(true);
    EXPECT_TRUE(screen.uploadPanel->IsActive()) << "signed in, the screen opens on the cloud save";
    EXPECT_EQ(screen.signedInAs->text, "ann@example.org");
    account.games.Step(200);  // the toasts go
    account.Shot("account_cloud.png");

    SaveData::gem(40);
    screen.UploadData();
    // UploadData opens a dialog, and Confirm fails if it is not open.
    account.Confirm();
    account.games.Step();
    EXPECT_TRUE(account.games.phoneToasts.Has("Please Wait", ""));
    EXPECT_TRUE(account.games.phoneToasts.Has("Finish Uploading", ""));
    EXPECT_EQ(account.games.server->GetBackend().Tree().Read(
                  {"player", "ann@example_org", "playerData", "keyInt", "playerdata_gem"}),
              40);

    screen.Logout();
    account.Confirm();
    account.games.Step();
    EXPECT_FALSE(BackendManager::IsLogin());
    // The save held 40 gems before the sign-out, so 0 shows a real reset.
    EXPECT_EQ(SaveData::gem(), 0) << "signing out resets the progress on this device, as the dialog said";
    EXPECT_TRUE(screen.loginPanel->IsActive());
}

}  // namespace
}  // namespace md
