/*
 * Connects the lobby's buttons to the realtime client and the session, and redraws the panels from
 * the client's events. A button mostly just sends a request: connecting leads to the connected
 * event, which joins the lobby, and joining the lobby opens the panel and fills the room list.
 * Entering a room likewise opens the room panel and builds its player rows from the client's
 * current room. Rows are rebuilt whole from client data at each change, so the screen holds no
 * player or room list of its own. Hosting is asked of the client each time, because it can pass to
 * another player.
 */
#include "game/coop/lobby/ServerListPanel.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/online/EmbeddedServer.h"
#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Object.h"
#include "engine/ui/Choosers.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/coop/MultiplayerSession.h"
#include "game/coop/lobby/LobbyText.h"
#include "game/coop/lobby/UpdateServerList.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/foundation/util/ColorUtils.h"
#include "game/online/backend/BackendManager.h"
#include "game/online/screens/UserProfilePanel.h"

namespace md {

MD_COMPONENT(ServerListPanel);

namespace {

Realtime& Client() { return App::Current().Get<Realtime>(); }

void Toast(const std::string& title, const std::string& description) {
    if (AnnounceManager* announce = AnnounceManager::s()) announce->NotiSlide(title, description);
}

void Show(const Ref<Object>& object, bool on) {
    if (Object* target = object.Get()) target->SetActive(on);
}

bool OnMobile() {
    auto platform = App::Current().GetContent().Setting<std::string>("platform", "desktop");
    return platform == "android" || platform == "iphone";
}

/// Destroys the active rows under a container; the inactive template stays.
void ClearRows(const Ref<Object>& point) {
    // The children are copied into a separate list first, so that destroying a row cannot disturb
    // the loop that walks them.
    Object* parent = point.Get();
    if (!parent) return;
    std::vector<Object*> rows(parent->Children().begin(), parent->Children().end());
    for (Object* row : rows)
        if (row->IsActiveSelf()) App::Current().Destroy(row);
}

Object* NewRow(const Ref<Object>& pref, const Ref<Object>& point) {
    if (!pref || !point) return nullptr;
    Object* row = App::Current().Instantiate(*pref, point.Get());
    // The template is kept inactive, so its copy has to be switched on. ClearRows also relies on
    // this, as it takes active children for rows and inactive ones for templates.
    if (row) row->SetActive(true);
    return row;
}

}  // namespace

// KickPlayer calls "LeaveRoom" on another player's machine by name, so the name registered here
// and the one used there must stay the same.
void ServerListPanel::Describe(Type<ServerListPanel>& type) {
    type.Field("panel", &ServerListPanel::panel)
        .Field("roomText", &ServerListPanel::roomText)
        .Field("roomBarPoint", &ServerListPanel::roomBarPoint)
        .Field("roomBarPref", &ServerListPanel::roomBarPref)
        .Field("roomSettingPanel", &ServerListPanel::roomSettingPanel)
        .Field("searchInput", &ServerListPanel::searchInput)
        .Field("roomNamePlaceHolderUI", &ServerListPanel::roomNamePlaceHolderUI)
        .Field("normal", &ServerListPanel::normal)
        .Field("hard", &ServerListPanel::hard)
        .Field("roomNameUI", &ServerListPanel::roomNameUI)
        .Field("startRoomButton", &ServerListPanel::startRoomButton)
        .Field("playerInRoomPoint", &ServerListPanel::playerInRoomPoint)
        .Field("playerInRoomPref", &ServerListPanel::playerInRoomPref)
        .Field("chatBar", &ServerListPanel::chatBar)
        .Field("chatBarInput", &ServerListPanel::chatBarInput)
        .Field("roomPanel", &ServerListPanel::roomPanel)
        .Field("playerFriendPref", &ServerListPanel::playerFriendPref)
        .Field("friendsPoints", &ServerListPanel::friendsPoints)
        .Field("offlineNote", &ServerListPanel::offlineNote)
        .Method("InitServer", &ServerListPanel::InitServer)
        .Method("ConnectToServer", &ServerListPanel::ConnectToServer)
        .Method("LeaveLobby", &ServerListPanel::LeaveLobby)
        .Method("SearchRoomButton", &ServerListPanel::SearchRoomButton)
        .Method("CreateRoomButton", &ServerListPanel::CreateRoomButton)
        .Method("SetNormalMode", &ServerListPanel::SetNormalMode)
        .Method("SetHardMode", &ServerListPanel::SetHardMode)
        .Method("NextButton", &ServerListPanel::NextButton)
        .Method("RoomSettingPanel", &ServerListPanel::RoomSettingPanel)
        .Method("LeaveRoomButton", &ServerListPanel::LeaveRoomButton)
        .Method("StartGameButton", &ServerListPanel::StartGameButton)
        .Method("ShowChatButton", &ServerListPanel::ShowChatButton)
        .Method("SubmitChat", &ServerListPanel::SubmitChat)
        .Method("SendInviteToGlobal", &ServerListPanel::SendInviteToGlobal)
        .Method("LeaveRoom", &ServerListPanel::LeaveRoom);
}

// The name lives in the saved data and not in a field, so the settings panel, the room creation
// and the invitations read the same value. Until one is saved it is "New Room".
std::string ServerListPanel::roomName() { return DataManager::Load(RoomNameKey, std::string(DefaultRoomName)); }
void ServerListPanel::roomName(const std::string& name) { DataManager::Save(RoomNameKey, name); }

std::string ServerListPanel::multiplayID() { return BackendManager::multiplayID(); }

// Being in a room is part of the answer, so code that has passed this check may use the current
// room.
bool ServerListPanel::isHost() { return Client().InRoom() && Client().IsMasterClient(); }

void ServerListPanel::JoinRoom(const std::string& name) { MultiplayerSession::JoinRoom(name); }

void ServerListPanel::OnCreate() {
    // Registers the instance that the player rows look up when their kick button is pressed.
    SetS(this);
    Listen();
    // The invitations that the profile rows send name the room of this screen.
    *PlayerInfoBarUI::roomName = [] { return roomName(); };
    *CoopSeams::setFriendStatus = [](const std::string& userId, int status) {
        for (const auto& profile : *BackendManager::friendPublishInfos) {
            // The first profile with this id takes the new status and tells its listener, if it
            // has one. The result is false when no profile in the list matches.
            if (profile->playerID != userId) continue;
            profile->status = static_cast<PlayerPublishInfo::StatusPlayer>(status);
            if (profile->changed) profile->changed();
            return true;
        }
        return false;
    };
    // Each edit is saved at once, so NextButton needs no text from the field; it reads the stored
    // name.
    if (roomNamePlaceHolderUI)
        connections.push_back(roomNamePlaceHolderUI->edited.Connect([](const std::string& text) { roomName(text); }));
    if (chatBarInput)
        connections.push_back(chatBarInput->edited.Connect([this](const std::string& text) { chatBarText = text; }));
    if (searchInput)
        connections.push_back(searchInput->edited.Connect([this](const std::string& text) { searchRoomName = text; }));
    // Without a server of its own the game plays with those on this device only.
    Show(offlineNote, GetApp().Get<EmbeddedServer>().IsEmbedded());
}

// Ends the client and text field handlers, many of which capture this. The two hooks assigned in
// OnCreate are not connections and remain set; they capture nothing, so they do not refer to this
// panel.
void ServerListPanel::OnDestroy() { connections.clear(); }

// Subscribes to the client's events, which carry the flow on after a button has sent its request.
// The order on the way in is connected, then joinedLobby, then createdRoom or joinedRoom.
void ServerListPanel::Listen() {
    Realtime& r = Client();
    connections.push_back(r.createRoomFailed.Connect([](const std::string&, const std::string& message) {
        Log::Info("create room failed: {}", message);
        Toast(LobbyText::Get("createRoomFail"), message);
    }));
    connections.push_back(r.joinRoomFailed.Connect(
        [](const std::string&, const std::string& message) { Toast(LobbyText::Get("joinRoomFail"), message); }));
    connections.push_back(r.createdRoom.Connect([this] {
        // The settings panel has done its work once the room exists, so it gives way to the room
        // panel.
        RoomSettingPanel(false);
        SetRoomPanel(true);
        RefeshRoomUI();
    }));
    connections.push_back(r.joinedLobby.Connect([this] {
        Toast(LobbyText::Get("connected"), "");
        Log::Info("joined lobby");
        SetPanel(true);
        std::string region = Client().Region();
        Log::Info("region {}", region);
        if (roomText) roomText->text = LobbyText::Get("rooms", {{"region", ColorUtils::SetColor(region, "yellow")}});
        RefeshRoomList();
    }));
    connections.push_back(r.leftLobby.Connect([this] { SetPanel(false); }));
    // A lost connection can come from the lobby or from a room, so both panels are closed and the
    // game returns to single play.
    connections.push_back(r.disconnected.Connect([this](DisconnectCause) {
        SetPanel(false);
        SetRoomPanel(false);
        *GamePlay::isMultiplay = false;
    }));
    connections.push_back(r.roomListUpdated.Connect([this] { RefeshRoomList(); }));
    connections.push_back(r.joinedRoom.Connect([this] {
        SetRoomPanel(true);
        RefeshRoomUI();
    }));
    connections.push_back(r.leftRoom.Connect([this] {
        SetRoomPanel(false);
        // Back in the lobby, so that the list stays whole.
        if (panel && Client().IsConnected() && !Client().InLobby()) Client().JoinLobby();
    }));
    connections.push_back(r.playerEntered.Connect([this](const NetPlayer&) { RefeshRoomUI(); }));
    connections.push_back(r.playerLeft.Connect([this](const NetPlayer&) { RefeshRoomUI(); }));
    // Both the start button and the kick buttons depend on who is host, so a new host needs the
    // rows rebuilt as well. SetRoomPanel is not used here, since it would also reset the global
    // invitation flag.
    connections.push_back(r.masterChanged.Connect([this](int32_t) {
        Show(startRoomButton, isHost());
        RefeshRoomUI();
    }));
    connections.push_back(r.connected.Connect([] {
        Log::Info("Connected to master");
        // Being connected is not enough to show rooms; the panel and its list wait for the
        // joinedLobby event that follows from this call.
        Client().JoinLobby();
    }));
}

// The lobby.

void ServerListPanel::InitServer() {
    Toast(LobbyText::Get("connecting"), "");
    // "0" means that there is no id to play under, so the attempt ends before anything is asked of
    // the client.
    if (multiplayID() == "0") {
        Toast(LobbyText::Get("connectFail"), "");
        return;
    }
    // With a connection already open the connected event will not come again, so the lobby is
    // joined directly. Otherwise the handler in Listen joins it once connected.
    if (Client().IsConnected())
        Client().JoinLobby();
    else
        MultiplayerSession::Connect();
    MultiplayerSession::InitAuth();
}

void ServerListPanel::ConnectToServer() {
    // An empty region means that none has been chosen; the player is asked to pick one and no
    // connection is tried.
    std::string region = UpdateServerList::selectRegion();
    if (region.empty()) {
        Toast(LobbyText::Get("selectServer"), "");
        return;
    }
    MultiplayerSession::ConnectToServer(region);
}

void ServerListPanel::LeaveLobby() {
    SetRoomPanel(false);
    // The room is left while the connection is still there, before Disconnect ends it.
    if (Client().InRoom()) Client().LeaveRoom();
    *GamePlay::isMultiplay = false;
    Client().Disconnect();
}

void ServerListPanel::SearchRoomButton() {
    // An empty search does nothing; otherwise the typed text is used as the exact room name to
    // join, and a failure is shown by the joinRoomFailed handler.
    if (!searchRoomName.empty()) JoinRoom(searchRoomName);
}

void ServerListPanel::SetPanel(bool isOn) {
    Show(panel, isOn);
    // Hiding the panel leaves the friend rows in place; they are renewed when it is next shown.
    if (!isOn) return;
    // Only an account has friends; the rows are asked for again each time the lobby shows.
    if (!BackendManager::IsLogin()) return ClearRows(friendsPoints);
    BackendManager::UpdateFriendsList(friendsPoints, playerFriendPref, PlayerBarType::invite, [] {
        // An invite row offers its button once the service reports that friend online.
        MultiplayerSession::RetriveAllMyFriendInfo();
    });
}

void ServerListPanel::RefeshRoomList() {
    const std::vector<RoomInfo>& rooms = Client().RoomList();
    Log::Info("room update: {}", rooms.size());
    // Old rows go first, or each update would add the whole list again below the previous one.
    // Without a template or container no rows are made.
    ClearRows(roomBarPoint);
    for (const RoomInfo& room : rooms)
        if (Object* row = NewRow(roomBarPref, roomBarPoint))
            if (RoomBarUI* bar = row->Get<RoomBarUI>()) bar->SetUp(room);
}

// Creating a room.

void ServerListPanel::RoomSettingPanel(bool isOn) {
    Show(roomSettingPanel, isOn);
    // Opening fills the field with the stored name, so the player sees what NextButton will use if
    // nothing is typed.
    if (isOn && roomNamePlaceHolderUI) roomNamePlaceHolderUI->SetText(roomName());
}

void ServerListPanel::SetMode(int index) {
    // Hard mode, index 1, needs normal mode completed. The check comes before any change, so a
    // refusal keeps the former mode and its highlight.
    if (index == 1 && !PlayerInfo::CompleteNormal()) {
        Toast("", CorvixLocal::GetStringData("UI", "NotUnlockMode"));
        return;
    }
    curMode = index;
    // Both images are dimmed to half before the chosen one is made opaque, so the earlier choice
    // does not stay lit. Choosing hard leaves normal at 0.5 and hard at 1.
    for (UiImage* image : {normal.Get(), hard.Get()})
        if (image) image->colour.a = 0.5f;
    if (UiImage* chosen = index == 1 ? hard.Get() : normal.Get()) chosen->colour.a = 1;
}

// Uses the stored name and the mode last accepted by SetMode. The panels change later, when
// createdRoom arrives, so a failed creation leaves the settings open.
void ServerListPanel::NextButton() { Client().CreateRoom(roomName(), MultiplayerSession::MakeRoomOptions(curMode)); }

// The room.

void ServerListPanel::SetRoomPanel(bool ison) {
    Show(roomPanel, ison);
    if (const JoinedRoom* room = Client().CurrentRoom(); room && roomNameUI) roomNameUI->text = room->info.name;
    // Opening or closing the panel allows one new global invitation, so a player who moves to
    // another room can invite again.
    sendGlobalInvited = false;
    Show(startRoomButton, isHost());
}

void ServerListPanel::RefeshRoomUI() {
    const JoinedRoom* room = Client().CurrentRoom();
    // Player and host events may arrive when there is no current room; the rows are then left
    // alone.
    if (!room) return;
    ClearRows(playerInRoomPoint);
    bool host = isHost();
    for (const NetPlayer& player : room->players) {
        Object* row = NewRow(playerInRoomPref, playerInRoomPoint);
        PlayerRoomUI* ui = row ? row->Get<PlayerRoomUI>() : nullptr;
        if (!ui) continue;
        // The local player is recognised by actor number, the room's own numbering, and not by
        // user id.
        bool self = player.actor == Client().LocalActor();
        // A request goes from one account to another: a player without one is known by a
        // number and cannot be asked.
        bool canAsk = BackendManager::IsLogin() && BackendManager::IsAccountKey(player.userId);
        // For a host with an account, a guest who has an account and is not yet a friend gets both
        // buttons. The host's own row gets neither, and a guest sees no kick button on any row.
        ui->Setup(player, !self && host, !self && canAsk && !BackendManager::IsMyFriend(player.userId));
    }
}

void ServerListPanel::KickPlayer(const std::string& id) {
    // This check also guarantees that there is a current room, which the loop below uses without
    // testing it.
    if (!isHost()) return;
    const JoinedRoom* room = Client().CurrentRoom();
    for (const NetPlayer& player : room->players) {
        // The local player is skipped even when the id matches, so a host cannot kick themselves.
        if (player.userId != id || player.actor == Client().LocalActor()) continue;
        // The notice goes out before the call that makes the player leave.
        MultiplayerSession::SendNotification(LobbyText::Get("roomMessage"),
                                             LobbyText::Get("kicked", {{"name", player.name}}));
        if (NetworkView* view = GetObject().Get<NetworkView>())
            Client().CallPlayer<ServerListPanel>(*view, player.actor, "LeaveRoom");
        // Stops at the first match, so one press removes at most one player even if two share a
        // user id.
        return;
    }
}

void ServerListPanel::LeaveRoom() {
    Realtime& r = Client();
    // A kick comes only from the host; a guest cannot send another guest away.
    if (r.CallSender() != 0 && r.InRoom() && r.CallSender() != r.CurrentRoom()->master) {
        Log::Warn("LeaveRoom from actor {}, who is not the host: dropped", r.CallSender());
        return;
    }
    r.LeaveRoom();
    // The panel is closed at once and again by the leftRoom handler; closing it twice does no
    // harm.
    SetRoomPanel(false);
}

void ServerListPanel::StartGameButton() {
    if (!isHost()) return;
    // On phones a room needs at least two players to start. On other platforms the host may start
    // alone.
    if (OnMobile() && MultiplayerSession::countPlayerRoom() < 2) {
        Toast(LobbyText::Get("cantStart"), LobbyText::Get("needTwo"));
        return;
    }
    // The room's settings are changed before the level load is asked for, so the request goes out
    // while the host is still in the lobby scene.
    Client().SetRoomProperties({}, false, false);
    *GamePlay::isMultiplay = true;
    MultiplayerSession::Loadlevel(MultiplayerSession::HubScene);
}

void ServerListPanel::ShowChatButton() {
    showChatBox = !showChatBox;
    Show(chatBar, showChatBox);
}

void ServerListPanel::SubmitChat() {
    // Submitting closes the chat bar even when nothing was typed; an empty text is just not sent.
    showChatBox = false;
    Show(chatBar, false);
    if (!chatBarText.empty()) MultiplayerSession::SendNotification(PlayerInfo::PlayerName(), chatBarText);
    // The text is held twice, in this string and in the field, so both are emptied. Otherwise the
    // next submit could send the old message or the field would still show it.
    chatBarText.clear();
    if (chatBarInput) chatBarInput->SetText("");
}

void ServerListPanel::SendInviteToGlobal() {
    // Presses that the rate limiter refuses are dropped without a message. InviteGap sets its
    // interval to 200 ms.
    if (!antiDDOS.ActionAllow()) return;
    // One invitation is sent for each opening of the room panel. Later presses skip the sending
    // and show the same confirmation.
    if (!sendGlobalInvited) {
        sendGlobalInvited = true;
        Log::Info("sent invite to global");
        BackendManager::SendInviteToGlobal(DataManager::Load("setting.lang", std::string("enUS")), roomName(),
                                           UpdateServerList::selectRegion());
    }
    Toast(LobbyText::Get("inviteSent"), "");
}

}  // namespace md
