/*
 * Plays an ad as a card built from UI objects. CardAd::Show builds the card and raises adOpening;
 * AdCard counts down in OnFrame and raises the reward through its ad, and the close button leads
 * to Close, which raises adClosed. The card holds its ad weakly and the ad holds its card by Ref,
 * so either may go first, and both card events are withheld once the ad is destroyed.
 */
#include "game/online/ads/CardAds.h"

#include <cmath>

#include "engine/scene/App.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace md {

MD_COMPONENT(AdCard);

namespace {

constexpr int CardCanvasOrder = 1000;  // above every screen of the game
constexpr glm::vec4 CardColour{0.05f, 0.05f, 0.08f, 1};

Object* Element(App& app, const char* name, Object* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    Object* object = app.CreateObject(name, parent);
    auto* rect = object->Add<UiRect>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->position = position;
    rect->size = size;
    return object;
}

UiText* Label(Object& object, std::string text, int size) {
    auto* label = object.Add<UiText>();
    label->text = std::move(text);
    label->size = size;
    return label;
}

}  // namespace

std::shared_ptr<RewardedAd> CardAds::CreateRewardedAd(const std::string&) { return std::make_shared<CardAd>(); }

std::shared_ptr<InterstitialAd> CardAds::CreateInterstitialAd(const std::string&) {
    return std::make_shared<CardInterstitial>();
}

void AdCard::Describe(Type<AdCard>& type) {}

void AdCard::OnFrame() {
    if (remaining <= 0) return;
    // Unscaled time keeps the countdown running while the game's time is slowed or stopped.
    // Rounded up, 4.2 seconds left reads "5", and the text empties at zero.
    remaining = std::max(0.0f, remaining - GetApp().Time().UnscaledDeltaTime());
    if (countdown) countdown->text = remaining > 0 ? std::to_string(static_cast<int>(std::ceil(remaining))) : "";
    if (remaining > 0 || earned) return;
    earned = true;
    if (auto shown = ad.lock(); shown && !shown->destroyed) shown->userEarnedReward.Emit();
}

void AdCard::Close() {
    // Taken before the object is destroyed, so that the ad can still be told of the close
    // afterwards.
    auto shown = ad.lock();
    GetApp().Destroy(&GetObject());
    if (shown && !shown->destroyed) shown->adClosed.Emit();
}

void CardAd::Show() {
    App& app = App::Current();
    // An ad whose card is still up reports a failure instead of stacking a second card.
    if (!IsLoaded() || card) {
        adFailedToShow.Emit();
        return;
    }
    Object* root = app.CreateObject("AdCard");
    app.KeepAcrossLoads(root);
    root->Add<Canvas>()->order = CardCanvasOrder;
    root->Add<UiRect>()->Fill();
    root->Add<UiImage>()->colour = CardColour;  // and takes every touch meant for the game below
    auto* shownCard = root->Add<AdCard>();
    shownCard->ad = weak_from_this();
    Object* countdown = Element(app, "Countdown", root, {0.5f, 0.5f}, {0, 0}, {200, 80});
    shownCard->countdown = Ref<UiText>(Label(*countdown, "5", 48));
    Object* close = Element(app, "Close", root, {1, 1}, {-36, -36}, {48, 48});
    close->Add<UiImage>()->colour = {0.3f, 0.3f, 0.35f, 1};
    Label(*close, "X", 24);
    auto* button = close->Add<Button>();
    button->key = Key::Escape;
    Ref<AdCard> self(shownCard);
    shownCard->closeClicked = button->clicked.Connect([self] {
        if (AdCard* held = self.Get()) held->Close();
    });
    card = self;
    // Raised last, when the card is complete and remembered, so a handler may already reach or
    // destroy it.
    adOpening.Emit();
}

void CardAd::Destroy() {
    destroyed = true;
    handlers.clear();
    // Removes the card without going through Close, so adClosed isn't raised.
    if (AdCard* shown = card.Get()) App::Current().Destroy(&shown->GetObject());
}

}  // namespace md
