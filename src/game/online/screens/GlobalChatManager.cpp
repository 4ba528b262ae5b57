/*
 * Shows the global chat and sends the player's posts. The backend client delivers through two
 * hooks that the manager installs when created; each delivery is the full set of posts by id, and
 * the manager adds or removes rows until they match it. Rows added by a notification while the
 * panel is closed raise an unread count, which toggling the panel clears. Sending first goes
 * through a rate limiter and a word list.
 */
#include "game/online/screens/GlobalChatManager.h"

#include <charconv>
#include <chrono>

#include <fmt/format.h>

#include "base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/foundation/store/DataManager.h"
#include "game/online/screens/UserProfilePanel.h"

namespace md {

void PlayerGlobalChat::Describe(Type<PlayerGlobalChat>& type) {
    type.Field("namePlayerUI", &PlayerGlobalChat::namePlayerUI)
        .Field("messageUI", &PlayerGlobalChat::messageUI)
        .Field("dateTime", &PlayerGlobalChat::dateTime)
        .Field("avatarUI", &PlayerGlobalChat::avatarUI)
        .Field("copyRoomNameButton", &PlayerGlobalChat::copyRoomNameButton)
        .Method("OnCopyButtonPress", &PlayerGlobalChat::OnCopyButtonPress);
}
MD_COMPONENT(PlayerGlobalChat);

void PlayerGlobalChat::Setup(const BackendManager::PlayerGlobalChatMessage& m) {
    // The message is stored first, because RefeshUI and UpdateTimeUI read it from the member.
    playerGlobalChatMessage = m;
    RefeshUI();
    roomName = m.roomName.value_or("");
    // The copy button shows only for a post that carries a room name.
    if (copyRoomNameButton) copyRoomNameButton->GetObject().SetActive(!roomName.empty());
}

void PlayerGlobalChat::RefeshUI() {
    if (namePlayerUI) namePlayerUI->text = playerGlobalChatMessage.name;
    // When no sprite is found for the skin, the row keeps the template's avatar.
    if (std::string sprite = AvatarOfSkin(playerGlobalChatMessage.skinPath); avatarUI && !sprite.empty())
        avatarUI->image = sprite;
    if (messageUI) messageUI->text = playerGlobalChatMessage.message;
    UpdateTimeUI();
}

// Reads a time written as month/day/hour/minute and gives its age as text. Null means it cannot be
// read, an empty string that no age should be shown. With now at 15 March 12:00, "3/15/9/30" is
// 9000 seconds old and gives "2h ago".
std::optional<std::string> PlayerGlobalChat::AgeText(const std::string& postTime, int64_t nowMillis) {
    int parts[4];
    const char* at = postTime.data();
    const char* end = at + postTime.size();
    for (int i = 0; i < 4; i++) {
        auto [next, error] = std::from_chars(at, end, parts[i]);
        // The first three numbers must be followed by '/', and the fourth must end the text, so
        // "3/15/9" and "3/15/9/30/1" are both refused.
        if (error != std::errc() || (i < 3 && (next == end || *next != '/')) || (i == 3 && next != end))
            return std::nullopt;
        at = next + 1;
    }
    using namespace std::chrono;
    sys_seconds now{seconds(nowMillis / 1000)};
    year thisYear = year_month_day(floor<days>(now)).year();
    // The text has no year, so the current one is taken. A 29 February is then refused in a year
    // without that day.
    year_month_day date{thisYear, month(static_cast<unsigned>(parts[0])), day(static_cast<unsigned>(parts[1]))};
    if (!date.ok() || parts[2] < 0 || parts[2] > 23 || parts[3] < 0 || parts[3] > 59) return std::nullopt;
    sys_seconds posted = sys_days(date) + hours(parts[2]) + minutes(parts[3]);
    int64_t age = (now - posted).count();
    int64_t wholeDays = age / 86400, wholeHours = age / 3600, wholeMinutes = age / 60;
    // A post a day or more ahead of now gets no age. This happens to one from late December that
    // is read in January, as it is dated to the new year.
    if (wholeDays <= -1) return std::string();
    // Days stop at 7, so a post twenty days old also reads "7d ago".
    if (wholeDays >= 1) return fmt::format("{}d ago", std::min<int64_t>(wholeDays, 7));
    if (wholeHours >= 1) return fmt::format("{}h ago", wholeHours);
    if (wholeMinutes != 0) return fmt::format("{}m ago", wholeMinutes);
    return std::string("now");
}

bool PlayerGlobalChat::UpdateTimeUI() {
    std::optional<std::string> age = AgeText(playerGlobalChatMessage.postTime, GetApp().GetPlatform().CalendarMillis());
    if (!age) Log::Warn("chat: the time \"{}\" of a post cannot be read", playerGlobalChatMessage.postTime);
    if (dateTime) {
        // The label is hidden for an unreadable time as well as for an empty age.
        dateTime->GetObject().SetActive(age && !age->empty());
        dateTime->text = age.value_or("");
    }
    return age.has_value();
}

void PlayerGlobalChat::OnCopyButtonPress() {
    GetApp().GetPlatform().Device().SetClipboard(roomName);
    BackendManager::Notice("Copied", "Room name:" + roomName);
}

void GlobalChatManager::Describe(Type<GlobalChatManager>& type) {
    type.Field("point", &GlobalChatManager::point)
        .Field("pref", &GlobalChatManager::pref)
        .Field("showTextPanel", &GlobalChatManager::showTextPanel)
        .Field("inputField", &GlobalChatManager::inputField)
        .Field("scrollView", &GlobalChatManager::scrollView)
        .Field("countChat", &GlobalChatManager::countChat)
        .Field("badwordTextAsset", &GlobalChatManager::badwordTextAsset)
        .Method("SetPanel", &GlobalChatManager::SetPanel)
        .Method("Send", &GlobalChatManager::Send);
}
MD_COMPONENT(GlobalChatManager);

void GlobalChatManager::OnCreate() {
    // The hooks may be called after this component is gone, so they hold a Ref. The first returns
    // false in that case, which tells the caller that nothing was shown.
    Ref<GlobalChatManager> self(this);
    *BackendManager::chatScreen = [self](const auto& messages, bool notification) {
        GlobalChatManager* screen = self.Get();
        if (!screen) return false;
        screen->Setup(messages, notification);
        return true;
    };
    *BackendManager::clearChatScreen = [self] {
        if (GlobalChatManager* screen = self.Get()) screen->ClearUI();
    };
    UpdateCountChat();
    // Listening starts after both hooks are in place, so the first posts to arrive already have a
    // screen to go to.
    BackendManager::ListenGlobalChat(Corvix::Internal::DataManager::Load("setting.lang", "enUS"));
}

void GlobalChatManager::OnDestroy() {
    *BackendManager::chatScreen = nullptr;
    *BackendManager::clearChatScreen = nullptr;
}

void GlobalChatManager::Setup(const std::map<std::string, BackendManager::PlayerGlobalChatMessage>& messages,
                              bool notification) {
    playerGlobalChatMessages = messages;
    App& app = GetApp();
    // The ids are gathered first, because erasing an entry inside the loop over the map would
    // invalidate the loop's iterator.
    std::vector<std::string> clearList;
    for (auto& [id, row] : playerGlobalChatUIs)
        if (!messages.contains(id)) clearList.push_back(id);
    for (const std::string& id : clearList) {
        if (PlayerGlobalChat* row = playerGlobalChatUIs[id].Get()) app.Destroy(&row->GetObject());
        playerGlobalChatUIs.erase(id);
    }
    for (auto& [id, message] : messages) {
        // A post that already has a row is left alone, so repeated deliveries neither double it
        // nor count it again.
        if (playerGlobalChatUIs.contains(id) || !point || !pref) continue;
        Object* object = app.Instantiate(*pref, point.Get());
        // A failed copy is not recorded, so the next delivery tries that post again.
        if (!object) continue;
        object->SetActive(true);
        auto* row = object->Get<PlayerGlobalChat>();
        if (!row) continue;
        // A post whose time cannot be read shows without its age; the others go on.
        row->Setup(message);
        // Only a new row counts, and only from a notification while the panel is closed: three
        // such posts make the badge read 3.
        if (notification && !isOn) countAdd++;
        playerGlobalChatUIs[id] = Ref<PlayerGlobalChat>(row);
    }
    if (notification) UpdateCountChat();
    // The newest posts are at the bottom, once the new rows have been laid out.
    Ref<ScrollView> view = scrollView;
    app.Delay(0, [view] {
        if (ScrollView* shown = view.Get()) shown->SetNormalisedPosition({0, 1});
    });
}

void GlobalChatManager::ClearUI() {
    for (auto& [id, row] : playerGlobalChatUIs)
        if (PlayerGlobalChat* shown = row.Get()) GetApp().Destroy(&shown->GetObject());
    playerGlobalChatUIs.clear();
}

void GlobalChatManager::SetPanel() {
    isOn = !isOn;
    // Cleared on closing as well as on opening, so the count starts from zero for what arrives
    // afterwards.
    ResetCountChat();
    if (showTextPanel) showTextPanel->SetActive(isOn);
    if (isOn) BackendManager::CheckGlobalChat(Corvix::Internal::DataManager::Load("setting.lang", "enUS"));
}

void GlobalChatManager::Send() {
    // The limiter is asked before the text is looked at, so a try with blank or refused text has
    // asked it too.
    if (!antiDDOS.ActionAllow() || !inputField) return;
    std::string text = inputField->text;
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return;
    // The search runs on a lower-case copy, with only A to Z changed; the text as typed is what
    // gets sent.
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    for (const std::string& list : badwordTextAsset) {
        size_t start = 0;
        // Takes one entry per line. For the list "ab\ncd", of size 5, start goes 0, 3, 6 and the
        // loop ends; the last line needs no line break after it.
        while (start <= list.size()) {
            size_t end = list.find('\n', start);
            if (end == std::string::npos) end = list.size();
            std::string entry = list.substr(start, end - start);
            start = end + 1;
            // Blank lines must be skipped: an empty entry is found in any text, so a single one
            // would block every message.
            if (entry.find_first_not_of(" \t\r") == std::string::npos) continue;
            // An entry matches inside longer words too: "ham" refuses "Hamster".
            if (lower.find(entry) != std::string::npos) {
                Log::Info("contain: {}", entry);
                BackendManager::Notice("Error", "Bad word");
                return;
            }
        }
    }
    BackendManager::SendMessageToGlobal(Corvix::Internal::DataManager::Load("setting.lang", "enUS"), text);
    // The field is cleared only after sending, so a refused text stays there to be edited.
    inputField->SetText("");
}

void GlobalChatManager::UpdateCountChat() {
    if (!countChat) return;
    // The badge is the parent object of the number, so both disappear together at zero.
    if (Object* badge = countChat->GetObject().Parent()) badge->SetActive(countAdd > 0);
    countChat->text = std::to_string(countAdd);
}

void GlobalChatManager::ResetCountChat() {
    countAdd = 0;
    UpdateCountChat();
}

}  // namespace md
