// A shop pedestal whose item a watched ad makes free. Where ads can show, a press asks for the
// ad (once the bag has room and an ad is loaded); the reward turns its price to "Free" and the
// next purchase of the item costs nothing. Where no ad can show, it is a plain shop pedestal, so
// a player is never offered an ad that cannot come.
#pragma once

#include "game/items/world/ItemMono.h"

namespace md {

class ItemMonoSellAds : public ItemMonoSell {
public:
    static void Describe(Type<ItemMonoSellAds>& type);

    /// The ad was watched: the next purchase is free.
    bool free = false;

    bool CanSell() override;
    void Sell() override;
    void Refesh() override;
};

}  // namespace md
