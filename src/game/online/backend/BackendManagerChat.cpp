// The global chat, one board per language, and the redemption of gift codes.
#include <ctime>

#include <fmt/format.h>

#include "base/Log.h"
#include "engine/platform/Platform.h"
#include "game/combat/run/Characters.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/online/backend/BackendManager.h"

namespace md {

namespace {

void Toast(const std::string& title, const std::string& description) { BackendManager::Notice(title, description); }

// Month, day, hour and minute in UTC, with neither year nor zero padding. tm_mon counts from 0,
// hence the + 1: 5 March, 09:07 gives "3/5/9/7". CalendarMillis is cut to whole seconds because
// gmtime_r takes seconds.
std::string PostTime() {
    std::time_t seconds = static_cast<std::time_t>(App::Current().GetPlatform().CalendarMillis() / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{}/{}/{}/{}", utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min);
}

// With no saved character the key is an empty string, so a post still carries its skinPath field.
std::string SkinKey() {
    const InternalData::Player* character = Characters::SaveChar();
    return character ? character->GetFullKeySkin() : "";
}

}  // namespace

void BackendManager::ListenGlobalChat(const std::string& langCode) {
    // One board is listened to at a time, and a subscription id of 0 means none. The old listener
    // has to end first, or two languages would write into the same message map.
    if (*listenDic != 0) Client().Unsubscribe(*listenDic);
    Log::Info("start listen: {}", langCode);
    // The screen is emptied at once, so posts of the previous board don't stand there until the
    // first delivery of the new one.
    if (*clearChatScreen) (*clearChatScreen)();
    *listenDic = Client().Listen(BackendLayout::GlobalChat(langCode), [](const Json& documents) {
        // Each delivery rebuilds the map from nothing, so a post that is gone from the documents
        // also goes from the map. A delivery that is not an object leaves the map empty and does
        // not reach the screen.
        playerGlobalChatMessages->clear();
        if (!documents.is_object()) return;
        for (auto& [id, fields] : documents.items()) {
            // A post that is not whole is left out, and the others are shown.
            auto post = GlobalChatRecord::FromJson(fields);
            if (!post) {
                Log::Warn("chat post {} is not whole; skipped", id);
                continue;
            }
            PlayerGlobalChatMessage message{post->name, post->skinPath, post->postTime, post->message, std::nullopt};
            // The raw document decides whether there is a room: without the field roomName stays
            // nullopt, which tells a plain post from an invitation.
            if (fields.contains("roomName")) message.roomName = post->roomName;
            playerGlobalChatMessages->emplace(id, std::move(message));
        }
        // The screen is given the flag as it stood before this delivery. The flag turns true only
        // once the screen has taken the posts, so with no screen, or one that returns false, the
        // next delivery still counts as the first.
        if (!*chatScreen || !(*chatScreen)(*playerGlobalChatMessages, *initGlobalChatFirst)) {
            Log::Info("Cant find global chat manager");
            return;
        }
        *initGlobalChatFirst = true;
    });
}

void BackendManager::CheckGlobalChat(const std::string& langCode) {
    // Reads the board only to learn whether the server answers; the documents themselves are
    // ignored.
    Client().ListDocuments(BackendLayout::GlobalChat(langCode)).Then([](const BackendResult& result) {
        if (result.Unanswered()) Notice(CorvixLocal::GetStringData("UI", "Error"), Offline());
    });
}

void BackendManager::SendMessageToGlobal(const std::string& langCode, const std::string& message) {
    Json info = {
        {"name", PlayerInfo::PlayerName()}, {"skinPath", SkinKey()}, {"message", message}, {"postTime", PostTime()}};
    Client().Call("SendMessageToGlobal", {{"langCode", langCode}, {"userInfo", info}}).Then([](const BackendResult& r) {
        // A post the server turned down simply does not appear; one that never arrived says why.
        if (r.Unanswered()) Notice(CorvixLocal::GetStringData("UI", "Error"), Offline());
    });
}

void BackendManager::SendInviteToGlobal(const std::string& langCode, const std::string& roomName,
                                        const std::string& server) {
    // The room name is sent twice: inside the coloured text for people to read, and as a field of
    // its own, which ListenGlobalChat copies into the message.
    Json info = {{"name", PlayerInfo::PlayerName()},
                 {"skinPath", SkinKey()},
                 {"message", "Join my room: <color=green>" + roomName + "</color>\nserver: " + server},
                 {"postTime", PostTime()},
                 {"roomName", roomName}};
    Client().Call("SendMessageToGlobal", {{"langCode", langCode}, {"userInfo", info}, {"server", server}});
}

void BackendManager::GiftCode(const std::string& code, Action done) {
    // done runs only after a grant; each refusal or failure ends in a toast instead.
    Client().Call("GetGiftCode", code).Then([done = std::move(done)](const BackendResult& result) {
        auto refused = [] {
            Toast(CorvixLocal::GetStringData("UI", "Error"), CorvixLocal::GetStringData("UI", "CodeNotExit"));
        };
        if (!result.ok) {
            Log::Warn("error {}", result.error);
            // No answer says nothing about the code, so it gets the offline text rather than the
            // refusal.
            if (result.Unanswered()) return Toast(CorvixLocal::GetStringData("UI", "Error"), Offline());
            return refused();
        }
        // The whole answer is checked before anything is granted.
        const Json& answer = result.value;
        // The checks are chained with &&, so after the first failure no later lookup is evaluated.
        // That matters because indexing a const Json by a key it lacks is undefined.
        bool whole = answer.is_object();
        for (const char* text : {"tit", "des"}) whole = whole && answer.contains(text) && answer[text].is_string();
        // Amounts are compared as 64-bit numbers, so the later get<int> cannot cut one short. For
        // example 250 and 0 pass, while 1000001, -1, 2.5 and "250" each turn the whole answer
        // down.
        for (const char* amount : {"800", "801"})
            whole = whole && answer.contains(amount) && answer[amount].is_number_integer() &&
                    answer[amount].get<int64_t>() >= 0 && answer[amount].get<int64_t>() <= 1'000'000;
        if (!whole) {
            Log::Warn("the gift answer is not whole: {}", answer.dump());
            return Toast("Error", "The code is not exit");
        }
        Log::Info("Done");
        Toast(answer["tit"].get<std::string>(), answer["des"].get<std::string>());
        PlayerInfo::s().Add(800, answer["800"].get<int>());
        PlayerInfo::s().Add(801, answer["801"].get<int>());
        if (done) done();
    });
}

}  // namespace md
