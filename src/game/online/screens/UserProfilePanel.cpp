/*
 * Runs the profile panel with its account actions, and the rows that show a player as friend,
 * friend request or invitation. SetPanel picks the login or the user part by the sign-in state
 * and, when signed in, calls InitData, which draws the local data and asks the server for both
 * lists. Their answers reach InitList, which makes a PlayerInfoBarUI per profile. A row redraws
 * itself when its shared profile reports a change, and its delete and accept actions lead back to
 * InitData. Callbacks hold a Ref or look up the panel's singleton, since either may be gone by
 * then.
 */
#include "game/online/screens/UserProfilePanel.h"

#include <fmt/format.h>

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/combat/run/Characters.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/online/backend/BackendManager.h"

namespace md {

// Splits the path at the first ';' into a character id and a skin id, then looks both up. For
// example, "a;b" finds skin "b" of character "a" and returns that entry's skin name plus
// "_portrait". Without a ';' or a match the result is empty, which callers take as "keep the
// present picture".
std::string AvatarOfSkin(const std::string& skinPath) {
    size_t split = skinPath.find(';');
    if (split == std::string::npos) return {};
    std::string character = skinPath.substr(0, split), skin = skinPath.substr(split + 1);
    for (const InternalData::Player& player : Characters::players()) {
        if (player.id != character) continue;
        for (const PlayerSkin& entry : player.skins)
            if (entry.id == skin) return entry.skin + "_portrait";
    }
    return {};
}

void PlayerInfoBarUI::Describe(Type<PlayerInfoBarUI>& type) {
    type.Field("avatar", &PlayerInfoBarUI::avatar)
        .Field("playerNameUI", &PlayerInfoBarUI::playerNameUI)
        .Field("status", &PlayerInfoBarUI::status)
        .Field("deleteButton", &PlayerInfoBarUI::deleteButton)
        .Field("acceptButton", &PlayerInfoBarUI::acceptButton)
        .Field("inviteButton", &PlayerInfoBarUI::inviteButton)
        .Method("DeleteButton", &PlayerInfoBarUI::DeleteButton)
        .Method("Confirm", &PlayerInfoBarUI::Confirm)
        .Method("Invite", &PlayerInfoBarUI::Invite);
}
MD_COMPONENT(PlayerInfoBarUI);

void PlayerInfoBarUI::Setup(std::shared_ptr<PlayerPublishInfo> p, BarType type) {
    // The profile must not be null, as the next steps use it unchecked. It is shared with the list
    // it came from and can outlive this row.
    playerPublishInfo = std::move(p);
    barType = type;
    Ref<PlayerInfoBarUI> self(this);
    // A profile has one changed slot, so the row set up last for it gets the updates. The callback
    // holds a Ref because a change may come after the row is destroyed.
    playerPublishInfo->changed = [self] {
        if (PlayerInfoBarUI* row = self.Get())
            row->Refesh();
        else
            Log::Info("player info bar ui is null");
    };
    // All buttons are hidden first, then those of the type are shown: accept and delete for a
    // request, delete alone for a friend. An invite row shows none here, since Refesh decides by
    // status.
    for (Ref<Button>* button : {&acceptButton, &deleteButton, &inviteButton})
        if (*button) (*button)->GetObject().SetActive(false);
    if (type == BarType::request && acceptButton) acceptButton->GetObject().SetActive(true);
    if ((type == BarType::request || type == BarType::friendBar) && deleteButton)
        deleteButton->GetObject().SetActive(true);
    Refesh();
}

void PlayerInfoBarUI::Refesh() {
    if (!playerPublishInfo) return;
    const PlayerPublishInfo& p = *playerPublishInfo;
    if (playerNameUI) playerNameUI->text = p.PlayerName;
    // A skin that is not found leaves the picture as it is.
    if (std::string sprite = AvatarOfSkin(p.skinPath); avatar && !sprite.empty()) avatar->image = sprite;
    using Status = PlayerPublishInfo::StatusPlayer;
    // Indexed by the numeric value of the status, so the order of these entries must follow the
    // enum. A value above 3 is clamped to the last, grey entry.
    static constexpr std::pair<const char*, glm::vec4> looks[] = {{"Online", {0, 1, 0, 0.6f}},
                                                                  {"Ofline", {1, 0, 0, 0.6f}},
                                                                  {"IsInRoom", {1, 0.92f, 0.016f, 0.6f}},
                                                                  {"_", {0.5f, 0.5f, 0.5f, 0.6f}}};
    auto [name, colour] = looks[std::clamp(static_cast<int>(p.status), 0, 3)];
    if (status) {
        status->text = name;
        status->colour = colour;
    }
    // Checked at each redraw, so the button appears and vanishes as the player's status changes.
    if (barType == BarType::invite && inviteButton) inviteButton->GetObject().SetActive(p.status == Status::Online);
}

void PlayerInfoBarUI::DeleteButton() {
    // An invite row has nothing to delete.
    if (barType == BarType::invite || !playerPublishInfo) return;
    AnnounceManager* announce = AnnounceManager::s();
    // Without the window there is no way to confirm, so nothing is deleted.
    if (!announce) return;
    bool isFriend = barType == BarType::friendBar;
    Ref<PlayerInfoBarUI> self(this);
    // The id is copied into the callback because the row may be gone when the player confirms. The
    // kind of row is fixed at the same time and selects which of the two server calls is made.
    announce->ModalWindow(
        isFriend ? "Delete Friend" : "Delete Friend Request",
        isFriend ? "Do you want to remove this person from your friends list?" : "Click the right button to confirm",
        [self, isFriend, id = playerPublishInfo->playerID] {
            auto refresh = [] {
                if (UserProfilePanel* panel = UserProfilePanel::s()) panel->InitData();
            };
            if (isFriend)
                BackendManager::DeleteFriend(id, refresh);
            else
                BackendManager::DeleteFriendRequest(id, refresh);
            // The row goes at once, without waiting for the server; InitData later rebuilds the
            // lists from what the server holds.
            if (PlayerInfoBarUI* row = self.Get()) App::Current().Destroy(&row->GetObject());
        },
        {}, "Ok", "cancel");
}

void PlayerInfoBarUI::Confirm() {
    if (barType == BarType::request && playerPublishInfo)
        BackendManager::AcceptFriendRequest(playerPublishInfo->playerID, [] {
            if (UserProfilePanel* panel = UserProfilePanel::s()) panel->InitData();
        });
    // Comes last, because the calls above still read this row's profile.
    App::Current().Destroy(&GetObject());
}

void PlayerInfoBarUI::Invite() {
    if (barType != BarType::invite || !alowToInvite || !playerPublishInfo) return;
    // With no room name source installed, the invitation carries an empty room name.
    BackendManager::SendInviteToPlayer(playerPublishInfo->playerID, PlayerInfo::PlayerName(),
                                       *roomName ? (*roomName)() : "");
    // Lowers alowToInvite, which the check above reads, so further presses do nothing until the
    // countdown ends.
    Start(InviteCooldown());
}

// Dims the button and counts down in its label. The image and the label are both found before the
// flag is lowered, so a button lacking either does not get locked.
Routine PlayerInfoBarUI::InviteCooldown() {
    UiImage* image = inviteButton ? inviteButton->GetObject().Get<UiImage>() : nullptr;
    if (!image) {
        Log::Info("img is null");
        co_return;
    }
    UiText* label = nullptr;
    // Takes the first direct child that has a text; deeper levels are not searched.
    for (Object* child : inviteButton->GetObject().Children())
        if (!label) label = child->Get<UiText>();
    if (!label) co_return;
    // The label's own word comes back, in the player's language ("Invite" in English).
    std::string word = label->text.empty() ? std::string("Invite") : label->text;
    image->colour.a = 0.5f;
    alowToInvite = false;
    // Shows whole seconds, with any fraction cut off. A value of 3 shows "3s", "2s" and "1s", one
    // second each, and then the button is restored.
    for (int left = static_cast<int>(timeToSendInvite); left > 0; left--) {
        label->text = fmt::format("{}s", left);
        co_await RealSeconds(1);
    }
    label->text = word;
    image->colour.a = 1;
    alowToInvite = true;
}

void UserProfilePanel::Describe(Type<UserProfilePanel>& type) {
    type.Field("mainPanel", &UserProfilePanel::mainPanel)
        .Field("loginPanel", &UserProfilePanel::loginPanel)
        .Field("userPanel", &UserProfilePanel::userPanel)
        .Field("moreOptionPanel", &UserProfilePanel::moreOptionPanel)
        .Field("avatar", &UserProfilePanel::avatar)
        .Field("playerNameUI", &UserProfilePanel::playerNameUI)
        .Field("emailField", &UserProfilePanel::emailField)
        .Field("passField", &UserProfilePanel::passField)
        .Field("giftCodeField", &UserProfilePanel::giftCodeField)
        .Field("gemUI", &UserProfilePanel::gemUI)
        .Field("ethernalUI", &UserProfilePanel::ethernalUI)
        .Field("requestTab", &UserProfilePanel::requestTab)
        .Field("friendsTab", &UserProfilePanel::friendsTab)
        .Field("imgRequest", &UserProfilePanel::imgRequest)
        .Field("imgFriend", &UserProfilePanel::imgFriend)
        .Field("requesstText", &UserProfilePanel::requesstText)
        .Field("friendText", &UserProfilePanel::friendText)
        .Field("friendPoint", &UserProfilePanel::friendPoint)
        .Field("requestPoint", &UserProfilePanel::requestPoint)
        .Field("playerInfoBarPref", &UserProfilePanel::playerInfoBarPref)
        .Method("SetPanel", &UserProfilePanel::SetPanel)
        .Method("Login", &UserProfilePanel::Login)
        .Method("SignUp", &UserProfilePanel::SignUp)
        .Method("UpdatePlayerInfo", &UserProfilePanel::UpdatePlayerInfo)
        .Method("Logout", &UserProfilePanel::Logout)
        .Method("LogoutButton", &UserProfilePanel::LogoutButton)
        .Method("SwitchMoreOptionPanel", &UserProfilePanel::SwitchMoreOptionPanel)
        .Method("SetTab", &UserProfilePanel::SetTab)
        .Method("UploadButton", &UserProfilePanel::UploadButton)
        .Method("DownloadButton", &UserProfilePanel::DownloadButton)
        .Method("DeleteAccount", &UserProfilePanel::DeleteAccount)
        .Method("RedeemGiftCode", &UserProfilePanel::RedeemGiftCode);
}
MD_COMPONENT(UserProfilePanel);

void UserProfilePanel::OnFirstFrame() {
    // Drops earlier connections, so a repeated call does not leave handlers doubled in the list.
    connections.clear();
    // Email and password go to BackendManager on every edit, which is why Login and SignUp pass
    // neither.
    if (emailField)
        connections.push_back(emailField->edited.Connect([](const std::string& t) { BackendManager::SetEmail(t); }));
    if (passField)
        connections.push_back(passField->edited.Connect([](const std::string& t) { BackendManager::SetPass(t); }));
    // The name is set before it is published. If the throttle in UpdatePlayerInfo refuses, the new
    // name is still set and just the publishing is skipped. This handler captures this, so it must
    // not fire once the panel is gone.
    if (playerNameUI)
        connections.push_back(playerNameUI->submitted.Connect([this](const std::string& t) {
            SetPlayerName(t);
            UpdatePlayerInfo();
        }));
    connections.push_back(SaveData::currencyChanged->Connect([this] { RefeshMoney(); }));
}

void UserProfilePanel::SetPanel(bool isOn) {
    // Only opening is throttled; closing does not consult checkPanel and works at any time.
    if (isOn && !checkPanel.ActionAllow()) return;
    if (mainPanel) mainPanel->SetActive(isOn);
    bool signedIn = BackendManager::IsLogin();
    if (loginPanel) loginPanel->SetActive(!signedIn);
    if (userPanel) userPanel->SetActive(signedIn);
    // The lists are requested just for a signed-in player who opens the panel.
    if (!signedIn || !isOn) return;
    // Plain headings until the answers arrive; InitList then puts the count in front, as in "3
    // Friends".
    if (requesstText) requesstText->text = "Requests";
    if (friendText) friendText->text = "Friends";
    InitData();
}

// The picture, name and money come from local data and show at once, while the two lists follow as
// their answers arrive, in either order.
void UserProfilePanel::InitData() {
    RefeshAvatar();
    RefeshMoney();
    Ref<UserProfilePanel> self(this);
    BackendManager::UpdateFriendsList([self] {
        if (UserProfilePanel* panel = self.Get()) panel->InitFriendList();
    });
    BackendManager::UpdateRequestList([self] {
        if (UserProfilePanel* panel = self.Get()) panel->InitRequestList();
    });
}

void UserProfilePanel::RefeshAvatar() {
    const InternalData::Player* character = Characters::SaveChar();
    if (avatar && character) avatar->image = character->SaveSkin().skin + "_portrait";
    if (playerNameUI) playerNameUI->SetText(PlayerInfo::PlayerName());
}

void UserProfilePanel::RefeshMoney() {
    if (gemUI) gemUI->text = std::to_string(SaveData::gem());
    if (ethernalUI) ethernalUI->text = std::to_string(SaveData::ethernal());
}

void UserProfilePanel::InitList(PlayerInfoBarUI::BarType barType) {
    bool friends = barType == PlayerInfoBarUI::BarType::friendBar;
    // Invite rows are not listed by this panel.
    if (!friends && barType != PlayerInfoBarUI::BarType::request) return;
    Ref<Object>& point = friends ? friendPoint : requestPoint;
    if (!point || !playerInfoBarPref) return;
    App& app = App::Current();
    std::vector<Object*> old(point->Children().begin(), point->Children().end());
    // Works on a copy, so destroying rows cannot disturb the loop. The template may itself sit in
    // this container, and it has to survive because the new rows are copied from it.
    for (Object* row : old)
        if (row->IsActive() && row != playerInfoBarPref.Get()) app.Destroy(row);
    const BackendManager::Profiles& profiles =
        friends ? *BackendManager::friendPublishInfos : *BackendManager::requestPublishInfos;
    // Counts the profiles and not the rows, so a row that could not be made is still counted.
    if (UiText* count = friends ? friendText.Get() : requesstText.Get())
        count->text = fmt::format("{} {}", profiles.size(), friends ? "Friends" : "Requests");
    for (const auto& profile : profiles) {
        Object* row = app.Instantiate(*playerInfoBarPref, point.Get());
        if (!row) continue;
        // Makes the copy visible even if the template is inactive, and lets the next rebuild find
        // it as an old row.
        row->SetActive(true);
        if (auto* bar = row->Get<PlayerInfoBarUI>()) bar->Setup(profile, barType);
    }
}

void UserProfilePanel::Login() {
    Ref<UserProfilePanel> self(this);
    BackendManager::Login(
        [self] {
            if (UserProfilePanel* panel = self.Get()) panel->LoginSuccess();
        },
        true);
}

void UserProfilePanel::SignUp() {
    Ref<UserProfilePanel> self(this);
    BackendManager::CreateNewUser([self] {
        if (UserProfilePanel* panel = self.Get()) panel->LoginSuccess();
    });
}

void UserProfilePanel::LoginSuccess() {
    if (loginPanel) loginPanel->SetActive(false);
    // Reads the sign-in state again, which selects the user part and loads the lists.
    SetPanel(true);
}

void UserProfilePanel::SetPlayerName(const std::string& newName) { PlayerInfo::PlayerName(newName); }

void UserProfilePanel::UpdatePlayerInfo() {
    // A refused call is dropped, not queued, so the changes go out with the next call that is
    // allowed.
    if (antiDDOS.ActionAllow()) BackendManager::UpdatePublicinfo();
}

// Swaps the two parts directly, without SetPanel, so the opening throttle does not apply and
// mainPanel is left as it is.
void UserProfilePanel::Logout() {
    BackendManager::Logout();
    if (userPanel) userPanel->SetActive(false);
    if (loginPanel) loginPanel->SetActive(true);
}

void UserProfilePanel::LogoutButton() {
    // Has to come before SetPanel, which asks for the sign-in state to choose the part it shows.
    BackendManager::Logout();
    SetPanel(true);
}

void UserProfilePanel::SwitchMoreOptionPanel() {
    if (moreOptionPanel) moreOptionPanel->SetActive(!moreOptionPanel->IsActive());
}

// Index 0 is the requests tab and 1 the friends tab. Both are hidden and dimmed first, so any
// other index leaves none selected. The lists are not reloaded.
void UserProfilePanel::SetTab(int index) {
    for (Ref<Object>* tab : {&requestTab, &friendsTab})
        if (*tab) (*tab)->SetActive(false);
    for (Ref<UiImage>* image : {&imgRequest, &imgFriend})
        if (*image) (*image)->colour.a = 0.27f;
    if (index == 1) {
        if (friendsTab) friendsTab->SetActive(true);
        if (imgFriend) imgFriend->colour.a = 1;
    } else if (index == 0) {
        if (requestTab) requestTab->SetActive(true);
        if (imgRequest) imgRequest->colour.a = 1;
    }
}

void UserProfilePanel::UploadButton() {
    if (AnnounceManager* announce = AnnounceManager::s())
        announce->ModalWindow(
            "Warning", "you are about to overwrite data to the cloud",
            [] {
                BackendManager::Notice("Please Wait", "");
                BackendManager::Upload();
            },
            {}, "Got it", "cancel");
}

void UserProfilePanel::DownloadButton() {
    Ref<UserProfilePanel> self(this);
    if (AnnounceManager* announce = AnnounceManager::s())
        announce->ModalWindow(
            "Warning", "you are preparing to load and replace old data",
            [self] {
                BackendManager::Notice("Please Wait", "");
                // The money is redrawn when the download reports back, because the loaded data may
                // hold other amounts.
                BackendManager::Download([self] {
                    if (UserProfilePanel* panel = self.Get()) panel->RefeshMoney();
                });
            },
            {}, "Got it", "cancel");
}

void UserProfilePanel::DeleteAccount() {
    Ref<UserProfilePanel> self(this);
    if (AnnounceManager* announce = AnnounceManager::s())
        announce->ModalWindow(
            "Warning", "Do you want to delete your account ?",
            [self] {
                // The server deletes the player's data together with the account, and only then.
                BackendManager::DeleteAccount([self](bool deleted) {
                    // If the server did not delete the account, the panel stays as it is and the
                    // player remains where they were.
                    if (!deleted) return;
                    Log::Info("account deleted");
                    // Opens the panel again, so that the part shown follows the sign-in state
                    // after the deletion.
                    if (UserProfilePanel* panel = self.Get()) panel->SetPanel(true);
                });
            },
            {}, "YES", "cancel");
}

void UserProfilePanel::RedeemGiftCode() {
    // An empty field sends no request.
    if (!giftCodeField || giftCodeField->text.empty()) return;
    Ref<UserProfilePanel> self(this);
    BackendManager::GiftCode(giftCodeField->text, [self] {
        if (UserProfilePanel* panel = self.Get()) {
            panel->RefeshMoney();
            // Cleared in the callback and not on the press, so the typed code stays in the field
            // until the answer comes. The field is checked again because time has passed since the
            // request.
            if (panel->giftCodeField) panel->giftCodeField->SetText("");
        }
    });
}

}  // namespace md
