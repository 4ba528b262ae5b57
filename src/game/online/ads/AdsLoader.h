// The one way the game shows rewarded ads: keeps one ad loaded, shows it on request and pays
// the caller's reward only when the player earned it. While a requested ad still loads, the
// loading overlay (AdLoadingPanel) shows. Ads exist only where the game behaves as a phone;
// elsewhere no ad ever loads and content hides the ad buttons (HideWithoutAds).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Signal.h"
#include "engine/time/Routine.h"
#include "game/foundation/core/Singleton.h"
#include "game/online/ads/AdsClient.h"

namespace md {

class AdsLoader : public Singleton<AdsLoader> {
public:
    static void Describe(Type<AdsLoader>& type) {}

    static constexpr int WaitPollMs = 100;
    static constexpr int WaitTimeoutMs = 5000;

    /// The current rewarded ad, replaced on every load.
    static inline AppLocal<std::shared_ptr<RewardedAd>> rewardedAd{};
    /// The interstitial ad preloaded at start-up; none where no ad can show.
    static inline AppLocal<std::shared_ptr<InterstitialAd>> interstitialAd{};
    static inline AppLocal<bool> inited{false};
    /// The ads client; the card stands in for an ad network.
    static inline AppLocal<std::shared_ptr<AdsClient>> client{};
    /// A toast for the player (title, description); heard by tests, shown by the announcer.
    static inline AppLocal<Signal<std::string, std::string>> noticeRequested{};
    static void Notice(const std::string& title, const std::string& description);

    /// Whether the game behaves as a phone (the `platform` setting), where ads can show.
    static bool AdsAvailable();
    static std::string adUnitID_Reward();
    static AdsClient& Client();

    /// Shows an ad, loading one first when none is ready; success runs at most once, in the
    /// frame, and only when the player earned the reward.
    static void ShowVideoAd(std::function<void()> success);
    /// True when an ad is loaded; with no ad at all starts a load and tells the player.
    static bool VideoAdIsLoaded();
    /// Drops the current ad and starts loading a new one (on a phone only).
    static void LoadVideoAd();
    /// Drops the current interstitial ad and starts loading a new one (on a phone only).
    static void LoadInterstitialAd();

    void OnCreate() override;

private:
    static Routine ShowRoutine(std::function<void()> success);
    static void AttachHandlers(RewardedAd& ad, std::function<void()> success);
    static void LoadNextFrame();
};

/// Hides its object where no ad can ever show: put it on every ad button.
class HideWithoutAds : public Component {
public:
    static void Describe(Type<HideWithoutAds>& type) {}
    void OnCreate() override;
};

}  // namespace md
