#include "game/items/world/ItemMonoSellAds.h"

#include "game/foundation/text/CorvixLocal.h"
#include "game/items/bag/MyBag.h"
#include "game/online/ads/AdsLoader.h"

namespace md {

void ItemMonoSellAds::Describe(Type<ItemMonoSellAds>& type) { type.Extends<ItemMonoSell>(); }
MD_COMPONENT(ItemMonoSellAds);

bool ItemMonoSellAds::CanSell() {
    if (!AdsLoader::AdsAvailable()) return ItemMonoSell::CanSell();
    ItemPref* held = item.Get();
    MyBag* bag = MyBag::s();
    if (!held || (bag && bag->isFull(*held))) return false;
    if (free) return true;
    // Without a loaded ad the request starts loading one and tells the player; a second press
    // during an ad only grants the same reward again.
    if (!AdsLoader::VideoAdIsLoaded()) return false;
    AdsLoader::ShowVideoAd([self = Ref<ItemMonoSellAds>(this)] {
        if (ItemMonoSellAds* pedestal = self.Get()) {
            pedestal->free = true;
            pedestal->Refesh();
        }
    });
    return false;
}

void ItemMonoSellAds::Sell() {
    if (free) {
        free = false;
        return;
    }
    ItemMonoSell::Sell();
}

void ItemMonoSellAds::Refesh() {
    WorldText* text = textValue.Get();
    if (!text) return;
    if (!AdsLoader::AdsAvailable()) {
        ItemMonoSell::Refesh();
        return;
    }
    text->text = free ? "Free" : CorvixLocal::GetStringData("ItemsUi", "WatchAdFree");
}

}  // namespace md
