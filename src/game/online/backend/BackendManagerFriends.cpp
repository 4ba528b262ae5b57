// Friends, the public profile and the inbox of toast and invitation messages.
#include <chrono>

#include "base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/core/Process.h"
#include "game/online/backend/BackendManager.h"
#include "game/online/backend/BackendUtility.h"
#include "game/online/screens/UserProfilePanel.h"

namespace md {

namespace {

void Toast(const std::string& title, const std::string& description) { BackendManager::Notice(title, description); }

// Returns a pointer to the shared list itself, so callers change it in place. Any other type gives
// nullptr, which GetPlayerPublishInfo uses to turn the call away.
BackendManager::Profiles* ListOf(const std::string& type) {
    if (type == "friend") return &*BackendManager::friendPublishInfos;
    if (type == "friendRequest") return &*BackendManager::requestPublishInfos;
    return nullptr;
}

// Erases every entry with this id. The list gives up only its own share of the profile, so other
// holders keep theirs.
void Drop(BackendManager::Profiles& list, const std::string& id) {
    std::erase_if(list, [&](const auto& profile) { return profile->playerID == id; });
}

// A missing key and a value that is not a string both read as empty text, so a damaged profile
// still loads with the fields it has.
std::string TextOf(const Json& node, const char* key) {
    auto found = node.find(key);
    return found != node.end() && found->is_string() ? found->get<std::string>() : "";
}

}  // namespace

// The request is stored under the recipient, keyed by the sender's id. UpdatePeopleID later reads
// only the keys, so the "0" carries no information.
void BackendManager::SendFriendRequest(const std::string& fromID, const std::string& toID) {
    Log::Info("Send Friend Request toID: {}", toID);
    std::string recipient = BackendUtility::ReplaceDot(toID, '_');
    BackendUtility::DebugTask(Client().Merge(BackendLayout::FriendRequests(recipient), {{fromID, "0"}}));
}

// Friendship is two entries, one under each player. done hangs on the second write alone: if that
// fails, the request stays and done does not run.
void BackendManager::AcceptFriendRequest(const std::string& id, Action done) {
    std::string me = email();
    NotiSlideToPlayer(id, me + " has accepted your friend request", "");
    AddFriend(me, id);
    // The request goes last: the server lets the friend entry be written in answer to it only.
    AddFriend(id, me, [id, done = std::move(done)] {
        DeleteFriendRequest(id);
        if (done) done();
    });
}

// The request is removed under the signed-in player, and the local list is shortened at once
// without waiting for the server.
void BackendManager::DeleteFriendRequest(const std::string& id, const Action&) {
    BackendUtility::DebugTask(Client().Remove(BackendLayout::FriendRequests(email()).Child(id)));
    Drop(*requestPublishInfos, id);
}

// Writes one direction only, so a full friendship takes two calls with the ids swapped. The
// friend's id is the key and the 0 is just a value to hold it. done runs on success only.
void BackendManager::AddFriend(const std::string& meID, const std::string& friendID, Action done) {
    BackendTask task = Client().Set(BackendLayout::Friends(meID).Child(friendID), 0);
    BackendUtility::OnComplete(task, std::move(done));
}

// Removes both directions. done waits for the second removal only, while the local profile list
// and id list are shortened right away, before either answer is in.
void BackendManager::DeleteFriend(const std::string& friendID, Action done) {
    std::string me = email();
    BackendUtility::DebugTask(Client().Remove(BackendLayout::Friends(me).Child(friendID)));
    BackendUtility::OnComplete(Client().Remove(BackendLayout::Friends(friendID).Child(me)), std::move(done));
    Drop(*friendPublishInfos, friendID);
    std::erase(*PlayerInfo::allMyFriendList, friendID);
}

// Answers from the profiles loaded so far and asks the server nothing.
bool BackendManager::IsMyFriend(const std::string& id) {
    for (const auto& profile : *friendPublishInfos)
        if (profile->playerID == id) return true;
    return false;
}

// Leaves the loading to the overload that takes only a callback and builds the rows when that
// calls back.
void BackendManager::UpdateFriendsList(Ref<Object> point, Ref<Object> pref, PlayerBarType barType, Action done) {
    UpdateFriendsList([point, pref, barType, done = std::move(done)] {
        // The scene may have changed while the lists were loading, so both references are looked
        // up again here. If either is gone no rows are built, but done still runs.
        if (Object* parent = point.Get(); parent && pref) {
            App& app = App::Current();
            // The children are copied first, so that destroying rows cannot disturb the list being
            // walked.
            std::vector<Object*> old(parent->Children().begin(), parent->Children().end());
            // Only active rows go. The template may itself be a child of this parent and must
            // survive, because the new rows are cloned from it below; inactive children are left
            // alone as well.
            for (Object* row : old)
                if (row->IsActiveSelf() && row != pref.Get()) app.Destroy(row);
            for (const auto& profile : *friendPublishInfos) {
                Object* row = app.Instantiate(*pref, parent);
                if (!row) continue;
                // The template may be switched off, so the copy is switched on explicitly.
                row->SetActive(true);
                if (PlayerInfoBarUI* bar = row->Get<PlayerInfoBarUI>())
                    bar->Setup(profile, barType);
                else
                    Log::Warn("cant found PlayerInfoBarUI: {}", pref->Name());
            }
        }
        if (done) done();
    });
}

// Reads the ids, then hands them on to have their profiles loaded. Any type but "friend" takes the
// path of the requests.
void BackendManager::UpdatePeopleID(const std::string& type, Action done) {
    BackendPath path = type == "friend" ? BackendLayout::Friends(email()) : BackendLayout::FriendRequests(email());
    Client().Read(path).Then([type, done = std::move(done)](const BackendResult& result) {
        if (!result.ok) {
            Log::Warn("error {}", result.error);
            Toast("error", result.Unanswered() ? Offline() : result.error);
        }
        // After a failed read or an empty node this stays empty, and GetPlayerPublishInfo then
        // goes straight to done, so the caller hears back in those cases too.
        std::vector<std::string> ids;
        if (!result.ok || !result.value.is_object())
            Log::Info("no result for {}", type);
        else
            for (auto& [id, value] : result.value.items()) ids.push_back(id);
        // The co-op client asks for these friends' status, also for those without a profile.
        if (type == "friend" && result.ok) *PlayerInfo::allMyFriendList = ids;
        GetPlayerPublishInfo(type, std::move(ids), done);
    });
}

// Works through ids by calling itself from each read's continuation with one id fewer. With {a, b}
// it reads a, calls itself with {b}, reads b, calls itself with {} and runs done. An unknown type
// returns at once without running done.
void BackendManager::GetPlayerPublishInfo(const std::string& type, std::vector<std::string> ids, Action done) {
    if (!ListOf(type)) return;
    if (ids.empty()) {
        if (done) done();
        return;
    }
    // One profile after the other, each read awaited before the next.
    std::string id = ids.front();
    // The first id is taken off before the rest moves into the continuation; without this the same
    // profile would be read for ever.
    ids.erase(ids.begin());
    Client()
        .Read(BackendLayout::PublishInfo(id))
        .Then([type, id, ids = std::move(ids), done = std::move(done)](const BackendResult& result) mutable {
            // A profile that cannot be read is only logged, and the chain goes on with the next
            // id.
            if (!result.ok) {
                Log::Warn("cant get info:{} {}", id, result.error);
            } else if (result.value.is_object()) {
                Profiles& list = *ListOf(type);
                auto found = std::find_if(list.begin(), list.end(), [&](auto& p) { return p->playerID == id; });
                // A known profile is refilled in place instead of replaced, so those who hold the
                // pointer see the new values.
                std::shared_ptr<PlayerPublishInfo> profile =
                    found != list.end() ? *found : std::make_shared<PlayerPublishInfo>();
                profile->playerID = id;
                profile->PlayerName = TextOf(result.value, "PlayerName");
                profile->effPath = TextOf(result.value, "effPath");
                profile->skinPath = TextOf(result.value, "skinPath");
                if (found == list.end()) list.push_back(profile);
                // Called last, when all the fields are set and a new profile is already in the
                // list, so a listener finds both in order.
                if (profile->changed) profile->changed();
            } else if (!result.value.is_null()) {
                Log::Info("{} dont have data", id);
            }
            GetPlayerPublishInfo(type, std::move(ids), std::move(done));
        });
}

// Writes the public record that other players load through GetPlayerPublishInfo. Without a
// signed-in player there is no key to write under, so nothing happens.
void BackendManager::UpdatePublicinfo() {
    std::string key = email();
    if (key.empty()) return;
    PlayerPublishInfo info;
    info.PlayerName = PlayerInfo::PlayerName();
    info.skinPath = PlayerInfo::skinPath();
    // The effects come through a hook; while none is set, an empty path is published.
    info.effPath = *effectsInUse ? (*effectsInUse)() : "";
    info.avatarPath = PlayerInfo::avatarPath();
    BackendUtility::DebugTask(Client().Set(BackendLayout::PublishInfo(key), info.ToJson()));
}

// One millisecond is 10,000 ticks, so 1 ms after the Unix epoch gives "621355968000010000". Ids of
// present-day dates all have 18 digits, so their order as text is also their order in time, and a
// map keyed by them runs from oldest to newest.
std::string BackendManager::GetUnitID() {
    // Ticks of 100 ns since the year 1, from the calendar.
    constexpr int64_t TicksAtUnixEpoch = 621'355'968'000'000'000;
    static_assert(TicksAtUnixEpoch > 0);
    return std::to_string(App::Current().GetPlatform().CalendarMillis() * 10'000 + TicksAtUnixEpoch);
}

// Stored under the recipient by kind and then by id, the same nesting that SubcribePlayerMessage
// walks. c runs on success, e on failure.
void BackendManager::NotiSlideToPlayer(const std::string& toPlayerID, const std::string& tit, const std::string& des,
                                       Action c, Action e) {
    BackendPath message = BackendLayout::Messages(NormallizeEmailName(toPlayerID), keyNotiSlide).Child(GetUnitID());
    BackendUtility::OnComplete(Client().Set(message, NotiSlideRecord{tit, des}.ToJson()), std::move(c), std::move(e));
}

void BackendManager::SendInviteToPlayer(const std::string& toPlayerID, const std::string& nameHost,
                                        const std::string& nameRoom, Action complete, Action error) {
    BackendPath message = BackendLayout::Messages(NormallizeEmailName(toPlayerID), keyModalWindow).Child(GetUnitID());
    // The subscriber shows dialogs of type "invite" only, so this word must match the one it
    // compares with.
    BackendUtility::OnComplete(Client().Set(message, ModalWindowRecord{"invite", nameHost, nameRoom}.ToJson()),
                               std::move(complete), std::move(error));
}

void BackendManager::SubcribePlayerMessage() {
    // Ends an earlier subscription first, so at most one is held. This happens even when nobody is
    // signed in and no new one follows.
    UnsubcribePlayerMessage();
    std::string key = email();
    if (key.empty()) return;
    *inboxSubscription = Client().Subscribe(BackendLayout::Player(key).Child("message"), [](const Json& node) {
        // Deliveries are passed over while ShowInbox runs, because it still reads the dialog map
        // after the toasts and that map must not be refilled under it.
        if (*isReciveMess || !node.is_object()) return;
        messageNotiSlide->clear();
        messageModalWindow->clear();
        // The node nests kind, then message id, then record. Unknown kinds and records that do not
        // parse are left out, and the rest are shown.
        for (auto& [kind, messages] : node.items()) {
            if (!messages.is_object()) continue;
            for (auto& [id, record] : messages.items()) {
                if (kind == keyNotiSlide) {
                    if (auto toast = NotiSlideRecord::FromJson(record))
                        messageNotiSlide->emplace(id, NotiSlideMess(id, toast->tit, toast->des));
                } else if (kind == keyModalWindow) {
                    auto dialog = ModalWindowRecord::FromJson(record);
                    if (dialog && dialog->type == "invite")
                        messageModalWindow->emplace(id,
                                                    ModalWindowMess(id, "invite", dialog->nameHost, dialog->nameRoom));
                }
            }
        }
        ReciveMess();
    });
}

void BackendManager::UnsubcribePlayerMessage() {
    // An id of 0 means no subscription. It is put back to 0 afterwards, so a second call does
    // nothing.
    if (*inboxSubscription != 0) Client().Unsubscribe(*inboxSubscription);
    *inboxSubscription = 0;
}

void BackendManager::DeleteMess(const std::string& typeMess, const std::string& idMess) {
    BackendUtility::DebugTask(Client().Remove(BackendLayout::Messages(email(), typeMess).Child(idMess)));
}

void BackendManager::ReciveMess() {
    // The flag is raised before the routine starts and lowered at its end, so two inboxes never
    // run side by side.
    if (*isReciveMess) return;
    *isReciveMess = true;
    App::Current().Start(ShowInbox());
}

Routine BackendManager::ShowInbox() {
    // A copy, because the routine is suspended between toasts and the shared map may change in the
    // meantime, which would break the loop.
    std::map<std::string, NotiSlideMess> toasts = *messageNotiSlide;
    for (auto& [id, message] : toasts) {
        Toast(message.tit, message.des);
        // Deleted as soon as it is shown and before the pause, so a toast already seen does not
        // come back with a later delivery.
        DeleteMess(keyNotiSlide, id);
        co_await RealSeconds(InboxToastSeconds);
    }
    messageNotiSlide->clear();
    std::map<std::string, ModalWindowMess> dialogs = *messageModalWindow;
    for (auto& [id, message] : dialogs) {
        // Shared between the two buttons and the wait below; each holds its own reference, so the
        // flag outlives whichever finishes first.
        auto answered = std::make_shared<bool>(false);
        std::string room = message.nameRoom;
        // With no announcer there is nobody to answer, so the invitation counts as answered and
        // the loop cannot hang on it.
        if (AnnounceManager* announce = AnnounceManager::s())
            announce->ModalWindow(
                message.nameHost, "please join my room: " + room,
                [answered, room] {
                    if (*joinRoom) (*joinRoom)(room);
                    *answered = true;
                },
                [answered] { *answered = true; }, "Got it", "cancel");
        else
            *answered = true;
        // Removed once the window is up, not once it is answered, so an invitation left open does
        // not return after a restart.
        DeleteMess(keyModalWindow, id);
        // Holds the loop until a button is pressed, so invitations appear one at a time.
        co_await Process::WaitUntil([answered] { return *answered; }, 500, -1);
    }
    *isReciveMess = false;
}

}  // namespace md
