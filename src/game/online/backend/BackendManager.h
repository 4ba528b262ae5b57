// The game's one client of the backend, all static: the server time, this installation's
// numeric user id, remote configuration and the parsing of answers; accounts, the cloud save,
// friends and messages, the leaderboard, the chat and gift codes (one file per side). Every
// operation returns at once and finishes in a continuation in the frame; failures are logged
// and the effect skipped.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <map>
#include <memory>
#include <vector>

#include "engine/online/backend/BackendClient.h"
#include "engine/scene/AppLocal.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Signal.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/online/backend/BackendLayout.h"

namespace md {

class Object;

/// A date and time with no zone attached; the server's are UTC.
using DateTime = std::chrono::sys_seconds;

/// The account signed in: its address as typed at sign-up and its player key.
struct BackendUser {
    std::string email, key;
};

/// A remote-configuration value: its raw data and where it came from.
struct ConfigValue {
    enum class Source { Static, Default, Remote };
    Json data;
    Source source = Source::Static;

    bool AsBool() const;
    std::string AsString() const;
};

class BackendManager {
public:
    using Action = std::function<void()>;

    static constexpr const char* keyNotiSlide = "NotiSlide";
    static constexpr const char* keyModalWindow = "ModalWindow";
    static constexpr const char* keyEmail = "UserData.email";
    /// Where the numeric user id is saved, and whether it has been.
    static constexpr const char* keyUserId = "userID";
    static constexpr const char* keyUserIdInited = "userIDInited";
    static constexpr double TimeRequestInterval = 60;  // seconds between GetTimeServer1m requests

    /// The earliest date: what timeServer holds until the server first answers.
    static DateTime MinDate();
    /// The last server time received (UTC).
    static inline AppLocal<DateTime> timeServer{MinDate()};
    /// When GetTimeServer1m last let a request through, on the clock that never goes back.
    static inline AppLocal<std::optional<double>> lastReqestTime{};

    static BackendClient& Client();

    /// Makes sure the client is there and restores the kept sign-in; the backend here has no
    /// dependencies to check.
    static void Init();
    /// Asks "GetUserID" and saves the answer as this installation's id.
    static void InitUserID();
    /// Asks "GetTime", stores it in timeServer and runs action; on a failure or a malformed
    /// answer logs it and runs nothing.
    static void GetTimeServer(Action action = {});
    /// GetTimeServer at most once a minute; false (asking nothing) within the minute.
    static bool GetTimeServer1m(Action action = {});
    /// "day/month/year/hour/minute/second"; nothing for a malformed or impossible time.
    static std::optional<DateTime> ConvertToDateTime(const std::string& date);

    /// Sets the defaults, then fetches and activates the remote values; success runs after.
    static void InitRemoteConfig(Action success);
    static ConfigValue GetValueRemoteConfig(const std::string& key);
    /// The node of an answer, or null (logging "error parse is null") for a failed answer or a
    /// path that holds nothing.
    static Json ProcessOutput(const BackendResult& snapshot);

    /// A toast that an operation shows the player, also told to whoever listens (tests).
    static void Notice(const std::string& title, const std::string& description);
    static inline AppLocal<Signal<std::string, std::string>> noticeRequested{};
    /// What the player is told when the server cannot be reached.
    static std::string Offline();

    // Accounts (BackendManagerAccounts.cpp).
    /// Where the session token of the signed-in account is kept, readable by its owner only.
    static constexpr const char* SessionFile = "session";
    /// The password last given in this process; never stored, never logged.
    static inline AppLocal<std::string> password{};
    static inline AppLocal<std::string> confirmPass{};
    static inline AppLocal<std::optional<BackendUser>> curUser{};
    /// Signed in or out (also when a restored sign-in has ended).
    static inline AppLocal<Signal<>> userChanged{};
    static bool IsLogin() { return curUser->has_value(); }
    /// The player key: the signed-in account's, else that of the stored address.
    static std::string email();
    static void SetEmail(const std::string& newemail);
    static void SetPass(const std::string& pass) { *password = pass; }
    /// The address as typed, from the save store.
    static std::string StoredEmail();
    /// How other players know this one: the player key, else the numeric user id.
    static std::string multiplayID();
    static std::string NormallizeEmailName(const std::string& input);
    /// An account's player key, which holds the address's '@', rather than an installation's number.
    static bool IsAccountKey(const std::string& id) { return id.find('@') != std::string::npos; }
    static void CreateNewUser(Action done = {});
    static void Login(Action done = {}, bool sendNoti = true);
    static void Logout();
    /// Deletes the account and with it the player's data; `done` hears whether it went.
    /// Refused, it signs in again with the password of this process and tries once more.
    static void DeleteAccount(const std::function<void(bool)>& done = {});
    static void ResetPass(const std::string& address);
    /// Restores the sign-in kept in the session file, if any.
    static void RestoreSignIn();
    /// The session token of the signed-in account, or empty: the co-op client shows it to the
    /// server, which then knows this player by the account's key.
    static std::string Session() { return *sessionToken; }

    // The cloud save (BackendManagerTransfer.cpp).
    static void Upload(Action done = {});
    static void Download(Action done = {});
    static void DownloadFromRealtimeDatabase(Action done = {}) { Download(std::move(done)); }

    // Friends, the public profile and messages (BackendManagerFriends.cpp).
    using Profiles = std::vector<std::shared_ptr<PlayerPublishInfo>>;
    static inline AppLocal<Profiles> friendPublishInfos{};
    static inline AppLocal<Profiles> requestPublishInfos{};
    /// The inbox by kind ("NotiSlide", "ModalWindow"), by message id.
    static inline AppLocal<std::map<std::string, NotiSlideMess>> messageNotiSlide{};
    static inline AppLocal<std::map<std::string, ModalWindowMess>> messageModalWindow{};
    static inline AppLocal<bool> isReciveMess{false};
    /// Joins the co-op room of an accepted invitation; the co-op hub installs it.
    static inline AppLocal<std::function<void(const std::string&)>> joinRoom{};
    /// The names of the character effects in use, each followed by ';'; the effects screen installs it.
    static inline AppLocal<std::function<std::string()>> effectsInUse{};
    static constexpr double InboxToastSeconds = 2;

    static void SendFriendRequest(const std::string& fromID, const std::string& toID);
    static void AcceptFriendRequest(const std::string& id, Action done = {});
    /// `done` is not run: the row that asked removes itself.
    static void DeleteFriendRequest(const std::string& id, const Action& done = {});
    static void AddFriend(const std::string& meID, const std::string& friendID, Action done = {});
    static void DeleteFriend(const std::string& friendID, Action done = {});
    static bool IsMyFriend(const std::string& id);
    static void UpdateFriendsList(Action done = {}) { UpdatePeopleID("friend", std::move(done)); }
    /// Reloads the friends, then makes a row of `pref` under `point` for each (the rows there
    /// before go), and runs `done`.
    static void UpdateFriendsList(Ref<Object> point, Ref<Object> pref, PlayerBarType barType, Action done = {});
    static void UpdateRequestList(Action done = {}) { UpdatePeopleID("friendRequest", std::move(done)); }
    static void UpdatePeopleID(const std::string& type, Action done);
    static void GetPlayerPublishInfo(const std::string& type, std::vector<std::string> ids, Action done);
    static void UpdatePublicinfo();
    static std::string GetUnitID();
    static void NotiSlideToPlayer(const std::string& toPlayerID, const std::string& tit, const std::string& des,
                                  Action c = {}, Action e = {});
    static void SendInviteToPlayer(const std::string& toPlayerID, const std::string& nameHost,
                                   const std::string& nameRoom, Action complete = {}, Action error = {});
    /// Listens to the inbox of the signed-in account; sign-in starts it, sign-out ends it.
    static void SubcribePlayerMessage();
    static void UnsubcribePlayerMessage();
    static void DeleteMess(const std::string& typeMess, const std::string& idMess);
    static void ReciveMess();

    // The leaderboard (BackendManagerLeaderboard.cpp).
    static void WriteNewScore(const std::string& deviceID, const std::string& name, int score, const std::string& mode);
    static void RequestLeaderBoard(const std::string& mode, std::function<void(const Json&)> board);
    static void GetMyBestScore(const std::string& id, const std::string& mode, std::function<void(int64_t)> score);
    static void GetLastTimeResetLB(std::function<void(DateTime)> done);
    /// Looks for this device's place on the last period's top list of the board; `found` hears
    /// the rank and the reward, which stays on the server until ClaimReward.
    static void RequestTopPlayer(const std::string& deviceID, const std::string& mode,
                                 const std::function<void(int rank, const Json& reward)>& found);
    /// Claims the reward of a top-list place: the server pays it once and `paid` hears what.
    static void ClaimReward(const std::string& mode, std::function<void(const Json& paid)> paid, Action failed = {});

    // The global chat and gift codes (BackendManagerChat.cpp).
    struct PlayerGlobalChatMessage {
        std::string name, skinPath, postTime, message;
        std::optional<std::string> roomName;
    };
    static inline AppLocal<std::map<std::string, PlayerGlobalChatMessage>> playerGlobalChatMessages{};
    static inline AppLocal<BackendClient::SubscriptionId> listenDic{0};
    static inline AppLocal<bool> initGlobalChatFirst{false};
    /// A snapshot of the chat arrived: the table and whether it counts as new posts. The chat
    /// screen answers whether it took it.
    static inline AppLocal<std::function<bool(const std::map<std::string, PlayerGlobalChatMessage>&, bool)>>
        chatScreen{};
    static inline AppLocal<Action> clearChatScreen{};
    static void ListenGlobalChat(const std::string& langCode);
    /// Asks for the board once, so that a screen opened while the server is gone says so.
    static void CheckGlobalChat(const std::string& langCode);
    static void SendMessageToGlobal(const std::string& langCode, const std::string& message);
    static void SendInviteToGlobal(const std::string& langCode, const std::string& roomName, const std::string& server);
    static void GiftCode(const std::string& code, Action done = {});

private:
    static void SignedIn(const BackendResult& result);
    static void SignedOut();
    /// Keeps the session for every new link of the backend and for the co-op client.
    static void KeepSession(const std::string& session);
    static inline AppLocal<std::string> sessionToken{};
    static void DeleteOnce(const std::function<void(bool)>& done, bool retry);
    static inline AppLocal<BackendClient::SubscriptionId> inboxSubscription{0};
    static inline AppLocal<std::shared_ptr<Connection>> languageChosen{};
    static Routine ShowInbox();

    static inline AppLocal<Json> configDefaults{Json::object()};
    static inline AppLocal<Json> configRemote{Json::object()};
};

}  // namespace md
