/*
 * Fills the leaderboard screen from server answers and hands out rewards for places on the last
 * top list. Opening it through SetPanel starts Init, whose requests come back as callbacks:
 * InitLeaderboard sorts a board into playerLeaderboards, finds the player's rank and rebuilds the
 * rows, and SetMyScore writes the best score. ChangeMode switches between the boards already
 * loaded. Rewards take a separate path: RequestTopPlayer asks the server, GetReward queues what it
 * reports, and ReciveCoin claims it mode by mode. Answers can arrive after the screen is gone, so
 * the callbacks that touch it look it up again first.
 */
#include "game/online/screens/LeaderboardManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtx/color_space.hpp>

#include "base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/combat/run/Characters.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/online/screens/UserProfilePanel.h"

namespace md {

void LeaderboardPlayerBar::Describe(Type<LeaderboardPlayerBar>& type) {
    type.Field("image", &LeaderboardPlayerBar::image)
        .Field("namePlayer", &LeaderboardPlayerBar::namePlayer)
        .Field("score", &LeaderboardPlayerBar::score)
        .Field("highLight", &LeaderboardPlayerBar::highLight);
}
MD_COMPONENT(LeaderboardPlayerBar);

void LeaderboardPlayerBar::Setup(const std::string& avatar, int rank, const std::string& name, int64_t value,
                                 const std::string& mode, bool me) {
    // An empty avatar, which AvatarOfSkin returns for a skin it cannot find, leaves the picture of
    // the row template in place.
    if (image && !avatar.empty()) image->image = avatar;
    if (namePlayer) namePlayer->text = fmt::format("{}. {}", rank, name);
    if (score) score->text = fmt::format("Score: {}({})", value, mode);
    // Rank 1 is painted white below like any rank from 4 on, but with this flag set OnFrame
    // replaces the colour on its next call.
    cycling = rank == 1;
    glm::vec4 colour = rank == 2 ? glm::vec4(0, 1, 1, 1) : rank == 3 ? glm::vec4(1, 0.92f, 0.016f, 1) : glm::vec4(1);
    for (Ref<UiText>* text : {&namePlayer, &score})
        if (*text) (*text)->colour = colour;
    if (highLight) highLight->SetActive(me);
}

void LeaderboardPlayerBar::OnFrame() {
    if (!cycling) return;
    // The first place cycles through the hues, there and back over five seconds each way.
    hue = std::fmod(hue + GetApp().Time().DeltaTime() / 5.0, 2.0);
    // Folds the 0 to 2 range into a rise and a fall, so the hue has no jump when it wraps. For
    // example, 0.5 and 1.5 both give 0.5, a hue of 180 degrees.
    double value = hue < 1 ? hue : 2 - hue;
    glm::vec4 colour(glm::rgbColor(glm::vec3(static_cast<float>(value * 360.0), 1, 1)), 1);
    for (Ref<UiText>* text : {&namePlayer, &score})
        if (*text) (*text)->colour = colour;
}

void LeaderboardManager::Describe(Type<LeaderboardManager>& type) {
    type.Field("panel", &LeaderboardManager::panel)
        .Field("prefBar", &LeaderboardManager::prefBar)
        .Field("avatar", &LeaderboardManager::avatar)
        .Field("nameText", &LeaderboardManager::nameText)
        .Field("rankText", &LeaderboardManager::rankText)
        .Field("bestScoreText", &LeaderboardManager::bestScoreText)
        .Field("modeUI", &LeaderboardManager::modeUI)
        .Field("timeRemainText", &LeaderboardManager::timeRemainText)
        .Field("scrollRect", &LeaderboardManager::scrollRect)
        .Field("scrollRect_hard", &LeaderboardManager::scrollRect_hard)
        .Field("scrollViews", &LeaderboardManager::scrollViews)
        .Field("panelReward", &LeaderboardManager::panelReward)
        .Field("rewardPref", &LeaderboardManager::rewardPref)
        .Field("rewardItemPoint", &LeaderboardManager::rewardItemPoint)
        .Field("rank", &LeaderboardManager::rank)
        .Field("playSound", &LeaderboardManager::playSound)
        .Method("SetPanel", &LeaderboardManager::SetPanel)
        .Method("ChangeMode", &LeaderboardManager::ChangeMode)
        .Method("ShowInfo", &LeaderboardManager::ShowInfo)
        .Method("NextButton", &LeaderboardManager::NextButton)
        .Method("ReciveCoin", &LeaderboardManager::ReciveCoin);
}
MD_COMPONENT(LeaderboardManager);

// RefeshRank compares this value with the keys of a board, and the score and reward requests send
// it too, so they must all take it from here. It is computed afresh on each call and changes once
// the user id becomes known.
std::string LeaderboardManager::DeviceID() {
    return SaveData::userIDInited() ? std::to_string(SaveData::userID()) : App::Current().GetPlatform().DeviceId();
}

void LeaderboardManager::RequestTopPlayer() {
    for (const char* mode : Modes)
        BackendManager::RequestTopPlayer(DeviceID(), mode, [mode = std::string(mode)](int place, const Json& reward) {
            // The screen is looked up when the answer arrives, not when the request is sent.
            // Without one the answer is dropped here, and nothing has been claimed yet.
            LeaderboardManager* screen = LeaderboardManager::s();
            if (!screen) return Log::Info("leaderboard is null");
            // A place may pay in both currencies; GetReward then runs once for each, and a
            // currency missing from the answer is skipped.
            for (const char* currency : {"801", "800"})
                if (reward.contains(currency))
                    screen->GetReward(std::stoi(currency), reward[currency].get<int>(), place, mode);
        });
}

void LeaderboardManager::OnFirstFrame() {
    if (panelReward) panelReward->SetActive(false);
}

std::string LeaderboardManager::CountdownText(int64_t seconds) {
    // A reset already due shows as due; the boards turn over on the server's next look.
    seconds = std::max<int64_t>(seconds, 0);
    // Each remainder feeds the next smaller unit, evaluated from left to right. For example, 97445
    // s is 1 day with 11045 s left, then 3 h with 245 s left, then 4 m and 5 s.
    int64_t days = seconds / 86400, hours = seconds % 86400 / 3600, minutes = seconds % 3600 / 60, rest = seconds % 60;
    return fmt::format("Reset In: {}days {}h {}m {}s", days, hours, minutes, rest);
}

void LeaderboardManager::OnFrame() {
    if (!timeRemainText) return;
    // Must come before the arithmetic: the earliest date stands for "not read yet" and would
    // otherwise count as a reset long past and show zeros.
    if (*lastTimeReset == BackendManager::MinDate()) {
        timeRemainText->text = UnknownCountdown;  // the server has not told us yet
        return;
    }
    int64_t now = GetApp().GetPlatform().CalendarMillis() / 1000;
    int64_t reset = std::chrono::duration_cast<std::chrono::seconds>(lastTimeReset->time_since_epoch()).count();
    // A period lasts two days from the last reset. With the reset 47 hours ago, 3600 s remain and
    // the text reads "0days 1h 0m 0s".
    timeRemainText->text = CountdownText(reset + int64_t{2} * 86400 - now);
}

void LeaderboardManager::SetPanel(bool isOn) {
    if (panel) panel->SetActive(isOn);
    // Every opening reads the boards afresh; closing just hides the panel.
    if (isOn) Start(Init());
}

Routine LeaderboardManager::Init() {
    // Empties both lists first, so a rank looked up before the new boards arrive reads as unknown
    // and not as the old place.
    playerLeaderboards = {{"Normal", {}}, {"Hard", {}}};
    if (modeUI) modeUI->colour = glm::vec4(1);
    // The callbacks below hold this reference instead of a bare this, since an answer may come
    // after the screen is destroyed; Get then yields null and the answer is ignored.
    Ref<LeaderboardManager> self(this);
    // This callback needs no screen, because lastTimeReset is static; OnFrame picks up the new
    // value by itself.
    BackendManager::GetLastTimeResetLB([](DateTime time) { *lastTimeReset = time; });
    co_await RealSeconds(0.1);
    const InternalData::Player* character = Characters::SaveChar();
    if (avatar && character) avatar->image = character->SaveSkin().skin + "_portrait";
    if (nameText) nameText->text = PlayerInfo::PlayerName();
    std::string current = curmode == 1 ? "Hard" : "Normal";
    BackendManager::GetMyBestScore(DeviceID(), current, [self](int64_t score) {
        if (LeaderboardManager* screen = self.Get()) screen->SetMyScore(score);
    });
    co_await RealSeconds(0.1);
    // The boards are requested one after the other with a short pause, so their answers may still
    // arrive in either order. The mode travels inside the callback to tell them apart.
    for (const char* mode : Modes) {
        BackendManager::RequestLeaderBoard(mode, [self, mode = std::string(mode)](const Json& board) {
            if (LeaderboardManager* screen = self.Get()) screen->InitLeaderboard(board, mode);
        });
        co_await RealSeconds(0.1);
    }
}

Object* LeaderboardManager::ListOf(const std::string& mode) const {
    return mode == "Hard" ? scrollRect_hard.Get() : scrollRect.Get();
}

void LeaderboardManager::InitLeaderboard(const Json& board, const std::string& mode) {
    std::vector<LeaderboardEntry>& list = playerLeaderboards[mode];
    // The answer replaces the whole list. Records that FromJson cannot read are left out and take
    // up no place in the ranking.
    list.clear();
    for (auto& [device, node] : board.items())
        if (auto record = ScoreRecord::FromJson(node))
            list.push_back({device, record->name, record->skinKey, record->score});
    // Equal scores are ordered by device ID, which keeps the order the same from one read to the
    // next. Scores of 900 for "b", 900 for "a" and 700 for "c" give a, b, c.
    std::sort(list.begin(), list.end(),
              [](auto& a, auto& b) { return a.score != b.score ? a.score > b.score : a.deviceID < b.deviceID; });
    // Has to run after the sort and before the rows are made, because they compare myRank with
    // their place. The rank text changes just when this board is the one on show: with curmode 0,
    // "Normal" updates it and "Hard" does not.
    RefeshRank(mode, (curmode == 1) == (mode == "Hard"));
    Object* rows = ListOf(mode);
    if (!rows || !prefBar) return;
    App& app = GetApp();
    // Works on a copy of the child list, so destroying rows cannot disturb the loop. Inactive
    // children are kept.
    std::vector<Object*> old(rows->Children().begin(), rows->Children().end());
    for (Object* row : old)
        if (row->IsActive()) app.Destroy(row);
    // A row is made while at most LIMIT_SHOW have been, so the board shows LIMIT_SHOW + 1.
    for (size_t i = 0; i < list.size() && static_cast<int>(i) <= LIMIT_SHOW; i++) {
        Object* row = app.Instantiate(*prefBar, rows);
        if (!row) continue;
        // A copy left inactive would not be shown, and the next rebuild would skip it when
        // clearing old rows.
        row->SetActive(true);
        int place = static_cast<int>(i) + 1;
        if (auto* bar = row->Get<LeaderboardPlayerBar>())
            bar->Setup(AvatarOfSkin(list[i].skinKey), place, list[i].name, list[i].score, mode, myRank == place);
    }
}

// Searches the sorted list for this player and turns the index into a place, so index 4 becomes
// rank 5. A missing player, or a board not loaded yet, gives -1. myRank is shared by both modes
// and holds the result of the latest call, even when updateUI is false.
void LeaderboardManager::RefeshRank(const std::string& mode, bool updateUI) {
    const std::vector<LeaderboardEntry>& list = playerLeaderboards[mode];
    std::string me = DeviceID();
    auto found = std::find_if(list.begin(), list.end(), [&](auto& entry) { return entry.deviceID == me; });
    myRank = found == list.end() ? -1 : static_cast<int>(found - list.begin()) + 1;
    if (updateUI && rankText) rankText->text = myRank < 0 ? "Rank:--#" : fmt::format("Rank:{}#", myRank);
}

void LeaderboardManager::SetMyScore(int64_t value) {
    *myScore = value;
    // Zero also stands for a score not read yet, so it shows as dashes and not as a result.
    if (bestScoreText) bestScoreText->text = value <= 0 ? "Best Score:--" : fmt::format("Best Score: {}", value);
}

void LeaderboardManager::ChangeMode(int mode) {
    curmode = mode;
    for (Ref<Object>& view : scrollViews)
        if (view) view->SetActive(false);
    // Any other mode leaves all views hidden and sends no request.
    if (mode != 0 && mode != 1) return;
    std::string name = mode == 1 ? "Hard" : "Normal";
    if (static_cast<size_t>(mode) < scrollViews.size() && scrollViews[static_cast<size_t>(mode)])
        scrollViews[static_cast<size_t>(mode)]->SetActive(true);
    Ref<LeaderboardManager> self(this);
    BackendManager::GetMyBestScore(DeviceID(), name, [self](int64_t score) {
        if (LeaderboardManager* screen = self.Get()) screen->SetMyScore(score);
    });
    if (modeUI) {
        modeUI->text = name;
        modeUI->colour = mode == 1 ? glm::vec4(1, 0.92f, 0.016f, 1) : glm::vec4(1);
    }
    // The rank comes from the list already in memory; the board itself is not requested again
    // here, only the best score is.
    RefeshRank(name, true);
}

void LeaderboardManager::ShowInfo() {
    // Both action slots are empty, so the window informs and changes nothing.
    if (AnnounceManager* announce = AnnounceManager::s())
        announce->ModalWindow(CorvixLocal::GetStringData("UI", "Information"),
                              CorvixLocal::GetStringData("UI", "leaderInfo"), {}, {}, "Got it", "cancel");
}

// The name on this screen is not redrawn here; Init writes nameText at the next opening.
void LeaderboardManager::ChangeName(const std::string& newName) { PlayerInfo::PlayerName(newName); }

void LeaderboardManager::NextButton() {
    if (nexted) return;
    // Set before the call, so a second press while the run is starting does nothing.
    nexted = true;
    if (*startRun) (*startRun)();
}

void LeaderboardManager::GetReward(int rewardID, int amount, int place, const std::string& mode) {
    if (!playSound)
        if (SoundManager* sound = SoundManager::s()) sound->Play(RewardSound);
    if (panelReward) panelReward->SetActive(true);
    // The mode is kept with the amount because claims are made per mode, not per reward.
    rewards.push_back({rewardID, amount, mode});
    RebuildRewards();
    if (rank) rank->text += fmt::format("Rank ({})#{}   ", mode, place);
}

// Draws the panel anew from the rewards list, one item per entry, so the list is the single source
// and callers change it before calling this.
void LeaderboardManager::RebuildRewards() {
    if (!rewardItemPoint || !rewardPref) return;
    App& app = GetApp();
    std::vector<Object*> old(rewardItemPoint->Children().begin(), rewardItemPoint->Children().end());
    for (Object* item : old)
        if (item->IsActive()) app.Destroy(item);
    for (const Reward& reward : rewards) {
        Object* item = app.Instantiate(*rewardPref, rewardItemPoint.Get());
        if (!item) continue;
        item->SetActive(true);
        if (auto* icon = item->Get<UiImage>()) icon->image = reward.idReward == 801 ? "icon_ethernal" : "icon_gem";
        for (Object* child : item->Children())
            if (auto* text = child->Get<UiText>()) text->text = std::to_string(reward.num);
    }
}

void LeaderboardManager::ReciveCoin() {
    // The server pays each place once; what it answers is what is added.
    std::vector<std::string> modes;
    // Gathers each mode once and leaves out those with a claim under way. Rewards of 801 and 800
    // for Normal plus 801 for Hard lead to two claims, Normal and Hard.
    for (const Reward& reward : rewards)
        if (std::find(modes.begin(), modes.end(), reward.mode) == modes.end() &&
            std::find(claiming.begin(), claiming.end(), reward.mode) == claiming.end())
            modes.push_back(reward.mode);
    Ref<LeaderboardManager> self(this);
    for (const std::string& mode : modes) {
        // Marked before the request goes out, so a further press skips this mode, and the callback
        // finds the mark to remove.
        claiming.push_back(mode);
        BackendManager::ClaimReward(
            mode,
            [self, mode](const Json& paid) {
                // Credited before the screen is checked, so the player gets the payment even if
                // the screen has been closed. The amounts come from the answer, not from the
                // rewards list.
                for (const char* currency : {"800", "801"})
                    if (paid.contains(currency) && paid[currency].is_number_integer())
                        PlayerInfo::s().Add(std::stoi(currency), paid[currency].get<int>());
                LeaderboardManager* screen = self.Get();
                if (!screen) return;
                std::erase(screen->claiming, mode);
                std::erase_if(screen->rewards, [&](const Reward& reward) { return reward.mode == mode; });
                if (SoundManager* sound = SoundManager::s()) sound->Play(SoundManager::CollectSound);
                screen->RebuildRewards();
                // With claims for two modes, the first answer leaves the panel open for the other;
                // the last one closes it.
                if (screen->rewards.empty()) {
                    if (screen->panelReward) screen->panelReward->SetActive(false);
                    if (screen->rank) screen->rank->text.clear();
                }
            },
            [self, mode] {
                // Kept on the server: shown again at the next entry to the hub.
                BackendManager::Notice(CorvixLocal::GetStringData("UI", "Error"), BackendManager::Offline());
                // Only the mark is removed. The rewards stay in the list, so another press can
                // claim them again.
                if (LeaderboardManager* screen = self.Get()) std::erase(screen->claiming, mode);
            });
    }
}

}  // namespace md
