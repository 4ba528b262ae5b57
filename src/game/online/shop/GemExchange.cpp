/*
 * Sells gems at the rates in Tiers and grants a fixed amount once a video ad is done, with both
 * paths ending in the balance that PlayerInfo holds.
 */
#include "game/online/shop/GemExchange.h"

#include "base/Log.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/store/PlayerData.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/online/ads/AdsLoader.h"

namespace md {

void GemExchange::Describe(Type<GemExchange>& type) {
    type.Field("panel", &GemExchange::panel)
        .Method("SetPanel", &GemExchange::SetPanel)
        .Method("PurchaseGem", &GemExchange::PurchaseGem)
        .Method("WatchAd", &GemExchange::WatchAd)
        .Method("OnAdComplete", &GemExchange::OnAdComplete);
}
MD_COMPONENT(GemExchange);

// Index 1 takes 10 ethernals and adds 250 gems. An index outside Tiers is ignored.
void GemExchange::PurchaseGem(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(Tiers))) return;
    Tier tier = Tiers[index];
    PlayerInfo::s().BuyProcess(
        static_cast<int>(PlayerInfo::MoneyType::ehternal), tier.price,
        [] {
            if (AnnounceManager* announce = AnnounceManager::s())
                announce->NotiSlide(CorvixLocal::GetStringData("UI", "Purchasefails"),
                                    CorvixLocal::GetStringData("UI", "PurFailsMess"));
        },
        [tier] {
            // Gems are added only in this second callback, so a refused payment leads to the toast
            // above instead. The tier is captured by value, as the local is gone once PurchaseGem
            // returns.
            PlayerInfo::s().Add(static_cast<int>(PlayerInfo::MoneyType::gem), tier.gems);
            if (SoundManager* sound = SoundManager::s()) sound->Play(PurchaseSound);
        });
}

void GemExchange::WatchAd() {
    Log::Info("called show ad");
    // The ad may outlast this component, so the callback holds a Ref and tests it.
    Ref<GemExchange> self(this);
    AdsLoader::ShowVideoAd([self] {
        if (GemExchange* exchange = self.Get()) exchange->OnAdComplete();
    });
}

void GemExchange::OnAdComplete() {
    PlayerInfo::Gem(PlayerInfo::Gem() + AdGems);
    PlayerData::Save();
}

}  // namespace md
