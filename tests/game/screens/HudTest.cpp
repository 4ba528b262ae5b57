// The HUD: the bars, the room label, the currency counters and the score pop-ups follow the
// run; the hub's level bar and day stone; the difficulty and tutorial panels.
#include <gtest/gtest.h>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/run/Characters.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/combat/run/PlayerStatistics.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/foundation/light/LightCycle.h"
#include "game/foundation/startup/AssetLoader.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/bag/MyBag.h"
#include "game/items/model/ItemPref.h"
#include "game/screens/ScreensFixture.h"
#include "game/screens/hud/HubHud.h"
#include "game/screens/hud/HudBars.h"
#include "game/screens/hud/HudCounters.h"
#include "game/screens/hud/SlotOnScreen.h"
#include "game/screens/panels/SetDifficultPanel.h"

namespace md {
namespace {

// Opens a scene, the first dungeon unless told otherwise, and lets two frames pass before the HUD
// is read.
struct Hud : ScreensGame {
    explicit Hud(const std::string& scene = "Dung1") : ScreensGame(scene) { game.Frames(2); }
    std::string HudText(const std::string& path) { return Text("hud", path); }
    float Fill(const std::string& path) { return Path("hud", path)->Get<UiImage>()->fillAmount; }
};

TEST(Hud, TheBarsShowTheRunsHealthAndShield) {
    Hud hud;
    // The label cuts both numbers to whole ones, 37 and 120, while the fill keeps the exact ratio
    // of 37.9 to 120.5.
    BarManager::s()->SetHeathBar(37.9f, 120.5f);
    EXPECT_EQ(hud.HudText("status/heath/value"), "37/120");
    EXPECT_FLOAT_EQ(hud.Fill("status/heath/frame/fill"), 37.9f / 120.5f);

    // From here the bar is not touched directly: setting the run's health or shield has to reach
    // it.
    PlayerInfo::s().Heath(PlayerInfo::MaxHeath() / 2);
    EXPECT_FLOAT_EQ(hud.Fill("status/heath/frame/fill"), 0.5f) << "the run state tells the bar";
    PlayerInfo::s().Energy(0);
    EXPECT_EQ(hud.HudText("status/energy/value"), fmt::format("0/{}", static_cast<int>(PlayerInfo::MaxEnergy())));
}

TEST(Hud, ThePortraitAndTheRoomLabel) {
    Hud hud;
    AvatarHUB::s()->SetTextRoom(6);
    EXPECT_EQ(hud.HudText("room"), "Room: 6");
    // NoRoom is a marker, not a number to print: it empties the label.
    AvatarHUB::s()->SetTextRoom(AvatarHUB::NoRoom);
    EXPECT_EQ(hud.HudText("room"), "");
    // The image name is built from the saved skin, so every skin needs an image called after it
    // with _portrait at the end.
    EXPECT_EQ(hud.Path("hud", "portrait/face")->Get<UiImage>()->image,
              Characters::SaveChar()->SaveSkin().skin + "_portrait")
        << "the portrait of the character played";
}

TEST(Hud, TheCountersShowTheRunsCurrenciesInTheDungeonAndTheSavedOnesInTheHub) {
    Hud hud;
    // Money and rock belong to the run. The gems and Ethernal set further down are kept outside
    // it, and the same two counters show them in the hub.
    PlayerInfo::s().Money(12);
    PlayerInfo::s().UpdateRock(3);
    EXPECT_EQ(hud.HudText("money/first/amount"), "12");
    EXPECT_EQ(hud.HudText("money/second/amount"), "3");
    EXPECT_EQ(hud.Path("hud", "money/first/icon")->Get<UiImage>()->image, "icon_coin");

    *GameManager::curScence = sceneIndex::Prison;
    // The current scene is set before the load, so the counters of the new HUD find the hub's
    // value when they choose their pair of currencies.
    hud.Load("Prison");
    PlayerInfo::Gem(40);
    PlayerInfo::Ethernal(7);
    EXPECT_EQ(hud.HudText("money/first/amount"), "40");
    EXPECT_EQ(hud.HudText("money/second/amount"), "7");
    EXPECT_EQ(hud.Path("hud", "money/first/icon")->Get<UiImage>()->image, "icon_gem");
}

TEST(Hud, TheCountersLeaveAndComeBack) {
    Hud hud;
    MoneyUI::s->Get()->SetPanel(false);
    // The counters slide and do not jump, so each direction gets half a second before its position
    // is read.
    hud.game.Run(0.5s);
    EXPECT_GT(hud.Path("hud", "money")->Get<UiRect>()->position.y, 50) << "above the edge";
    MoneyUI::s->Get()->SetPanel(true);
    hud.game.Run(0.5s);
    EXPECT_FLOAT_EQ(hud.Path("hud", "money")->Get<UiRect>()->position.y, -8);
}

TEST(Hud, AFifthScoreWhileFourShowRewritesTheLastLine) {
    Hud hud;
    const char* words[] = {"Knockout", "Critical", "1shot1kill", "Knockout", "Critical"};
    // Four lines hold 10 to 13; the fifth score replaces the 13 in line3. Only the display loses
    // it, as the total still adds up all five to 60.
    for (int i = 0; i < 5; i++) CombatSeams::scoreAdded->Emit(10 + i, words[i]);
    EXPECT_EQ(PlayerStatistics::s().score, 10 + 11 + 12 + 13 + 14);
    EXPECT_EQ(hud.HudText("scores/line0/points"), "+10");
    EXPECT_EQ(hud.HudText("scores/line3/points"), "+14");
    EXPECT_EQ(hud.HudText("scores/line3/word"), "Critical");
    hud.game.Run(1.5s);
    EXPECT_FALSE(hud.Path("hud", "scores/line0")->IsActiveSelf()) << "the pop-ups fade out";
}

// The bar starts at x = -450 and moves right by 450 / 13 for each level: level 13 ends at 0, level
// 1 at about -415.4.
TEST(Hud, TheLevelBarFillsToTheLevelReached) {
    struct Case {
        int level;
        float x;
        const char* text;
    };
    for (Case c : {Case{13, 0, "Level 13"}, Case{1, -450 + 450.0f / 13, "Level 1"}}) {
        Hud hud("Prison");
        DataManager::Save("platmanager.level", c.level);
        Object* bar = hud.game.GetApp().CreateObject("bar");
        bar->Add<UiRect>();
        Object* label = hud.game.GetApp().CreateObject("label");
        label->Add<UiRect>();
        label->Add<UiText>();
        auto* progress = hud.game.GetApp().CreateObject("progress")->Add<ProgessBar>();
        // Bar and label are handed over before the first frame, when the component begins its work
        // with them.
        progress->bar = Ref<UiRect>(bar->Get<UiRect>());
        progress->text = Ref<UiText>(label->Get<UiText>());
        hud.game.Frame();
        // One frame in, the bar must still stand at its empty position; the 2.2 seconds that
        // follow cover the whole fill.
        EXPECT_FLOAT_EQ(bar->Get<UiRect>()->position.x, -450);
        hud.game.Run(2.2s);
        EXPECT_NEAR(bar->Get<UiRect>()->position.x, c.x, 0.01f) << c.level;
        EXPECT_EQ(label->Get<UiText>()->text, c.text);
    }
}

TEST(Hud, TheStoneTurnsDayAndNight) {
    // The two starts lie on either side of the turning point: a time of 0.5 still goes on to 1,
    // and 0.51 goes to 0.
    for (auto [from, to] : {std::pair{0.5f, 1.0f}, std::pair{0.51f, 0.0f}}) {
        Hud hud("Prison");
        auto* cycle = hud.game.GetApp().CreateObject("cycle")->Add<LightCycle>();
        cycle->time = from;
        auto* stone = hud.game.GetApp().CreateObject("stone")->Add<SetTimeStone>();
        hud.game.Frame();
        stone->Click();
        // The time moves gradually after the click, so it is compared once the change has had 2.1
        // seconds to finish.
        hud.game.Run(2.1s);
        EXPECT_FLOAT_EQ(cycle->time, to) << from;
    }
}

TEST(Hud, TheDifficultyIsNormalUntilHardIsChosen) {
    Hud hud("Prison");
    auto* panel = hud.game.GetApp().CreateObject("difficulty")->Add<SetDifficultPanel>();
    // Nothing has been chosen yet, so this is the mode that holds without a saved choice.
    EXPECT_EQ(PlatManager::mode(), PlatManager::HardMode::Normal);
    panel->Hard();
    EXPECT_EQ(PlatManager::mode(), PlatManager::HardMode::Hard);
    panel->Normal();
    // The default of 0 differs from Normal's 1, so reading 1 proves that the choice was written.
    EXPECT_EQ(DataManager::Load("HardMode", 0), 1);
}

TEST(Hud, TheTutorialShowsItsGuidesOnceInTurn) {
    Hud hud("Prison");
    App& app = hud.game.GetApp();
    Object* root = app.CreateObject("tutorial");
    // The root stays inactive while the guides are added, so the tutorial does not start with an
    // incomplete list.
    root->SetActive(false);
    auto* tutorial = root->Add<Tutorial>();
    std::vector<Object*> guides;
    for (int i = 0; i < 3; i++) {
        guides.push_back(app.CreateObject("guide", root));
        guides.back()->SetActive(false);
        tutorial->guide.push_back(Ref<Object>(guides.back()));
    }
    // Gives the index of the first guide showing, or -1 if none is.
    auto shown = [&] {
        for (int i = 0; i < 3; i++)
            if (guides[static_cast<size_t>(i)]->IsActiveSelf()) return i;
        return -1;
    };
    root->SetActive(true);
    hud.game.Frame();
    EXPECT_EQ(shown(), 0);
    EXPECT_TRUE(DataManager::Load(Tutorial::key, false)) << "seen as soon as the first guide shows";
    std::vector<int> presses;
    // One press more than needed to close the tutorial: guides 1 and 2, then none, then the first
    // again. ShowNextGuide goes round even though the tutorial is already marked as seen.
    for (int i = 0; i < 4; i++) {
        tutorial->ShowNextGuide();
        presses.push_back(shown());
    }
    EXPECT_EQ(presses, (std::vector<int>{1, 2, -1, 0}));

    Object* again = app.Instantiate(*root);
    // The presses left guide 0 showing in the original, and the copy takes that over. Hiding all
    // its guides first means that one showing after the frame was opened by the copy itself.
    for (Object* guide : again->Children()) guide->SetActive(false);
    hud.game.Frame();
    for (Object* guide : again->Children()) EXPECT_FALSE(guide->IsActiveSelf()) << "not a second time";
}

TEST(Hud, TheFirstTwoArtifactsInUseTakeTheSlots) {
    Hud hud;
    hud.game.Spawn("item_manager");
    MyBag* bag = hud.game.Spawn("bag")->Get<MyBag>();
    hud.game.Frame();
    SlotOnScreen* slots = SlotOnScreen::s();
    ASSERT_NE(slots, nullptr);
    slots->RefeshUi();
    Object* controls = hud.Path("hud_controls");
    EXPECT_FALSE(controls->Find("artifact1")->IsActiveSelf()) << "no artifact, no slot";
    EXPECT_FALSE(controls->Find("artifact2")->IsActiveSelf());

    std::vector<ItemPref*> artifacts;
    // Three artifacts are put in use for two slots, so one must be left over. Slots are given out
    // in the order in which the artifacts entered the bag.
    for (int id : {156, 158, 159}) {
        ItemPref* item = bag->AddItem(id);
        ASSERT_NE(item, nullptr) << id;
        item->useableItem()->inUse = true;
        artifacts.push_back(item);
    }
    bag->AddItem(1);  // not an artifact
    // The bag is complete before this refresh, so the slots are filled from all four items at
    // once.
    slots->RefeshUi();
    EXPECT_EQ(slots->ItemInUse[0].Get(), artifacts[0]->artifactItem());
    EXPECT_EQ(slots->ItemInUse[1].Get(), artifacts[1]->artifactItem()) << "the third waits";
    EXPECT_TRUE(controls->Find("artifact2")->IsActiveSelf());
    // The slot's icon is the sprite of the item that fills it.
    EXPECT_EQ(controls->Find("artifact1/icon")->Get<UiImage>()->image, artifacts[0]->sprite());
}

}  // namespace
}  // namespace md
