/*
 * Plays the hub's character window through its buttons and checks what is shown against what is
 * stored. Each test builds a Window, which enters the hub, and whose destructor fails the test if
 * errors were logged meanwhile. Taps buy, choose and upgrade characters, pets and skins; the
 * results are read back through Win1, Win2, the character table and the gem count. Tests set the
 * gems just before a purchase, so the remainder shows exactly what was taken. Where a choice must
 * last, ComeBack is called and the same values are read again.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/combat/player/PlayerSeams.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/dungeon/hub/PlayerEnterPrison.h"
#include "game/dungeon/run/DungeonSeams.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/screens/CharacterWindowGame.h"
#include "game/screens/achievements/AchievementPanel.h"
#include "game/screens/character/Win1.h"

namespace md {
namespace {

// The hub with its character window, which opens at every entry; the player taps its buttons.
struct Window : CharacterWindowGame {
    // The count is taken before Enter runs, so errors logged while the hub loads are included. It
    // is a baseline because the log's counter does not start at zero for each test.
    Window() : errorsAtStart(Log::ErrorCount()) { Enter(); }
    ~Window() { EXPECT_EQ(Log::ErrorCount(), errorsAtStart) << "errors were logged"; }
    /// Answers the question of the modal window.
    void Confirm() {
        ModalWindow* window = AnnounceManager::s()->modalWindow.Get();
        // A failed assertion leaves only Confirm, not the test that called it, so the test's later
        // checks still run.
        ASSERT_TRUE(window && window->IsOpen());
        window->confirmButton->Click();
        game.Frame();
    }
    // A panel that does not exist counts as closed, so this can be asked at any time.
    bool Open() { return UpdatePlayerPanel::s() && UpdatePlayerPanel::s()->IsOpen(); }
    int errorsAtStart;
};

// Gives a reference to the entry in the table, so later upgrades are seen through it. An unknown
// id throws, which fails the test at once instead of handing back a null.
const InternalData::Player& Character(const std::string& id) {
    for (const InternalData::Player& character : Characters::players())
        if (character.id == id) return character;
    throw std::runtime_error("no character " + id);
}

TEST(CharacterWindow, OpensAtTheHubWithTheFreeCharacterChosenAndClosesOnItsButton) {
    Window window;
    ASSERT_TRUE(window.Open());
    EXPECT_EQ(window.Text("hero/name/label"), "Archer");
    EXPECT_EQ(window.Text("hero/stat0/value"), "90 / 150") << "a whole stat reads without decimals";
    EXPECT_FALSE(window.Shown("hero/buy")) << "the first character costs nothing";
    EXPECT_EQ(*PlayerSeams::characterId, "Archer");
    window.Tap("close");
    EXPECT_FALSE(window.Open());
}

TEST(CharacterWindow, BuyingACharacterChoosesItKeepsItAndIsRefusedWithoutGems) {
    Window window;
    EXPECT_EQ((*AchievementPanel::charactersBought)(), 0) << "the free character is not counted as bought";
    window.Tap("hero/next");
    EXPECT_EQ(window.Text("hero/name/label"), "Knight");
    ASSERT_TRUE(window.Shown("hero/buy"));
    EXPECT_EQ(window.Text("hero/buy/label"), "500 Gem");

    // One gem short of the price of 500, the nearest amount that must be refused.
    PlayerInfo::Gem(499);
    window.Tap("hero/buy");
    EXPECT_EQ(PlayerInfo::Gem(), 499) << "refused, nothing taken";
    EXPECT_FALSE(Character("Knight").isBought());
    // Neither browsing to the Knight nor the refused purchase changes the character in use, which
    // is still the first.
    EXPECT_EQ(Win1::SelectCharIndex(), 0);

    PlayerInfo::Gem(520);
    window.Tap("hero/buy");
    EXPECT_EQ(PlayerInfo::Gem(), 20);
    EXPECT_FALSE(window.Shown("hero/buy"));
    // Buying also chooses; no further tap is needed.
    EXPECT_EQ(Win1::SaveChar()->id, "Knight");

    window.ComeBack();
    EXPECT_TRUE(Character("Knight").isBought());
    EXPECT_EQ(Win1::SaveChar()->id, "Knight");
    EXPECT_EQ(window.Text("hero/name/label"), "Knight") << "the window opens at the character in use";
    EXPECT_EQ(PlayerInfo::Gem(), 20);
    EXPECT_EQ((*AchievementPanel::charactersBought)(), 1) << "counted for the achievement";
}

TEST(CharacterWindow, AStatClimbsInEqualStepsAndStopsAtItsMaximum) {
    Window window;
    const InternalData::Player& archer = Character("Archer");
    // The range is split evenly over the upgrades. From 90 to 150, for example, six upgrades would
    // add 10 each.
    float step = (archer.MaxHeath - archer.MinHeath) / static_cast<float>(archer.numOfUpdate);
    // Pays for every upgrade and leaves 5, which is too little for the one more that is tried
    // afterwards.
    PlayerInfo::Gem(archer.UpdateAmount * archer.numOfUpdate + 5);
    for (int i = 1; i <= archer.numOfUpdate; i++) {
        window.Tap("hero/stat0/up");
        // The tap only opens a question; the upgrade is made when it is answered.
        window.Confirm();
        // The expected value is worked out from the minimum each time, so rounding in the test
        // does not build up over the loop.
        EXPECT_NEAR(archer.Heath(), archer.MinHeath + step * static_cast<float>(i), 0.01f) << "upgrade " << i;
    }
    EXPECT_FLOAT_EQ(archer.Heath(), archer.MaxHeath);
    EXPECT_EQ(PlayerInfo::Gem(), 5);
    window.Tap("hero/stat0/up");
    EXPECT_FALSE(AnnounceManager::s()->modalWindow->IsOpen()) << "no question at the maximum";
    EXPECT_EQ(PlayerInfo::Gem(), 5) << "no gems for a stat at its maximum";

    // This stat is still at its minimum, so the question does open, and the lack of gems is found
    // only after the answer.
    window.Tap("hero/stat1/up");
    window.Confirm();
    EXPECT_EQ(PlayerInfo::Gem(), 5) << "too few gems: refused";
    EXPECT_FLOAT_EQ(archer.Speed(), archer.MinMoveSpeed);

    // Copied before ComeBack, and the Archer is looked up afresh afterwards, so the check does not
    // lean on the reference taken earlier.
    float maximum = archer.MaxHeath;
    window.ComeBack();
    EXPECT_FLOAT_EQ(Character("Archer").Heath(), maximum);
}

// Browsing to a character not bought must not let its upgrade be judged by the one in use.
TEST(CharacterWindow, TheUpgradeTestsTheCharacterOnView) {
    Window window;
    const InternalData::Player& archer = Character("Archer");
    const InternalData::Player& knight = Character("Knight");
    knight.isBought(true);
    // The Knight is full and the Archer is at the minimum, so the two give opposite results: no
    // question for the Knight, a question for the Archer.
    knight.Heath(knight.MaxHeath);
    archer.Heath(archer.MinHeath);
    PlayerInfo::Gem(1000);
    window.Tap("hero/next");
    ASSERT_EQ(window.Text("hero/name/label"), "Knight");
    window.Tap("hero/stat0/up");
    EXPECT_FALSE(AnnounceManager::s()->modalWindow->IsOpen());
    EXPECT_EQ(PlayerInfo::Gem(), 1000);
}

TEST(CharacterWindow, AStoredIndexOutsideTheTablesReadsAsTheDefault) {
    Window window;
    // The indexes are written straight to the store, past the end of each table, since the
    // window's buttons would not produce them.
    DataManager::Save(Win1::selectCharKey, 99);
    DataManager::Save("player.Archer.selectSkin", 42);
    DataManager::Save(Win2::chosenPetKey, 17);
    EXPECT_EQ(Win1::SelectCharIndex(), 0);
    ASSERT_TRUE(Win1::selecSkin());
    // Two defaults apply in turn: character 99 falls back to the first, and that character's skin
    // 42 falls back to its first skin.
    EXPECT_EQ(Win1::selecSkin()->id, "Archer");
    // For pets the default is none at all, not the first in the table.
    EXPECT_EQ(Win2::SelectPet(), nullptr);
}

TEST(CharacterWindow, FullSkinKeysResolveOnlyForKnownCharactersAndSkins) {
    Window window;
    struct Case {
        const char* key;
        const char* skin;
    };
    // A key is a character's id, a semicolon and a skin's id. The cases after the valid one are a
    // skin that is not the Knight's, an unknown character, and a key with no semicolon.
    for (Case c : {Case{"Knight;Shadow Knight", "Shadow Knight"}, Case{"Knight;Frost Archer", nullptr},
                   Case{"Nobody;Knight", nullptr}, Case{"Knight", nullptr}}) {
        const PlayerSkin* skin = Win1::GetPlayerSkin(c.key);
        if (c.skin) {
            ASSERT_TRUE(skin) << c.key;
            EXPECT_EQ(skin->id, c.skin);
        } else {
            EXPECT_EQ(skin, nullptr) << c.key;
        }
    }
}

TEST(PetAndSkinShop, BuyingChoosesAtOnceSurvivesARestartAndIsRefusedWithoutMoney) {
    Window window;
    EXPECT_EQ(Win2::SelectPet(), nullptr) << "a fresh player has no pet";
    EXPECT_EQ((*AchievementPanel::petsBought)(), 0);
    EXPECT_EQ(window.Text("shop/pet/name/label"), "Fox");
    PlayerInfo::Gem(100);
    window.Tap("shop/pet/buy");
    EXPECT_EQ(Win2::SelectPet(), nullptr);
    EXPECT_EQ(PlayerInfo::Gem(), 100);

    // The Fox costs 300, so 350 leaves 50, while the 100 above was refused and kept.
    PlayerInfo::Gem(350);
    window.Tap("shop/pet/buy");
    ASSERT_TRUE(Win2::SelectPet());
    EXPECT_EQ(Win2::SelectPet()->name, "Fox");
    EXPECT_EQ(PlayerInfo::Gem(), 50);
    window.Tap("shop/pet/next");
    EXPECT_EQ(Win2::SelectPet()->name, "Fox") << "stepping onto a pet not bought keeps the choice";

    window.Tap("shop/skin/next");
    EXPECT_EQ(window.Text("shop/skin/name/label"), "Forest Archer");
    // Exactly the price of the skin: an equal amount is enough and leaves zero.
    PlayerInfo::Gem(300);
    window.Tap("shop/skin/buy");
    EXPECT_EQ(Win1::selecSkin()->id, "Forest Archer") << "a bought skin is worn at once";
    EXPECT_EQ(PlayerInfo::Gem(), 0);

    window.ComeBack();
    EXPECT_EQ(Win2::SelectPet()->name, "Fox");
    // The Fox is the first pet, index 0. The fallback of -1 tells a stored 0 from a key that was
    // never written.
    EXPECT_EQ(DataManager::Load(std::string("pet.chosen"), -1), 0) << "the choice is stored by its index";
    EXPECT_EQ((*AchievementPanel::petsBought)(), 1) << "counted for the achievement";
    EXPECT_EQ(Win1::selecSkin()->id, "Forest Archer");
    EXPECT_EQ(window.Text("shop/skin/name/label"), "Forest Archer") << "the shop starts at the skin worn";
}

// The skin shop lists the skins of the character on view and starts at its own stored skin,
// not at the index stored for the character in use.
TEST(PetAndSkinShop, TheSkinShopStartsAtTheStoredSkinOfTheCharacterOnView) {
    Window window;
    // The two stored indexes differ on purpose: a shop that used the Archer's 3 for the Knight
    // would not show "Golden Knight", which is the Knight's skin 1.
    Character("Archer").SelectSkinIndex(3);
    Character("Knight").SelectSkinIndex(1);
    Character("Knight").UnlockKeySkin(1);
    // The window was opened before the indexes were stored, so it is closed and the hub entered
    // again to have them read.
    window.Tap("close");
    window.Enter();
    window.Tap("hero/next");
    EXPECT_EQ(window.Text("shop/skin/name/label"), "Golden Knight");
}

}  // namespace
}  // namespace md
