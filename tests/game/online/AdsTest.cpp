// Rewarded ads: the card's countdown, the reward only on the earned event, the loading overlay
// (hidden after a time-out too), the ad gift, and no ads where the game is not a phone.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/store/SaveStore.h"
#include "engine/ui/UiText.h"
#include "game/online/ads/AdGift.h"
#include "game/online/ads/AdLoadingPanel.h"
#include "game/online/ads/AdsLoader.h"
#include "game/online/ads/CardAds.h"
#include "support/GameFixture.h"

namespace md {
namespace {

/// A game that behaves as the given platform, with the loading overlay in its scene.
struct AdsGame : GameFixture {
    // The base fixture has already started a game, so the settings file is written first and the
    // game restarted to run with the chosen platform. The objects are created after the restart
    // because they belong to the new App.
    explicit AdsGame(const char* platform = "android") {
        std::ofstream(DataFolder() / "settings.yaml") << "platform: " << platform << "\n";
        Restart();
        Object* holder = GetApp().CreateObject("AdLoading");
        // The panel component sits on the holder and switches this child. Hiding the overlay
        // therefore leaves the component's own object active.
        overlay = GetApp().CreateObject("Overlay", holder);
        overlay->SetActive(false);
        holder->Add<AdLoadingPanel>()->panel = Ref<Object>(overlay);
    }
    // Not owned: the App holds the object, so the pointer is good only until the game is restarted
    // or destroyed.
    Object* overlay;
};

/// An ads client whose ads load only when the test says.
struct SlowAds : AdsClient {
    // Load does nothing and IsLoaded reports a flag that the test sets, so the moment of loading
    // is under the test's control. The other flags record what the loader did with the ad.
    struct Ad : RewardedAd {
        bool loaded = false, shown = false, destroyed = false;
        void Load() override {}
        bool IsLoaded() const override { return loaded; }
        void Show() override { shown = true; }
        void Destroy() override { destroyed = true; }
    };
    // Keeps each ad in the order of creation, so a test can pick one by index and look at it even
    // after the loader has replaced it.
    std::vector<std::shared_ptr<Ad>> made;
    void Initialize(std::function<void()> done) override { done(); }
    void SetRequestConfiguration(const std::vector<std::string>&) override {}
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string&) override {
        // emplace_back returns the stored element, so the list and the loader share the same ad.
        return made.emplace_back(std::make_shared<Ad>());
    }
    bool SetApplicationMuted(bool) override { return true; }
};

// The countdown lasts 5 seconds. The runs add up to 4.9 s with no reward yet, then 5.1 s with one,
// and two more seconds must not add a second.
TEST(AdCardTest, TheRewardComesOnlyWhenTheCountdownEndsAndClosingLoadsTheNext) {
    AdsGame game;
    AdsLoader::LoadVideoAd();
    // A copy of the shared pointer keeps this ad alive. Its address then cannot be reused by the
    // next ad, which makes the later comparison reliable.
    auto first = *AdsLoader::rewardedAd;
    int rewards = 0;
    AdsLoader::ShowVideoAd([&] { rewards++; });
    game.Frame();
    AdCard* card = game.Find<AdCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(game.overlay->IsActiveSelf()) << "a loaded ad shows at once, with no overlay";
    game.Run(2s);
    EXPECT_EQ(card->countdown->text, "3");
    game.Run(2.9s);
    EXPECT_EQ(rewards, 0);
    game.Run(0.2s);
    EXPECT_EQ(rewards, 1);
    game.Run(2s);
    EXPECT_EQ(rewards, 1) << "once";
    EXPECT_EQ(*AdsLoader::rewardedAd, first) << "no new load before the ad closes";

    card->Close();
    game.Frames(2);
    EXPECT_EQ(game.Find<AdCard>(), nullptr);
    EXPECT_NE(*AdsLoader::rewardedAd, first);
    EXPECT_TRUE((*AdsLoader::rewardedAd)->IsLoaded());
}

TEST(AdCardTest, ClosingTheCardEarlyPaysNothing) {
    AdsGame game;
    AdsLoader::LoadVideoAd();
    int rewards = 0;
    AdsLoader::ShowVideoAd([&] { rewards++; });
    game.Run(3s);
    game.Find<AdCard>()->Close();
    // Three seconds were watched before closing, so this run goes well past the end of the 5
    // second countdown. A countdown that outlived its card would pay out here.
    game.Run(5s);
    EXPECT_EQ(rewards, 0);
}

// The index in made tells which request created an ad: 0 from the first VideoAdIsLoaded, 1 from
// the first ShowVideoAd, 2 from the second, and 3 from closing ad 2.
TEST(AdsLoaderTest, ARequestWhileLoadingStartsAgainAndATimeOutHidesTheOverlay) {
    AdsGame game;
    auto ads = std::make_shared<SlowAds>();
    *AdsLoader::client = ads;
    EXPECT_FALSE(AdsLoader::VideoAdIsLoaded()) << "no ad at all: a load starts";
    ASSERT_EQ(ads->made.size(), 1u);
    EXPECT_FALSE(AdsLoader::VideoAdIsLoaded()) << "still loading: nothing more";
    EXPECT_EQ(ads->made.size(), 1u);

    bool rewarded = false;
    AdsLoader::ShowVideoAd([&] { rewarded = true; });
    ASSERT_EQ(ads->made.size(), 2u);
    // Asking to show an ad while one is still loading drops the pending ad and starts a new one.
    // The dropped ad must be destroyed, not just forgotten.
    EXPECT_TRUE(ads->made[0]->destroyed);
    EXPECT_TRUE(game.overlay->IsActiveSelf());
    game.Run(5.2s);
    EXPECT_FALSE(game.overlay->IsActiveSelf()) << "the overlay goes when the wait gives up";
    // An ad that was not ready in time stays unshown; the request is over once the overlay is
    // gone.
    EXPECT_FALSE(ads->made[1]->shown);

    AdsLoader::ShowVideoAd([&] { rewarded = true; });
    game.Run(1s);
    // Becomes ready one second into the wait. The loader has to notice within the next 0.2 s, show
    // the ad and take the overlay away.
    ads->made[2]->loaded = true;
    game.Run(0.2s);
    EXPECT_TRUE(ads->made[2]->shown);
    EXPECT_FALSE(game.overlay->IsActiveSelf());
    ads->made[2]->adClosed.Emit();  // closed before the reward was earned
    game.Frames(2);
    EXPECT_TRUE(ads->made[2]->destroyed) << "closing replaces the ad";
    EXPECT_FALSE(rewarded);
    ads->made[3]->userEarnedReward.Emit();  // the next ad, which this request never showed
    EXPECT_FALSE(rewarded);
}

TEST(AdsLoaderTest, WhereTheGameIsNoPhoneNoAdLoadsAndAdButtonsHide) {
    AdsGame game("desktop");
    Object* button = game.GetApp().CreateObject("WatchAd");
    button->Add<HideWithoutAds>();
    EXPECT_FALSE(button->IsActiveSelf());
    bool rewarded = false;
    AdsLoader::ShowVideoAd([&] { rewarded = true; });
    // Longer than the wait for a loading ad, so neither a late ad nor an overlay left behind could
    // be missed.
    game.Run(6s);
    EXPECT_FALSE(*AdsLoader::rewardedAd);
    EXPECT_FALSE(rewarded);
    EXPECT_FALSE(game.overlay->IsActiveSelf());

    AdsGame phone("iphone");
    Object* shown = phone.GetApp().CreateObject("WatchAd");
    shown->Add<HideWithoutAds>();
    EXPECT_TRUE(shown->IsActiveSelf());
}

TEST(AdsLoaderTest, StartUpPreloadsBothAdsOnAPhoneAndNoneOnADesktop) {
    struct Case {
        const char* platform;
        bool ads;
    };
    // The test makes no AdsLoader call of its own that loads an ad; whatever is found after the
    // Start scene has run was loaded by the start-up itself.
    for (Case c : {Case{"android", true}, Case{"iphone", true}, Case{"desktop", false}}) {
        SCOPED_TRACE(c.platform);
        AdsGame game(c.platform);
        game.GetApp().LoadScene("Start");
        game.Run(1s);
        EXPECT_EQ(*AdsLoader::interstitialAd != nullptr, c.ads);
        EXPECT_EQ(*AdsLoader::rewardedAd != nullptr, c.ads);
        // Guarded because the pointer is null on a desktop.
        if (c.ads) EXPECT_TRUE((*AdsLoader::interstitialAd)->IsLoaded());
        EXPECT_EQ(game.Find<AdCard>(), nullptr) << "a preloaded ad shows nothing";
    }
}

// Each gift takes two clicks: the first opens the panel and the second starts the ad. The saved
// balance is read after each round and must be 5, then 10, then 15.
TEST(AdGiftTest, ThreeWatchedAdsAProcessEachPayFiveEthernals) {
    AdsGame game;
    Object* giftObject = game.GetApp().CreateObject("AdGift");
    Object* panel = game.GetApp().CreateObject("Panel", giftObject);
    Object* count = game.GetApp().CreateObject("Count", giftObject);
    auto* countText = count->Add<UiText>();
    AdGift* gift = giftObject->Add<AdGift>();
    gift->panel = Ref<Object>(panel);
    gift->presentText = Ref<UiText>(countText);
    // Called after panel and presentText are set, since this is what writes the number of gifts
    // left into the text.
    gift->Refesh();
    EXPECT_EQ(countText->text, "x3");
    std::vector<std::string> notices;
    Connection heard =
        AdsLoader::noticeRequested->Connect([&](std::string title, std::string) { notices.push_back(title); });

    for (int watched = 1; watched <= 3; watched++) {
        gift->Click();
        EXPECT_TRUE(panel->IsActiveSelf()) << "the first click opens the offer";
        game.Frame();
        EXPECT_EQ(game.Find<AdCard>(), nullptr);
        gift->Click();
        // Just past the 5 second countdown, so the reward is earned before the card is closed.
        // Closing earlier would pay nothing.
        game.Run(5.1s);
        game.Find<AdCard>()->Close();
        game.Frames(2);
        EXPECT_EQ(game.GetApp().Get<SaveStore>().Load(AdGift::EthernalKey, 0), 5 * watched);
    }
    EXPECT_FALSE(giftObject->IsActiveSelf()) << "no gifts left";
    EXPECT_EQ(notices.back(), "Thanks you for watching the ad");

    // The count belongs to the running process and is not saved, unlike the ethernals. The restart
    // also destroys the objects created above, so their pointers must not be used after it.
    game.Restart();
    EXPECT_EQ(*AdGift::presentCount, 3) << "every start offers three again";
}

}  // namespace
}  // namespace md
