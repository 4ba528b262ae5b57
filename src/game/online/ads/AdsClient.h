// What the game asks of an ads client: rewarded ads that load, show and report how the viewing
// went. There is no ad network here; CardAds stands in behind the same calls.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Signal.h"

namespace md {

/// One rewarded ad. Its events are raised in the frame.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    /// Drops the ad, even while it loads or shows; it raises nothing after.
    virtual void Destroy() = 0;

    Signal<> userEarnedReward;
    Signal<> adOpening;
    Signal<> adClosed;
    Signal<> adFailedToLoad;
    Signal<> adFailedToShow;
    /// The handlers attached to this ad; they end with it.
    std::vector<Connection> handlers;
};

/// One interstitial ad, preloaded at start-up. The game shows none (only rewarded ads are
/// offered), so it only loads and is dropped.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Destroy() = 0;
};

class AdsClient {
public:
    virtual ~AdsClient() = default;
    virtual void Initialize(std::function<void()> done) = 0;
    virtual void SetRequestConfiguration(const std::vector<std::string>& testDeviceIds) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
    /// None from a client that serves no interstitial ads.
    virtual std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string&) { return nullptr; }
    /// Tells the client whether the game's own sound is muted; false when that failed.
    virtual bool SetApplicationMuted(bool muted) = 0;
};

}  // namespace md
