#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/dungeon/hub/PlayerEnterPrison.h"
#include "game/dungeon/run/DungeonSeams.h"
#include "game/foundation/store/DataManager.h"
#include "game/screens/character/Win1.h"
#include "game/screens/character/Win3.h"
#include "support/GameFixture.h"

namespace md {
namespace {

struct Effects {
    Effects() {
        *DungeonSeams::loadThroughLoading = [](const std::string&) {};
        DataManager::Save(PlayerEnterPrison::enterCountKey, 5);
        game.GetApp().LoadScene("Prison");
        game.Run(2s);
        shop = game.Spawn("effects_shop")->Get<Win3>();
    }
    void ShowEffect(const std::string& name) {
        while (shop->curEff()->name != name) shop->Next(true);
    }
    GameFixture game;
    Win3* shop = nullptr;
};

TEST(CharacterEffects, TheTableOffersEightOrMoreLooksAmongThemWaveAndFire2) {
    Effects effects;
    EXPECT_GE(Win3::effs().size(), 8u);
    EXPECT_TRUE(Win3::FindEff("Wave"));
    EXPECT_TRUE(Win3::FindEff("Fire2"));
}

TEST(CharacterEffects, BuyingDoesNotPutInUseTheSecondPressDoesAndTooLittleMoneyIsRefused) {
    Effects effects;
    Win3& shop = *effects.shop;
    effects.ShowEffect("Wave");
    PlayerInfo::Gem(10);
    shop.BuyButton();
    EXPECT_FALSE(Win3::GetEffIsBought(*shop.curEff()));
    EXPECT_EQ(PlayerInfo::Gem(), 10);

    PlayerInfo::Gem(1000);
    shop.BuyButton();
    EXPECT_TRUE(Win3::GetEffIsBought(*shop.curEff()));
    EXPECT_FALSE(Win3::GetEffInUse(*shop.curEff()));
    EXPECT_EQ(Win3::fullPathEffInUse(), "");
    shop.BuyButton();
    effects.ShowEffect("Fire2");
    shop.BuyButton();
    shop.BuyButton();
    EXPECT_EQ(Win3::fullPathEffInUse(), "Wave;Fire2;");
    EXPECT_EQ(PlayerInfo::Gem(), 300);

    effects.game.Restart();
    EXPECT_EQ(Win3::fullPathEffInUse(), "Wave;Fire2;") << "kept across a restart";
}

TEST(CharacterEffects, TheTextFormSwitchesItsEffectsOnAndAllOthersOff) {
    Effects effects;
    Material material;
    material.glow = 0.8f;
    Win3::SetMaterial("", material);
    EXPECT_FLOAT_EQ(material.glow, 0.8f) << "an empty text leaves the material alone";
    Win3::SetMaterial("Wave;Fire2;Nothing;", material);
    EXPECT_FLOAT_EQ(material.wave, 1.5f);
    EXPECT_FLOAT_EQ(material.fire, 1);
    EXPECT_FLOAT_EQ(material.glow, 0);
    EXPECT_FLOAT_EQ(material.tint.a, 0);
    Win3::SetMaterial("Gold;", material);
    EXPECT_GT(material.tint.a, 0);
    EXPECT_FLOAT_EQ(material.wave, 0);
}

TEST(CharacterEffects, TheAvatarWearsTheEffectsInUseWhenTheCharacterWindowCloses) {
    Effects effects;
    DataManager::SetIsUse(Win3::FindEff("Wave")->BoughtKey(), true);
    UpdatePlayerPanel::s()->SetPanel(false);
    Sprite* sprite = ControllPlayer::s()->GetObject().GetInChildren<Sprite>();
    ASSERT_TRUE(sprite);
    EXPECT_FLOAT_EQ(sprite->material.wave, 1.5f);
}

}  // namespace
}  // namespace md
