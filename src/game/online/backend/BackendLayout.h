// Where the game keeps its things on the backend: the keys, the paths of the JSON tree and of
// the document store, and the records stored there. Records read from the backend come from
// elsewhere, so reading one checks each member's type and a record that fails reads as none.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/online/backend/BackendPath.h"

namespace md {

/// What a row of another player offers: a friend's removal, a request's answer, an invitation.
enum class PlayerBarType : int { friendBar = 0, request = 1, invite = 2 };

/// The public profile that other players see; in the friend lists also whose it is, whether
/// that player is online, and what to call when it changes (the row that shows it).
struct PlayerPublishInfo {
    enum class StatusPlayer : int { Online = 0, Ofline = 1, IsInRoom = 2, _ = 3 };

    std::string PlayerName, skinPath, effPath, avatarPath;
    std::string playerID;
    StatusPlayer status = StatusPlayer::_;  // until the co-op session reports it
    std::function<void()> changed;

    Json ToJson() const;
    static std::optional<PlayerPublishInfo> FromJson(const Json& node);
};

/// A toast message in a player's inbox.
struct NotiSlideRecord {
    std::string tit, des;
    Json ToJson() const;
    static std::optional<NotiSlideRecord> FromJson(const Json& node);
};

/// A dialog message in a player's inbox; "invite" is the one kind.
struct ModalWindowRecord {
    std::string type, nameHost, nameRoom;
    Json ToJson() const;
    static std::optional<ModalWindowRecord> FromJson(const Json& node);
};

/// One leaderboard entry. The score may arrive as a number or as a text of digits.
struct ScoreRecord {
    std::string name;
    int64_t score = 0;
    std::string skinKey;
    Json ToJson() const;
    static std::optional<ScoreRecord> FromJson(const Json& node);
};

/// One message of the global chat; roomName only for room invitations.
struct GlobalChatRecord {
    std::string name, skinPath, postTime, message, roomName;
    Json ToJson() const;
    static std::optional<GlobalChatRecord> FromJson(const Json& node);
};

class BackendLayout {
public:
    /// The account's address in lower case with every '.' as '_'.
    static std::string PlayerKey(const std::string& email);
    /// How other players know this one: the player key, or else the numeric user id.
    static std::string RealtimeUserId(const std::string& playerKey, int userId);
    /// The leaderboard's key of this device: the numeric user id once known, else the device's.
    static std::string DeviceKey(bool userIdInited, int userId, const std::string& deviceId);
    /// "1_" for rank 1.
    static std::string RankKey(int rank) { return std::to_string(rank) + "_"; }

    static BackendPath Player(const std::string& playerKey) { return BackendPath("player").Child(playerKey); }
    static BackendPath PlayerData(const std::string& key) { return Player(key).Child("playerData"); }
    static BackendPath FriendRequests(const std::string& key) { return Social(key).Child("friendRequest"); }
    static BackendPath Friends(const std::string& key) { return Social(key).Child("friend"); }
    static BackendPath PublishInfo(const std::string& key) { return Social(key).Child("publishInfo"); }
    /// kind: "NotiSlide" or "ModalWindow".
    static BackendPath Messages(const std::string& key, const std::string& kind) {
        return Player(key).Child("message").Child(kind);
    }

    static BackendPath LastUpdate() { return BackendPath("leaderboard").Child("lastUpdate"); }
    static BackendPath Scores(const std::string& mode) { return Board(mode).Child("players"); }
    static BackendPath TopPlayers(const std::string& mode) { return Board(mode).Child("topPlayer48H"); }
    static BackendPath Rewards(const std::string& mode) { return Board(mode).Child("reward"); }

    /// The collection of one language's chat messages.
    static BackendPath GlobalChat(const std::string& langCode) {
        return BackendPath("GlobalChat").Child(langCode).Child("players");
    }

private:
    static BackendPath Social(const std::string& key) { return Player(key).Child("social"); }
    static BackendPath Board(const std::string& mode) { return BackendPath("leaderboard").Child(mode); }
};

}  // namespace md
