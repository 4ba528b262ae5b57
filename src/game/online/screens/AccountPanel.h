// The account screen: sign in, sign up and, once signed in, copy the cloud save up or down or
// sign out. The typed address and passwords go to the backend client as they are typed. The
// template "account_screen" holds it; the title screen opens it with SetPanel(true).
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Signal.h"
#include "engine/scene/Type.h"
#include "engine/ui/Choosers.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class AccountPanel : public Component {
public:
    static void Describe(Type<AccountPanel>& type);

    Ref<Object> panel;
    Ref<Object> loginPanel, signupPanel, uploadPanel;
    std::vector<Ref<TextField>> emailFields, passFields, confirmFields;
    /// The upload panel's line that names the account signed in.
    Ref<UiText> signedInAs;

    void OnFirstFrame() override;

    void SetPanel(bool isOn);
    void SetEmail(const std::string& email);
    void SetPass(const std::string& pass);
    void SetConfirmPass(const std::string& pass);
    void Login();
    void CreateNewAcc();
    void Logout();
    void OpenLogin() { Open(loginPanel); }
    void OpenSignUp() { Open(signupPanel); }
    void OpenUpload() { Open(uploadPanel); }
    void BackButton();
    void UploadData();
    void DownloadData();

private:
    void Open(const Ref<Object>& shown);
    void Refresh();
    std::vector<Connection> connections;
};

/// Asks a player whose name is still the generated "user..." for a display name, once.
class SetNamePanel : public Singleton<SetNamePanel> {
public:
    static void Describe(Type<SetNamePanel>& type);
    static constexpr const char* keyNameInited = "NameInitFirstTime";

    Ref<Object> panel;

    static bool nameInited();
    static void nameInited(bool value);
    void TrySetPanelOn();
    void SetText(const std::string& name);
    void Next();
};

}  // namespace md
