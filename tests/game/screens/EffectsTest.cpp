/*
 * Taps its way through the effects page and checks what each press does to the purse, the saved
 * choice and the material that is drawn. An effect goes through three states: tried on, bought
 * with gems, and put in use by a further press of the same button. The effects in use are kept as
 * one text of names, which Win3 turns into material values for the preview and, once the window
 * closes, for the avatar in the hub. Buy and try act on the effect on view, so a test calls
 * ShowEffect first. The gems are set by hand before a purchase.
 */
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/dungeon/hub/PlayerEnterPrison.h"
#include "game/dungeon/run/DungeonSeams.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/screens/CharacterWindowGame.h"
#include "game/screens/achievements/AchievementPanel.h"
#include "game/screens/character/Win1.h"
#include "game/screens/character/Win3.h"

namespace md {
namespace {

// The hub's character window, opened at the entry, on its effects tab; the player taps it.
struct Effects : CharacterWindowGame {
    Effects() { Enter(); }
    // Hides the base method instead of overriding it, as neither is virtual. The tab has to be
    // tapped after the base has loaded the hub, since the window does not exist before.
    void Enter() {
        CharacterWindowGame::Enter();
        Tap("tabs/effects");
    }
    // Repeats the base version so that this struct's Enter is the one called; the inherited
    // ComeBack would call the base's Enter and never tap the effects tab.
    void ComeBack() {
        game.Restart();
        Enter();
    }
    Win3& Shop() { return *Win3::s(); }
    void ShowEffect(const std::string& name) {
        // Stops after one press more than the table has entries, so a name that is not in the
        // table ends in the failed check below and not in an endless loop.
        for (size_t i = 0; i <= Win3::effs().size() && Shop().curEff()->name != name; i++) Tap("effects/choice/next");
        ASSERT_EQ(Shop().curEff()->name, name);
    }
    // Two previews are compared: worn carries the effects in use together with one being tried,
    // alone carries just the effect on view.
    Material& Worn() { return At("effects/stage/worn")->Get<Sprite>()->material; }
    Material& Alone() { return At("effects/stage/alone")->Get<Sprite>()->material; }
};

TEST(CharacterEffects, TheTableOffersEightOrMoreLooksAmongThemWaveAndFire2) {
    Effects effects;
    EXPECT_GE(Win3::effs().size(), 8u);
    EXPECT_TRUE(Win3::FindEff("Wave"));
    EXPECT_TRUE(Win3::FindEff("Fire2"));
}

TEST(CharacterEffects, TheTabShowsTheEffectsPageInPlaceOfThePetsAndBack) {
    Effects effects;
    EXPECT_TRUE(effects.At("effects")->IsActive());
    EXPECT_FALSE(effects.At("shop")->IsActive());
    EXPECT_EQ(effects.Text("effects/choice/name/label"), Win3::effs().front().name);
    effects.Tap("tabs/shop");
    EXPECT_TRUE(effects.At("shop")->IsActive());
    EXPECT_FALSE(effects.At("effects")->IsActive());
}

TEST(CharacterEffects, BuyingDoesNotPutInUseTheSecondPressDoesAndTooLittleMoneyIsRefused) {
    Effects effects;
    effects.ShowEffect("Wave");
    EXPECT_EQ(effects.Text("effects/buy/label"), "300");
    EXPECT_TRUE(effects.At("effects/buy/label/icon")->IsActive()) << "the price shows its currency";
    EXPECT_FALSE(effects.At("effects/buy/label/icon")->Get<UiImage>()->image.empty());

    PlayerInfo::Gem(10);
    effects.Tap("effects/buy");
    EXPECT_FALSE(Win3::GetEffIsBought(*effects.Shop().curEff()));
    EXPECT_EQ(PlayerInfo::Gem(), 10);
    // Passes if the notice is still queued or is already sliding, since by this frame it may have
    // left the queue.
    EXPECT_FALSE(AnnounceManager::s()->stackNotiSlide.empty() && !AnnounceManager::s()->isRunningNotiSlide)
        << "the refusal is told";

    PlayerInfo::Gem(1000);
    effects.Tap("effects/buy");
    EXPECT_TRUE(Win3::GetEffIsBought(*effects.Shop().curEff()));
    EXPECT_EQ(Win3::fullPathEffInUse(), "") << "bought, not yet in use";
    EXPECT_EQ(effects.Text("effects/buy/label"), "Not Use");
    EXPECT_FALSE(effects.At("effects/try")->IsActive()) << "nothing to try on once bought";
    // The same button moves a bought effect from "Not Use" to "Used", which is why Wave is pressed
    // a second time before Fire2 comes on view.
    effects.Tap("effects/buy");
    effects.ShowEffect("Fire2");
    effects.Tap("effects/buy");
    effects.Tap("effects/buy");
    EXPECT_EQ(effects.Text("effects/buy/label"), "Used");
    // Every name is followed by a semicolon, the last one too; the label on the page shows the
    // same list joined by commas.
    EXPECT_EQ(Win3::fullPathEffInUse(), "Wave;Fire2;");
    EXPECT_EQ(effects.Text("effects/worn"), "In use: Wave, Fire2");
    // 1000 less the 300 for Wave leaves 700, and 400 of that goes on Fire2. The presses that put
    // them in use cost nothing.
    EXPECT_EQ(PlayerInfo::Gem(), 300);
    EXPECT_FLOAT_EQ(effects.Worn().wave, 1.5f) << "the character wears both at once";
    EXPECT_FLOAT_EQ(effects.Worn().fire, 1);
    EXPECT_FLOAT_EQ(effects.Alone().fire, 1) << "the effect on view alone";
    EXPECT_FLOAT_EQ(effects.Alone().wave, 0);
    EXPECT_EQ((*AchievementPanel::effectsBought)(), 2);

    effects.ComeBack();
    EXPECT_EQ(Win3::fullPathEffInUse(), "Wave;Fire2;") << "kept across a restart";
    EXPECT_FLOAT_EQ(effects.Worn().wave, 1.5f);
    EXPECT_EQ(effects.Text("effects/worn"), "In use: Wave, Fire2");
    EXPECT_EQ((*AchievementPanel::effectsBought)(), 2);
}

TEST(CharacterEffects, AnEffectNotBoughtCanBeTriedOnUntilTheNextOneIsShown) {
    Effects effects;
    effects.ShowEffect("Glow");
    effects.Tap("effects/try");
    EXPECT_FLOAT_EQ(effects.Worn().glow, 0.8f);
    EXPECT_FALSE(Win3::GetEffIsBought(*Win3::FindEff("Glow")));
    effects.Tap("effects/try");
    EXPECT_FLOAT_EQ(effects.Worn().glow, 0) << "a second press takes it off";
    effects.Tap("effects/try");
    // The effect is on trial again at this point, so it is the change of view that must take it
    // off.
    effects.Tap("effects/choice/next");
    EXPECT_FLOAT_EQ(effects.Worn().glow, 0) << "what was tried goes back to the effects in use";
}

TEST(CharacterEffects, TheTextFormSwitchesItsEffectsOnAndAllOthersOff) {
    Effects effects;
    // A local material, not one of the previews, shows the work of SetMaterial by itself. The glow
    // set by hand is there to be wiped by the first text that names other effects.
    Material material;
    material.glow = 0.8f;
    Win3::SetMaterial("", material);
    EXPECT_FLOAT_EQ(material.glow, 0.8f) << "an empty text leaves the material alone";
    // Nothing is no effect of the table: it is passed over and does not stop Wave and Fire2 from
    // being applied.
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
    PlayerInfo::Gem(1000);
    effects.ShowEffect("Wave");
    effects.Tap("effects/buy");
    effects.Tap("effects/buy");
    // Closing the window is the step under test: the avatar is read only after it.
    effects.Tap("close");
    EXPECT_FALSE(UpdatePlayerPanel::s()->IsOpen());
    Sprite* sprite = ControllPlayer::s()->GetObject().GetInChildren<Sprite>();
    ASSERT_TRUE(sprite);
    EXPECT_FLOAT_EQ(sprite->material.wave, 1.5f);
}

}  // namespace
}  // namespace md
