// The game-over screen that ends every run: it closes the run's statistics, records the best
// times, adjusts the score for a completed run and for Hard mode, turns the run into a gem
// reward (offered a second time for a rewarded ad), drops the saved run, ends a running co-op
// game and shows the figures counting up. Its return button leads back to the hub.
#pragma once

#include <string>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Type.h"
#include "engine/time/Routine.h"

namespace md {

class UiText;

/// The figures of a finished run, as the game-over screen computes them.
struct RunResult {
    int score = 0;
    int reward = 0;
    int minutes = 0;
    bool completeGame = false;
};

class GameOverPanel : public Component {
public:
    static void Describe(Type<GameOverPanel>& type);

    static constexpr int OpenSound = 51;
    static constexpr int CoinSound = 89;
    static constexpr int MaxAdRewards = 3;
    static constexpr int CompletedLevel = 13;

    Ref<UiText> time;
    Ref<UiText> dameInflicted, rewardDameInflicted;
    Ref<UiText> dameTaken, rewardDameTaken;
    Ref<UiText> coint, rewardCoin;
    Ref<UiText> score, rewardScore;
    Ref<UiText> reward;
    Ref<UiText> level;
    int curReward = 0;
    float timeAnimate = 0.5f;
    Ref<Object> rewardButton;
    std::string OneStepScreenshotName = "The Morrowdeep";
    std::string oneStepShareMessage = "#TheMorrowdeep";

    /// Ad rewards taken since the game started.
    static inline AppLocal<int> rewardCount{0};

    /// The score and reward of a run from its statistics, level and mode (steps of the
    /// closing sequence that change nothing else).
    static RunResult Compute(int scoreBefore, int coins, int dameDealt, int dameReceived, double minutes, int level,
                             int mode);

    void OnFirstFrame() override;
    void RewardAd();
    void OnCompleteVideo();
    void Share();
    void Return();
    void ClearPanel();
    void AddReward();
    void ClearMonster();
    void RunRewardAnimation(int num);

private:
    Routine RunText();
    Routine CountUp(Ref<UiText> text, std::string label, int target);
    Routine ShareScreenshot();
    void WriteReward(float value);
};

}  // namespace md
