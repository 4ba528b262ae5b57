// The rows of the lobby: a room of the list, a player of the room panel.
#include "base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/combat/run/Characters.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/coop/MultiplayerSession.h"
#include "game/coop/lobby/LobbyText.h"
#include "game/coop/lobby/ServerListPanel.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/startup/AssetLoader.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/items/bag/MyBag.h"
#include "game/online/backend/BackendManager.h"

namespace md {

MD_COMPONENT(RoomBarUI);
MD_COMPONENT(PlayerRoomUI);
MD_COMPONENT(RoomPanel);

namespace {

// A label that is not set in the scene is skipped, so a row may leave out some of its texts.
void SetText(const Ref<UiText>& label, const std::string& text) {
    if (UiText* target = label.Get()) target->text = text;
}

/// The character and skin of a "skinPath" ("Archer;Forest Archer"), as a portrait sprite.
std::string Portrait(const std::string& skinPath) {
    // "Archer;Forest Archer" splits into character "Archer" and skin "Forest Archer". Without a
    // semicolon the whole string is the character and the skin is empty.
    size_t split = skinPath.find(';');
    std::string character = skinPath.substr(0, split),
                skin = split == std::string::npos ? "" : skinPath.substr(split + 1);
    for (const InternalData::Player& player : Characters::players()) {
        // A character without skins is passed over, which keeps the front() below from reading an
        // empty list.
        if (player.id != character || player.skins.empty()) continue;
        for (const PlayerSkin& entry : player.skins)
            if (entry.id == skin) return entry.skin + "_portrait";
        // An unknown or empty skin falls back to the character's first one; an unknown character
        // gives an empty sprite name.
        return player.skins.front().skin + "_portrait";
    }
    return "";
}

}  // namespace

void RoomBarUI::Describe(Type<RoomBarUI>& type) {
    type.Field("text", &RoomBarUI::text)
        .Field("numPlayer", &RoomBarUI::numPlayer)
        .Field("mode", &RoomBarUI::mode)
        .Field("version", &RoomBarUI::version)
        .Method("JoinRoom", &RoomBarUI::JoinRoom);
}

void RoomBarUI::SetUp(const RoomInfo& roomInfo) {
    *GamePlay::isMultiplay = true;
    // The row keeps its own copy because JoinRoom runs later, on a press, when the client's room
    // list may already have changed.
    room = roomInfo;
    auto found = room.properties.find(MultiplayerSession::VersionKey);
    // A room without a version gets an empty string, which JoinRoom then compares with this
    // build's version like any other value.
    roomVer = found == room.properties.end() ? "" : found->second;
    auto hardMode = room.properties.find(MultiplayerSession::HardModeKey);
    SetText(text, room.name);
    SetText(numPlayer,
            std::to_string(room.playerCount) + "/" + std::to_string(room.maxPlayers) + " " + LobbyText::Get("player"));
    SetText(version, LobbyText::Get("version") + " " + roomVer);
    SetText(mode, LobbyText::Get("mode", {{"mode", hardMode == room.properties.end() ? "" : hardMode->second}}));
}

void RoomBarUI::JoinRoom() {
    // The first failing check decides the message: a room that is both closed and hidden is
    // reported as "roomStarted". An empty fault means that the room may be joined.
    std::string fault = !room.open                                    ? "roomStarted"
                        : !room.visible                               ? "roomHidden"
                        : roomVer != GetApp().GetPlatform().Version() ? "versionMismatch"
                                                                      : "";
    if (!fault.empty()) {
        // Without an announcer the message is lost, but the join is still refused by the return
        // below.
        if (AnnounceManager* announce = AnnounceManager::s())
            announce->NotiSlide(LobbyText::Get("error"), LobbyText::Get(fault));
        return;
    }
    ServerListPanel::JoinRoom(room.name);
}

void PlayerRoomUI::Describe(Type<PlayerRoomUI>& type) {
    type.Field("namePlayer", &PlayerRoomUI::namePlayer)
        .Field("avatar", &PlayerRoomUI::avatar)
        .Field("kickButtonUI", &PlayerRoomUI::kickButtonUI)
        .Field("addFriendButtonUI", &PlayerRoomUI::addFriendButtonUI)
        .Method("KickButton", &PlayerRoomUI::KickButton)
        .Method("AddFriendButton", &PlayerRoomUI::AddFriendButton);
}

// RefeshRoomUI decides which buttons a row offers; this method applies that choice and keeps a
// copy of the player, from which the two button handlers later take the user id.
void PlayerRoomUI::Setup(const NetPlayer& p, bool showKick, bool showAddfriend) {
    Log::Info("player id: {} {}", p.userId, p.name);
    player = p;
    if (Object* kick = kickButtonUI.Get()) kick->SetActive(showKick);
    if (Object* add = addFriendButtonUI.Get()) add->SetActive(showAddfriend);
    SetText(namePlayer, p.name);
    if (UiImage* image = avatar.Get()) {
        // A player who has not published a skin path goes through Portrait with an empty string
        // instead of keeping the template's image.
        auto skin = p.properties.find(MultiplayerSession::SkinPathKey);
        image->image = Portrait(skin == p.properties.end() ? "" : skin->second);
    }
}

// The row passes just the user id. KickPlayer checks that the local player is the host and finds
// the actor to remove.
void PlayerRoomUI::KickButton() {
    if (ServerListPanel* lobby = ServerListPanel::s()) lobby->KickPlayer(player.userId);
}

void PlayerRoomUI::AddFriendButton() {
    Log::Info("name user:{}", player.name);
    BackendManager::SendFriendRequest(BackendManager::email(), player.userId);
}

void RoomPanel::Describe(Type<RoomPanel>& type) {
    type.Method("ExitButton", &RoomPanel::ExitButton).Method("ReadyButton", &RoomPanel::ReadyButton);
}

void RoomPanel::CmdInitData() { RpcInitData(); }

void RoomPanel::RpcInitData() {
    if (AssetLoader* loader = AssetLoader::s()) loader->Init();
    // The player info and the default items are set 0.15 seconds after the loader's Init. The
    // callback captures nothing, so it does not depend on this panel still existing, and it looks
    // the bag up when it runs.
    GetApp().Delay(0.15f, [] {
        PlayerInfo::NewPlayerInFo();
        if (MyBag* bag = MyBag::s()) bag->SetDefaultItem();
    });
}

}  // namespace md
