// The global chat screen: one row per post of the board of the player's language, a badge that
// counts posts that came while the panel was closed, and sending after a 3 s throttle and a
// bad-word check. A post that carries a room name offers a button that copies it. The template
// "chat_screen" holds it; the hub shows it, and SetPanel opens and closes its panel.
#pragma once

#include <map>
#include <vector>

#include "engine/scene/Type.h"
#include "engine/ui/Choosers.h"
#include "engine/ui/ScrollView.h"
#include "game/foundation/AntiDDOS.h"
#include "game/foundation/core/Singleton.h"
#include "game/online/backend/BackendManager.h"

namespace md {

class UiImage;
class UiText;
class Button;

/// One post.
class PlayerGlobalChat : public Component {
public:
    static void Describe(Type<PlayerGlobalChat>& type);

    Ref<UiText> namePlayerUI, messageUI, dateTime;
    Ref<UiImage> avatarUI;
    Ref<Button> copyRoomNameButton;
    std::string roomName;
    BackendManager::PlayerGlobalChatMessage playerGlobalChatMessage;

    void Setup(const BackendManager::PlayerGlobalChatMessage& m);
    void RefeshUI();
    /// The age of the post; false when its time cannot be read (the age is hidden).
    bool UpdateTimeUI();
    void OnCopyButtonPress();
    /// "now", "5m ago", "3h ago", "2d ago", "7d ago"; empty for a post a day or more ahead.
    static std::optional<std::string> AgeText(const std::string& postTime, int64_t nowMillis);
};

class GlobalChatManager : public Singleton<GlobalChatManager> {
public:
    static void Describe(Type<GlobalChatManager>& type);

    Ref<Object> point, pref, showTextPanel;
    Ref<TextField> inputField;
    Ref<ScrollView> scrollView;
    Ref<UiText> countChat;
    /// Bad-word lists, one entry per line.
    std::vector<std::string> badwordTextAsset;

    std::map<std::string, BackendManager::PlayerGlobalChatMessage> playerGlobalChatMessages;
    std::map<std::string, Ref<PlayerGlobalChat>> playerGlobalChatUIs;
    bool isOn = false;
    int countAdd = 0;

    void OnCreate() override;
    void OnDestroy() override;

    void Setup(const std::map<std::string, BackendManager::PlayerGlobalChatMessage>& messages, bool notification);
    void ClearUI();
    void SetPanel();
    void Send();
    void UpdateCountChat();
    void ResetCountChat();

private:
    AntiDDOS antiDDOS{3000};
};

}  // namespace md
