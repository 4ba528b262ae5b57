/*
 * Runs the account screen and the prompt for a display name. Typed text goes straight to the
 * backend client, so the login and sign-up buttons read nothing from the fields themselves. One of
 * three sub-panels shows at a time, chosen by Open, and the line naming the account follows the
 * client's user signal. Actions that replace data, here or in the cloud, run only from the confirm
 * callback of a modal window.
 */
#include "game/online/screens/AccountPanel.h"

#include "base/Log.h"
#include "engine/ui/UiText.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/online/backend/BackendManager.h"

namespace md {

void AccountPanel::Describe(Type<AccountPanel>& type) {
    type.Field("panel", &AccountPanel::panel)
        .Field("loginPanel", &AccountPanel::loginPanel)
        .Field("signupPanel", &AccountPanel::signupPanel)
        .Field("uploadPanel", &AccountPanel::uploadPanel)
        .Field("emailFields", &AccountPanel::emailFields)
        .Field("passFields", &AccountPanel::passFields)
        .Field("confirmFields", &AccountPanel::confirmFields)
        .Field("signedInAs", &AccountPanel::signedInAs)
        .Method("SetPanel", &AccountPanel::SetPanel)
        .Method("Login", &AccountPanel::Login)
        .Method("CreateNewAcc", &AccountPanel::CreateNewAcc)
        .Method("Logout", &AccountPanel::Logout)
        .Method("OpenLogin", &AccountPanel::OpenLogin)
        .Method("OpenSignUp", &AccountPanel::OpenSignUp)
        .Method("OpenUpload", &AccountPanel::OpenUpload)
        .Method("BackButton", &AccountPanel::BackButton)
        .Method("UploadData", &AccountPanel::UploadData)
        .Method("DownloadData", &AccountPanel::DownloadData);
}
MD_COMPONENT(AccountPanel);

void AccountPanel::OnFirstFrame() {
    // Emptied first, so that the list holds just the connections made below.
    connections.clear();
    for (auto& field : emailFields)
        if (field) connections.push_back(field->edited.Connect([this](const std::string& t) { SetEmail(t); }));
    // Several fields may feed the same value, since each sub-panel can have its own; the client
    // holds the text edited last.
    for (auto& field : passFields)
        if (field) connections.push_back(field->edited.Connect([this](const std::string& t) { SetPass(t); }));
    for (auto& field : confirmFields)
        if (field) connections.push_back(field->edited.Connect([this](const std::string& t) { SetConfirmPass(t); }));
    // A sign-in or sign-out can finish while the screen is open, so the account line is refreshed
    // on the signal as well as in Open.
    connections.push_back(BackendManager::userChanged->Connect([this] { Refresh(); }));
}

void AccountPanel::SetPanel(bool isOn) {
    if (panel) panel->SetActive(isOn);
    if (!isOn) return;
    // A signed-in player lands on the upload panel, others on the login panel. This is decided
    // anew at each opening, whatever was showing when the screen was closed.
    Open(BackendManager::IsLogin() ? uploadPanel : loginPanel);
    for (auto& field : emailFields)
        if (field) field->SetText(BackendManager::StoredEmail());
}

void AccountPanel::SetEmail(const std::string& email) { BackendManager::SetEmail(email); }
void AccountPanel::SetPass(const std::string& pass) { BackendManager::SetPass(pass); }
void AccountPanel::SetConfirmPass(const std::string& pass) { *BackendManager::confirmPass = pass; }

void AccountPanel::Login() { BackendManager::Login({}, true); }

void AccountPanel::CreateNewAcc() {
    // The two passwords are compared before the backend is asked, so a typing slip creates no
    // account.
    if (*BackendManager::password != *BackendManager::confirmPass) {
        BackendManager::Notice("Create Fail", "Password is not matching");
        return;
    }
    BackendManager::CreateNewUser();
}

void AccountPanel::Open(const Ref<Object>& shown) {
    // Compares the objects pointed to, so the chosen panel is switched on and the other two off in
    // one pass. A sub-panel that is not set is passed over.
    for (const Ref<Object>* sub : {&loginPanel, &signupPanel, &uploadPanel})
        if (*sub) (*sub)->SetActive(sub->Get() == shown.Get());
    Refresh();
}

void AccountPanel::Refresh() {
    if (!signedInAs) return;
    const std::optional<BackendUser>& user = *BackendManager::curUser;
    // With nobody signed in the line is emptied, which clears the name of the previous account.
    signedInAs->text = user ? user->email : "";
}

void AccountPanel::BackButton() {
    // Back from sign-up leads to the login panel; from anywhere else it closes the screen.
    if (signupPanel && signupPanel->IsActive())
        OpenLogin();
    else
        SetPanel(false);
}

void AccountPanel::Logout() {
    AnnounceManager* announce = AnnounceManager::s();
    // Without the announcer the question cannot be asked, so nobody is logged out and nothing is
    // reset. Upload and download keep to the same rule.
    if (!announce) return;
    announce->ModalWindow(
        "", "Do you want to log out of your account?",
        [this] {
            BackendManager::Logout();
            // Deliberate, and asked for first: the progress on this device belonged to the account.
            SaveData::ResetDataAll();
            OpenLogin();
        },
        {}, "Got it", "cancel");
}

void AccountPanel::UploadData() {
    AnnounceManager* announce = AnnounceManager::s();
    if (!announce) return;
    announce->ModalWindow(
        "Warning", "you are about to overwrite data to the cloud",
        [] {
            // The waiting notice is raised before the transfer starts, so a result the transfer
            // reports comes after it.
            BackendManager::Notice("Please Wait", "");
            BackendManager::Upload();
        },
        {}, "Got it", "cancel");
}

void AccountPanel::DownloadData() {
    AnnounceManager* announce = AnnounceManager::s();
    if (!announce) return;
    announce->ModalWindow(
        "Warning", "you are preparing to load and replace old data",
        [] {
            BackendManager::Notice("Please Wait", "");
            BackendManager::Download();
        },
        {}, "Got it", "cancel");
}

void SetNamePanel::Describe(Type<SetNamePanel>& type) {
    type.Field("panel", &SetNamePanel::panel)
        .Method("TrySetPanelOn", &SetNamePanel::TrySetPanelOn)
        .Method("SetText", &SetNamePanel::SetText)
        .Method("Next", &SetNamePanel::Next);
}
MD_COMPONENT(SetNamePanel);

// A flag that was never saved counts as false, so the prompt is still due.
bool SetNamePanel::nameInited() { return DataManager::Store().Read<bool>(keyNameInited).value_or(false); }
void SetNamePanel::nameInited(bool value) { DataManager::Save(keyNameInited, value); }

void SetNamePanel::TrySetPanelOn() {
    std::string name = PlayerInfo::PlayerName();
    Log::Info("player name: {}", name);
    // The text "user" may stand anywhere in the name: "user123" brings up the prompt and "Anna"
    // does not. Once the flag is set, the name no longer matters.
    if (panel) panel->SetActive(name.find("user") != std::string::npos && !nameInited());
}

void SetNamePanel::SetText(const std::string& name) {
    // An empty entry changes neither the name nor the flag, so it does not count as an answer.
    if (name.empty()) return;
    nameInited(true);
    PlayerInfo::PlayerName(name);
}

void SetNamePanel::Next() {
    if (panel) panel->SetActive(false);
    // Going on without typing a name also counts as answered, so the prompt does not return.
    nameInited(true);
}

}  // namespace md
