// The ads client of this game, with no ad network behind it: an ad is a plain full-screen card
// with a five-second countdown and a close button. The reward is earned when the countdown
// ends; closing the card before then earns nothing.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Type.h"
#include "game/online/ads/AdsClient.h"

namespace md {

class UiText;
class CardAd;

class CardAds : public AdsClient {
public:
    void Initialize(std::function<void()> done) override {
        if (done) done();
    }
    void SetRequestConfiguration(const std::vector<std::string>&) override {}
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
    std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
    /// The card plays no sound, so there is nothing to mute.
    bool SetApplicationMuted(bool) override { return true; }
};

/// The card on screen: counts down, then tells its ad that the reward was earned.
class AdCard : public Component {
public:
    static constexpr float CountdownSeconds = 5;
    static void Describe(Type<AdCard>& type);

    /// Closes the card; before the countdown ends no reward is earned.
    void Close();
    float Remaining() const { return remaining; }

    void OnFrame() override;

    std::weak_ptr<CardAd> ad;
    Ref<UiText> countdown;
    Connection closeClicked;

private:
    float remaining = CountdownSeconds;
    bool earned = false;
};

class CardAd : public RewardedAd, public std::enable_shared_from_this<CardAd> {
public:
    void Load() override { loaded = true; }
    bool IsLoaded() const override { return loaded && !destroyed; }
    void Show() override;
    void Destroy() override;
    AdCard* Card() const { return card.Get(); }

private:
    friend class AdCard;
    bool loaded = false, destroyed = false;
    Ref<AdCard> card;
};

/// An interstitial card: it loads at once and, never shown, holds nothing on screen.
class CardInterstitial : public InterstitialAd {
public:
    void Load() override { loaded = true; }
    bool IsLoaded() const override { return loaded && !destroyed; }
    void Destroy() override { destroyed = true; }

private:
    bool loaded = false, destroyed = false;
};

}  // namespace md
