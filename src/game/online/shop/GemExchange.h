// The currency exchange: ethernals into gems at three fixed rates, and 70 gems for watching a
// rewarded ad. Its buttons pass the tier to PurchaseGem. The template "gem_exchange" holds it;
// the hub's shop opens it with SetPanel(true).
#pragma once

#include "engine/scene/Type.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class GemExchange : public Singleton<GemExchange> {
public:
    static void Describe(Type<GemExchange>& type);

    struct Tier {
        int price, gems;
    };
    static constexpr Tier Tiers[] = {{5, 100}, {10, 250}, {20, 600}};
    static constexpr int AdGems = 70;
    static constexpr int PurchaseSound = 43;

    Ref<Object> panel;

    void SetPanel(bool isOn) {
        if (panel) panel->SetActive(isOn);
    }
    void PurchaseGem(int index);
    void WatchAd();
    void OnAdComplete();
};

}  // namespace md
