// The ad gift: up to three times a process, the player may watch an ad for 5 Ethernals. The
// first click opens the offer, the second asks for the ad.
#pragma once

#include "engine/scene/AppLocal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Type.h"

namespace md {

class UiText;

class AdGift : public Component {
public:
    static void Describe(Type<AdGift>& type);

    static inline AppLocal<int> presentCount{3};
    static constexpr int rewardNum = 5;
    /// Where the second currency is saved.
    static constexpr const char* EthernalKey = "playerdata.ethernal";

    Ref<UiText> presentText;
    Ref<UiText> rewardText;
    Ref<Object> panel;

    void Refesh();
    void Click();
    void OnCreate() override { Refesh(); }

private:
    static void Reward(AdGift* gift);
};

}  // namespace md
