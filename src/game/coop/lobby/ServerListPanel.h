// The co-op lobby: the list of rooms in the chosen region, the settings of a new room (name and
// mode), and the room panel with its players, the room chat, the kick and the start. It drives
// the session's steps and answers the service's lobby and room events.
#pragma once

#include <string>
#include <vector>

#include "engine/online/RealtimeTypes.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Signal.h"
#include "engine/scene/Type.h"
#include "game/foundation/AntiDDOS.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class UiImage;
class UiText;
class TextField;

/// One row of the room list.
class RoomBarUI : public Component {
public:
    static void Describe(Type<RoomBarUI>& type);

    Ref<UiText> text, numPlayer, mode, version;
    RoomInfo room;
    /// The room's "version", empty when absent.
    std::string roomVer;

    void SetUp(const RoomInfo& roomInfo);
    /// Joins after the checks: open, visible, the same version.
    void JoinRoom();
};

/// One player of the room panel.
class PlayerRoomUI : public Component {
public:
    static void Describe(Type<PlayerRoomUI>& type);

    Ref<UiText> namePlayer;
    Ref<UiImage> avatar;  // the portrait of the character and skin it plays
    Ref<Object> kickButtonUI, addFriendButtonUI;
    NetPlayer player;

    void Setup(const NetPlayer& p, bool showKick, bool showAddfriend);
    void KickButton();
    void AddFriendButton();
};

/// The room panel of old; nothing calls it but its own set-up.
class RoomPanel : public Singleton<RoomPanel> {
public:
    static void Describe(Type<RoomPanel>& type);
    void OnCreate() override { SetS(this); }
    void Init() { SetS(this); }
    void ExitButton() {}
    void ReadyButton() {}
    void CmdInitData();
    void RpcInitData();
};

class ServerListPanel : public Singleton<ServerListPanel> {
public:
    static void Describe(Type<ServerListPanel>& type);

    static constexpr const char* RoomNameKey = "roomName";
    static constexpr const char* DefaultRoomName = "New Room";
    static constexpr float InviteGap = 200;  // ms

    Ref<Object> panel;
    Ref<UiText> roomText;
    Ref<Object> roomBarPoint, roomBarPref;
    Ref<Object> roomSettingPanel;
    std::string searchRoomName;
    Ref<TextField> searchInput;
    Ref<TextField> roomNamePlaceHolderUI;
    Ref<UiImage> normal, hard;
    int curMode = 0;
    Ref<UiText> roomNameUI;
    Ref<Object> startRoomButton;
    Ref<Object> playerInRoomPoint, playerInRoomPref;
    Ref<Object> chatBar;
    Ref<TextField> chatBarInput;
    std::string chatBarText;
    bool showChatBox = false;
    Ref<Object> roomPanel;
    Ref<Object> playerFriendPref, friendsPoints;
    /// The line that tells how to play with friends when the server runs on this device only.
    Ref<Object> offlineNote;
    bool sendGlobalInvited = false;

    static std::string roomName();
    static void roomName(const std::string& name);
    /// The signed-in account's e-mail, else the numeric user id; "0": none.
    static std::string multiplayID();
    static bool isHost();
    static void JoinRoom(const std::string& name);

    // Buttons.
    void InitServer();
    void ConnectToServer();
    void LeaveLobby();
    void SetSearchRoomName(const std::string& newName) { searchRoomName = newName; }
    void SearchRoomButton();
    void CreateRoomButton() { RoomSettingPanel(true); }
    void SetRoomName(const std::string& name) { roomName(name); }
    void SetNormalMode() { SetMode(0); }
    void SetHardMode() { SetMode(1); }
    void NextButton();
    void LeaveRoomButton() { LeaveRoom(); }
    void StartGameButton();
    void ShowChatButton();
    void SetChatBarText(const std::string& text) { chatBarText = text; }
    void SubmitChat();
    void SendInviteToGlobal();

    void SetPanel(bool isOn);
    void SetRoomPanel(bool ison);
    void RoomSettingPanel(bool isOn);
    void SetMode(int index);
    void RefeshRoomUI();
    void KickPlayer(const std::string& id);
    /// Leaves the room and closes the room panel; also what a kicked player is sent.
    void LeaveRoom();
    void RefeshRoomList();

    void OnCreate() override;
    void OnDestroy() override;

private:
    void Listen();
    AntiDDOS antiDDOS{InviteGap};
    std::vector<Connection> connections;
};

}  // namespace md
