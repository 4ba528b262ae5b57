/*
 * Closes a finished run and shows its result. OnFirstFrame does the bookkeeping in one pass: it
 * stamps the end, lets Compute work out score and reward, leaves co-op, stores the results in
 * PlayerStatistics, pays the gems and deletes the saved run. Meanwhile the RunText routine counts
 * the figures up line by line from the same shared statistics, and ends with the reward animation.
 * A watched ad pays the stored reward once more through AddReward and continues that animation
 * from the figure already shown.
 */
#include "game/screens/gameover/GameOverPanel.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/Log.h"
#include "engine/online/Realtime.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiText.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/combat/run/PlayerStatistics.h"
#include "game/coop/MultiplayerSession.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/startup/AssetLoader.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/items/rewards/GearPanel.h"
#include "game/online/ads/AdsLoader.h"
#include "game/screens/death/ContinutPanel.h"
#include "game/screens/loading/Loading.h"

namespace md {

namespace {

constexpr const char* ModeNames[] = {"Easy", "Normal", "Hard", "Extream", "Master"};

// A mode outside the table is shown as its number, so 7 reads "7" instead of indexing past the
// five names.
std::string ModeText(int mode) { return mode >= 0 && mode < 5 ? ModeNames[mode] : std::to_string(mode); }

std::string Ui(std::string_view key) { return CorvixLocal::GetStringData("UI", key); }

// Drops the fraction towards zero: 7.9 becomes 7 and -7.9 becomes -7.
int Cut(float value) { return static_cast<int>(value); }

/// The run's minutes; a run whose start was never stamped took no time.
double RunMinutes(const PlayerStatistics& stats) {
    return stats.start <= DateTimeSave::Zero ? 0.0 : std::max(stats.MinTotal(), 0.0);
}

}  // namespace

void GameOverPanel::Describe(Type<GameOverPanel>& type) {
    type.Field("time", &GameOverPanel::time)
        .Field("dameInflicted", &GameOverPanel::dameInflicted)
        .Field("rewardDameInflicted", &GameOverPanel::rewardDameInflicted)
        .Field("dameTaken", &GameOverPanel::dameTaken)
        .Field("rewardDameTaken", &GameOverPanel::rewardDameTaken)
        .Field("coint", &GameOverPanel::coint)
        .Field("rewardCoin", &GameOverPanel::rewardCoin)
        .Field("score", &GameOverPanel::score)
        .Field("rewardScore", &GameOverPanel::rewardScore)
        .Field("reward", &GameOverPanel::reward)
        .Field("level", &GameOverPanel::level)
        .Field("timeAnimate", &GameOverPanel::timeAnimate)
        .Field("rewardButton", &GameOverPanel::rewardButton)
        .Field("OneStepScreenshotName", &GameOverPanel::OneStepScreenshotName)
        .Field("oneStepShareMessage", &GameOverPanel::oneStepShareMessage)
        .Method("RewardAd", &GameOverPanel::RewardAd)
        .Method("Share", &GameOverPanel::Share)
        .Method("Return", &GameOverPanel::Return)
        .Method("ClearPanel", &GameOverPanel::ClearPanel);
}
MD_COMPONENT(GameOverPanel);

// Works from its arguments alone. Example: score 1010, 210 coins, 5100 damage dealt, 850 received,
// 30 minutes, level 13, Hard. The score becomes 1010 - 300 + 400 = 1110, then 1387 after the Hard
// factor. The reward is 31 + 55 + 25 + 8 = 119, as each share is cut on its own before the sum and
// the fractions never add up to a further gem.
RunResult GameOverPanel::Compute(int scoreBefore, int coins, int dameDealt, int dameReceived, double minutes, int level,
                                 int mode) {
    RunResult result;
    result.completeGame = level == CompletedLevel;
    // A clock set back gives a negative duration, which counts as no time at all; a year caps
    // the rest so that the score stays a number.
    constexpr double MaxMinutes = 60.0 * 24 * 365;
    result.minutes = static_cast<int>(std::clamp(minutes, 0.0, MaxMinutes));
    result.score = scoreBefore;
    // A completed run gains 400 points and loses ten per whole minute, so the adjustment is zero
    // at 40 minutes and negative beyond. An unfinished run keeps its score whatever its length.
    if (result.completeGame) result.score = result.score - result.minutes * 10 + 400;
    // The Hard factor comes after the time adjustment and so scales it too; it also applies to
    // runs that were not completed.
    if (mode == static_cast<int>(PlatManager::HardMode::Hard))
        result.score = Cut(static_cast<float>(result.score) * 1.25f);
    int sum = Cut(static_cast<float>(coins) * 0.15f) + Cut(static_cast<float>(result.score) * 0.04f) +
              Cut(static_cast<float>(dameDealt) * 0.005f) + Cut(static_cast<float>(dameReceived) * 0.01f);
    // A slow run's score can fall below zero; the reward never takes gems away.
    result.reward = std::max(sum, 0);
    return result;
}

// The order matters here: the end is stamped before the duration is worked out, and Compute takes
// the score before it is overwritten below. Running Compute again on the stored score would apply
// the bonus twice.
void GameOverPanel::OnFirstFrame() {
    if (*rewardCount >= MaxAdRewards && rewardButton) rewardButton->SetActive(false);
    if (SoundManager* sound = SoundManager::s()) sound->Play(OpenSound);
    PlayerStatistics& stats = PlayerStatistics::s();
    stats.end = GetApp().Time().CalendarMillis();
    int mode = static_cast<int>(PlatManager::mode());
    int levelNow = PlatManager::Level();
    RunResult result =
        Compute(stats.score, stats.cointTotal, stats.dameInflicted, stats.dameTaken, RunMinutes(stats), levelNow, mode);
    Start(RunText());
    if (*GamePlay::isMultiplay) {
        *GamePlay::isMultiplay = false;
        ControllPlayer::DestroyAllMulplayer();
        MultiplayerSession::ResetRoom();
        // The room is left only when a realtime service exists and reports being in one.
        if (Realtime* realtime = GetApp().Find<Realtime>(); realtime && realtime->InRoom()) realtime->LeaveRoom();
    }
    stats.timed = false;
    // Best times are offered only for completed runs in Normal or Hard; the other modes record
    // none.
    if (result.completeGame) {
        if (mode == static_cast<int>(PlatManager::HardMode::Normal)) SaveData::minTimeNormal(result.minutes);
        if (mode == static_cast<int>(PlatManager::HardMode::Hard)) SaveData::minTimeHard(result.minutes);
    }
    // Both results must be stored before AddReward, which reads the reward from the statistics.
    // The Save at the end then writes the adjusted figures.
    stats.score = result.score;
    stats.reward = result.reward;
    AddReward();
    ClearMonster();
    // The run is over: the next one starts with its own revive.
    *GameManager::revive = false;
    PlayerInfo::DeleteKey();
    stats.Save();
}

// Pays whatever reward the statistics hold, so each call pays the full amount again;
// OnCompleteVideo relies on this for the second payment.
void GameOverPanel::AddReward() { PlayerInfo::Gem(PlayerInfo::Gem() + PlayerStatistics::s().reward); }

void GameOverPanel::ClearMonster() { ClearRunMonsters(); }

// Runs a linear tween for the moving figure and waits for as long as it lasts. With a target of
// 200, the line shows 100 when t is 0.5.
Routine GameOverPanel::CountUp(Ref<UiText> text, std::string label, int target) {
    TweenSpec spec;
    spec.duration = timeAnimate;
    spec.ease = Ease::Linear;
    spec.update = [text, label, target](float t) {
        if (UiText* shown = text.Get())
            shown->text = fmt::format("{}: {}", label, static_cast<int>(static_cast<float>(target) * t));
    };
    GetApp().GetTweens().Start(&GetObject(), spec);
    co_await Seconds(timeAnimate);
    // The target is written once more as an integer, so the final figure does not depend on the
    // tween's last step or on float rounding, which sets in above 16777216.
    if (UiText* shown = text.Get()) shown->text = fmt::format("{}: {}", label, target);
}

// Shows one line after another: each figure counts up, a pause follows, then its "+" figure
// appears. A text that is not set is skipped, but its waiting time still passes.
Routine GameOverPanel::RunText() {
    PlayerStatistics& stats = PlayerStatistics::s();
    int levelNow = PlatManager::Level();
    int minutes = static_cast<int>(RunMinutes(stats));
    if (UiText* line = level.Get()) {
        line->text = ModeText(static_cast<int>(PlatManager::mode())) + " | Level: " + std::to_string(levelNow);
        if (levelNow == CompletedLevel) line->text += " (completed)";
    }
    if (UiText* line = time.Get()) line->text = fmt::format("{}: {}m", Ui("Time"), minutes);
    co_await CountUp(dameInflicted, Ui("damageInflicted"), stats.dameInflicted);
    co_await Seconds(timeAnimate);
    if (UiText* line = rewardDameInflicted.Get())
        line->text = fmt::format("+{}", Cut(static_cast<float>(stats.dameInflicted) * 0.0065f));
    co_await CountUp(dameTaken, Ui("damageReceived"), stats.dameTaken);
    co_await Seconds(timeAnimate);
    if (UiText* line = rewardDameTaken.Get())
        line->text = fmt::format("+{}", Cut(static_cast<float>(stats.dameTaken) * 0.01f));
    co_await CountUp(coint, Ui("Coin"), stats.cointTotal);
    co_await Seconds(timeAnimate);
    if (UiText* line = rewardCoin.Get())
        line->text = fmt::format("+{}", Cut(static_cast<float>(stats.cointTotal) * 0.2f));
    // stats is a reference read after the waits above, so this shows the adjusted score that
    // OnFirstFrame has stored by now, not the one the run ended with.
    co_await CountUp(score, Ui("Score"), stats.score);
    co_await Seconds(timeAnimate);
    if (UiText* line = rewardScore.Get()) line->text = fmt::format("+{}", Cut(static_cast<float>(stats.score) * 0.05f));
    RunRewardAnimation(stats.reward);
    co_await NextFrame();
}

void GameOverPanel::WriteReward(float value) {
    UiText* line = reward.Get();
    if (!line) return;
    line->text = fmt::format("{}: {}", Ui("Reward"), static_cast<int>(value));
    // The Hard bonus stays beside the figure once it has counted up.
    if (PlatManager::mode() == PlatManager::HardMode::Hard) line->text += " (Hard mode:+25%)";
}

// Counts from the last target to num. curReward moves to num at once, before the tween has run, so
// the next call starts from there: after 119, an ad runs the figure from 119 to 238.
void GameOverPanel::RunRewardAnimation(int num) {
    float from = static_cast<float>(curReward);
    float to = static_cast<float>(num);
    curReward = num;
    Ref<GameOverPanel> self(this);
    TweenSpec spec;
    spec.duration = timeAnimate;
    spec.ease = Ease::Linear;
    spec.update = [self, from, to](float t) {
        GameOverPanel* panel = self.Get();
        if (!panel) return;
        panel->WriteReward(from + (to - from) * t);
        // On average every second update plays the coin sound, which makes the rattle irregular.
        if (panel->GetApp().Rand().Value() <= 0.5f)
            if (SoundManager* sound = SoundManager::s()) sound->Play(CoinSound);
    };
    // The starting figure is written directly, so the line is filled before the tween's first
    // update.
    WriteReward(from);
    GetApp().GetTweens().Start(&GetObject(), spec);
}

void GameOverPanel::RewardAd() {
    // The ad may end after this screen is gone; the Ref is then empty and nothing is paid.
    AdsLoader::ShowVideoAd([self = Ref<GameOverPanel>(this)] {
        if (GameOverPanel* panel = self.Get()) panel->OnCompleteVideo();
    });
}

// The gems are paid before the animation starts, so leaving early loses none. Hiding the button
// allows one ad per screen, while rewardCount carries over to later screens, where OnFirstFrame
// hides the button once it reaches three.
void GameOverPanel::OnCompleteVideo() {
    AddReward();
    RunRewardAnimation(curReward + PlayerStatistics::s().reward);
    if (rewardButton) rewardButton->SetActive(false);
    (*rewardCount)++;
}

void GameOverPanel::Share() { Start(ShareScreenshot()); }

Routine GameOverPanel::ShareScreenshot() {
    co_await NextFrame();
    App& app = GetApp();
    std::filesystem::path file = app.GetPlatform().DataFolder() / (OneStepScreenshotName + ".png");
    if (Renderer* renderer = app.Find<Renderer>()) renderer->CaptureFrame().SavePng(file);
    app.GetPlatform().Device().Share(file, oneStepShareMessage, "");
}

void GameOverPanel::Return() {
    // The way out passes through the end-of-level panel, which hands out the chest pieces.
    if (GearPanel* gear = GearPanel::s()) {
        // With a gear panel present no scene is loaded here; this call only opens that panel.
        gear->SetPanel(true);
        return;
    }
    // The co-op game ended when this screen opened, so the way leads to the hub alone.
    Loading::LoadSceneLoading(sceneIndex::Prison);
}

void GameOverPanel::ClearPanel() {
    if (ContinutPanel* panel = ContinutPanel::s()) panel->SetPanel(false);
}

}  // namespace md
