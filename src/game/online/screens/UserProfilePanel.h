// The profile screen: the signed-in player's avatar, name and currencies, the friend list and
// the incoming requests as rows, a gift-code field, and the cloud save, sign-out and account
// deletion. Without a signed-in account it shows only its sign-in panel. The template
// "profile_screen" holds it; the hub opens it with SetPanel(true).
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Signal.h"
#include "engine/scene/Type.h"
#include "engine/ui/Choosers.h"
#include "game/foundation/AntiDDOS.h"
#include "game/foundation/core/Singleton.h"
#include "game/online/backend/BackendLayout.h"

namespace md {

class UiImage;
class UiText;
class Button;

/// The sprite that stands for a skin path ("Archer;Forest Archer"): the skin's portrait, or
/// empty when the tables do not hold that character and skin.
std::string AvatarOfSkin(const std::string& skinPath);

/// One other player in a list: a friend, a request or someone to invite.
class PlayerInfoBarUI : public Component {
public:
    using BarType = PlayerBarType;
    static void Describe(Type<PlayerInfoBarUI>& type);
    static constexpr double timeToSendInvite = 10.0;

    Ref<UiImage> avatar;
    Ref<UiText> playerNameUI, status;
    Ref<Button> deleteButton, acceptButton, inviteButton;
    BarType barType = BarType::friendBar;
    std::shared_ptr<PlayerPublishInfo> playerPublishInfo;
    bool alowToInvite = true;

    void Setup(std::shared_ptr<PlayerPublishInfo> p, BarType type);
    void Refesh();
    void DeleteButton();
    void Confirm();
    void Invite();

    /// The room the invitations name; the room screen installs it.
    static inline AppLocal<std::function<std::string()>> roomName{};

private:
    Routine InviteCooldown();
};

class UserProfilePanel : public Singleton<UserProfilePanel> {
public:
    static void Describe(Type<UserProfilePanel>& type);

    Ref<Object> mainPanel, loginPanel, userPanel, moreOptionPanel;
    Ref<UiImage> avatar;
    Ref<TextField> playerNameUI, emailField, passField, giftCodeField;
    Ref<UiText> gemUI, ethernalUI;
    Ref<Object> requestTab, friendsTab;
    Ref<UiImage> imgRequest, imgFriend;
    Ref<UiText> requesstText, friendText;
    Ref<Object> friendPoint, requestPoint;
    Ref<Object> playerInfoBarPref;

    void OnFirstFrame() override;

    void SetPanel(bool isOn);
    void InitData();
    void RefeshAvatar();
    void RefeshMoney();
    void InitFriendList() { InitList(PlayerInfoBarUI::BarType::friendBar); }
    void InitRequestList() { InitList(PlayerInfoBarUI::BarType::request); }
    void InitList(PlayerInfoBarUI::BarType barType);
    void Login();
    void SignUp();
    void LoginSuccess();
    void SetPlayerName(const std::string& newName);
    void UpdatePlayerInfo();
    void Logout();
    void LogoutButton();
    void SwitchMoreOptionPanel();
    void SetTab(int index);
    void UploadButton();
    void DownloadButton();
    void DeleteAccount();
    /// Redeems the code typed into the gift-code field.
    void RedeemGiftCode();

private:
    AntiDDOS checkPanel{1000}, antiDDOS{500};
    std::vector<Connection> connections;
};

}  // namespace md
