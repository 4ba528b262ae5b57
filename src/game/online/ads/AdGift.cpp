/*
 * Pays a saved currency for watched ads. A click that finds the offer open goes to AdsLoader,
 * whose success callback runs Reward, which lowers the count, redraws the gift and adds to the
 * saved balance. The count is shared through static state and starts again with the app, while the
 * balance is kept in the save store.
 */
#include "game/online/ads/AdGift.h"

#include <fmt/format.h>

#include "engine/store/SaveStore.h"
#include "engine/ui/UiText.h"
#include "game/online/ads/AdsLoader.h"

namespace md {

MD_COMPONENT(AdGift);

void AdGift::Describe(Type<AdGift>& type) {
    type.Field("presentText", &AdGift::presentText)
        .Field("rewardText", &AdGift::rewardText)
        .Field("panel", &AdGift::panel)
        .Method("Click", &AdGift::Click);
}

void AdGift::Refesh() {
    if (*presentCount <= 0) {
        GetObject().SetActive(false);
        return;
    }
    // Closing the offer on each redraw makes the next click open it again instead of asking for
    // another ad at once.
    if (Object* offer = panel.Get()) offer->SetActive(false);
    if (UiText* text = rewardText.Get()) text->text = std::to_string(rewardNum);
    if (UiText* text = presentText.Get()) text->text = fmt::format("x{}", *presentCount);
}

void AdGift::Click() {
    Object* offer = panel.Get();
    if (offer && !offer->IsActiveSelf()) {
        offer->SetActive(true);
        return;
    }
    Ref<AdGift> self(this);
    AdsLoader::ShowVideoAd([self] { Reward(self.Get()); });
}

void AdGift::Reward(AdGift* gift) {
    // Paid even when the gift's screen has gone while the ad played: the player watched it.
    --*presentCount;
    if (gift) gift->Refesh();
    auto& store = App::Current().Get<SaveStore>();
    store.Save(EthernalKey, store.Load(EthernalKey, 0) + rewardNum);
    AdsLoader::Notice("Thanks you for watching the ad", fmt::format("you have been given {} Ethernals", rewardNum));
}

}  // namespace md
