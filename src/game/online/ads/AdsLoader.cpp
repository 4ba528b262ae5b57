/*
 * Runs a rewarded ad from request to payment over one shared ad and one client made on first use.
 * ShowVideoAd starts a routine that loads an ad if none is ready, waits for it behind the overlay,
 * attaches the handlers and shows it. The ad's events then pay the caller, mute and unmute the
 * client, and queue the next load. Each load destroys the ad before it, so handlers belong to a
 * single showing.
 */
#include "game/online/ads/AdsLoader.h"

#include "game/foundation/ui/AnnounceManager.h"

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/platform/Platform.h"
#include "game/foundation/core/Process.h"
#include "game/online/ads/AdLoadingPanel.h"
#include "game/online/ads/CardAds.h"

namespace md {

MD_COMPONENT(AdsLoader);
MD_COMPONENT(HideWithoutAds);

bool AdsLoader::AdsAvailable() {
    // A missing setting counts as desktop, so ads stay off unless the platform is named as one of
    // these two.
    std::string platform = App::Current().GetContent().Setting<std::string>("platform", "desktop");
    return platform == "android" || platform == "iphone";
}

std::string AdsLoader::adUnitID_Reward() {
    if (!AdsAvailable()) Log::Info("cant find target platfrom -> android id returned");
    return App::Current().GetContent().Setting<std::string>("codes.rewardedAd", "");
}

AdsClient& AdsLoader::Client() {
    if (!*client) *client = std::make_shared<CardAds>();
    return **client;
}

void AdsLoader::OnCreate() {
    // The first loader outlives scene changes, so one made by a later scene finds the flag set and
    // removes itself before it initialises the client again.
    if (*inited) {
        GetApp().Destroy(&GetObject());
        return;
    }
    GetApp().KeepAcrossLoads(&GetObject());
    *inited = true;
    Client().Initialize([] {});
}

void AdsLoader::LoadVideoAd() {
    if (!AdsAvailable()) return;
    if (*rewardedAd) (*rewardedAd)->Destroy();
    Client().SetRequestConfiguration({});
    *rewardedAd = Client().CreateRewardedAd(adUnitID_Reward());
    (*rewardedAd)->Load();
}

void AdsLoader::LoadInterstitialAd() {
    if (!AdsAvailable()) return;
    if (*interstitialAd) (*interstitialAd)->Destroy();
    *interstitialAd =
        Client().CreateInterstitialAd(App::Current().GetContent().Setting<std::string>("codes.interstitialAd", ""));
    // A client that serves no interstitial ads returns null here.
    if (*interstitialAd) (*interstitialAd)->Load();
}

void AdsLoader::LoadNextFrame() {
    // Not inside the ad's own event: loading replaces the ad that is raising it.
    App::Current().DelayUnscaled(0, [] { LoadVideoAd(); });
}

bool AdsLoader::VideoAdIsLoaded() {
    // Only a missing ad starts a load and a notice; one that is still loading just gives false.
    if (!*rewardedAd) {
        LoadVideoAd();
        Notice("Start Loading Ads", "");
        return false;
    }
    return (*rewardedAd)->IsLoaded();
}

void AdsLoader::ShowVideoAd(std::function<void()> success) { App::Current().Start(ShowRoutine(std::move(success))); }

Routine AdsLoader::ShowRoutine(std::function<void()> success) {
    if (!*rewardedAd || !(*rewardedAd)->IsLoaded()) {
        LoadVideoAd();
        AdLoadingPanel::Show(true);
        // The shared pointer is read afresh at each poll, so an ad that replaces the first one
        // during the wait counts too.
        bool ready = co_await Process::WaitUntil([] { return *rewardedAd && (*rewardedAd)->IsLoaded(); }, WaitPollMs,
                                                 WaitTimeoutMs);
        AdLoadingPanel::Show(false);  // after a time-out too, so that the overlay never stays
        if (!ready) {
            Log::Warn("ads: no ad became ready within {} ms", WaitTimeoutMs);
            co_return;
        }
    }
    // This copy keeps the ad alive through Show even if a handler replaces the shared one.
    std::shared_ptr<RewardedAd> ad = *rewardedAd;
    // Attached before showing, so that an ad that opens at once is heard.
    AttachHandlers(*ad, std::move(success));
    ad->Show();
}

void AdsLoader::AttachHandlers(RewardedAd& ad, std::function<void()> success) {
    // The callback is moved out and cleared before it runs, so a second reward event, even one
    // raised from inside the callback, finds nothing to pay. If the ad closes unearned, the
    // callback is dropped with the handlers.
    auto pending = std::make_shared<std::function<void()>>(std::move(success));
    ad.handlers.push_back(ad.userEarnedReward.Connect([pending] {
        std::function<void()> reward = std::move(*pending);
        *pending = nullptr;  // at most once
        if (reward) reward();
    }));
    ad.handlers.push_back(ad.adOpening.Connect([] {
        if (!Client().SetApplicationMuted(true)) Log::Warn("Mute sound fail at:(Ad loaded) ");
        AdLoadingPanel::Show(false);
    }));
    ad.handlers.push_back(ad.adClosed.Connect([] {
        if (!Client().SetApplicationMuted(false)) Log::Warn("cant refesh sound at: (reward ad close)");
        LoadNextFrame();
    }));
    for (Signal<>* failed : {&ad.adFailedToLoad, &ad.adFailedToShow})
        ad.handlers.push_back(failed->Connect([] {
            AdLoadingPanel::Show(false);
            LoadNextFrame();
        }));
}

void HideWithoutAds::OnCreate() {
    if (!AdsLoader::AdsAvailable()) GetObject().SetActive(false);
}

void AdsLoader::Notice(const std::string& title, const std::string& description) {
    noticeRequested->Emit(title, description);
    if (AnnounceManager* announce = AnnounceManager::s()) announce->NotiSlide(title, description);
}

}  // namespace md
