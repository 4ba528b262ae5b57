/*
 * Checks the state of one run: the stats taken from the chosen character, health and shield,
 * currencies, the player's name, the saved record of a run and its statistics. Most of this lives
 * in shared objects reached through PlayerInfo::s() and PlayerStatistics::s(), so each test first
 * builds a GameFixture or an ItemWorld. NewPlayerInFo then copies the character's stats into the
 * run, and Save and LoadFromSave carry the run across a restart. Where the run needs an answer
 * from elsewhere in the game, tests put their own functions or objects into the hooks of RunSeams,
 * GamePlay, Characters and CombatSeams.
 */
#include <gtest/gtest.h>

#include "game/combat/run/Characters.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/combat/run/PlayerStatistics.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/ItemWorld.h"

namespace md {
namespace {

/// Perks and enchantments as a table: (player, perk) -> first number.
class FakePerks : public IPerkBook {
public:
    // Keyed by perk or enchantment id alone. The player id passed to the methods is ignored, so an
    // entry counts for every character.
    std::map<int, float> perks, enchantments;
    // Values are stored as whole percentages and divided here: an entry of 10 is read as 10 by
    // GetValueSkillFirst and as 0.1 by this method.
    float GetPercentSkillFirst(int, int perk) override { return GetValueSkillFirst(-1, perk) / 100; }
    float GetValueSkillFirst(int, int perk) override { return perks.count(perk) ? perks[perk] : 0; }
    float GetValueSkill(int id, int perk, int index) override { return index == 0 ? GetValueSkillFirst(id, perk) : 0; }
    // The count comes first because operator[] would insert a zero for a missing id, and
    // EnchantmentInUse would from then on report it as in use.
    float EnchantmentSearch(int id) override { return enchantments.count(id) ? enchantments[id] : 0; }
    bool EnchantmentInUse(int id) override { return enchantments.count(id) > 0; }
};

TEST(CharactersTest, SixCharactersArcherFirstAndThePlagueDoctorSixth) {
    GameFixture game;
    const std::vector<InternalData::Player>& players = Characters::players();
    ASSERT_EQ(players.size(), 6u);
    EXPECT_EQ(players[0].id, "Archer");
    EXPECT_EQ(players[5].id, "PlagueDoctor");
    for (const InternalData::Player& player : players) {
        EXPECT_GE(player.skins.size(), 4u) << player.id;
        EXPECT_FALSE(player.skills.empty()) << player.id;
        // Strictly less, so that every character has room to raise its health. The getter and
        // setter tests below also need a real range to clamp to.
        EXPECT_LT(player.MinHeath, player.MaxHeath) << player.id;
    }
    const PlayerSkin& shadow = players[1].skins[3];
    EXPECT_EQ(shadow.id, "Shadow Knight");
    EXPECT_EQ(shadow.skin, "knight_shadow");
}

TEST(CharactersTest, StatsKeysSkinsAndAbilitySlots) {
    GameFixture game;
    // A copy, not a reference, because AmountMoney is changed further down and the shared list of
    // characters should stay as it was loaded.
    InternalData::Player knight = Characters::players()[1];
    EXPECT_EQ(knight.Heath(), knight.MinHeath);
    // Health is limited when it is read: the store holds 50 more than the maximum, and the getter
    // still answers the maximum. Speed, two lines on, is limited when it is written, so the store
    // itself already holds the minimum.
    DataManager::Save(knight.GetKeyHeath(), knight.MaxHeath + 50);
    EXPECT_EQ(knight.Heath(), knight.MaxHeath);
    knight.Speed(knight.MinMoveSpeed - 10);
    EXPECT_EQ(DataManager::Load(knight.GetKeySpeed(), 0.0f), knight.MinMoveSpeed);

    EXPECT_EQ(knight.getSkillIndex(), 0);
    DataManager::SetIsUse(knight.GetKeySkill(3), true);
    EXPECT_EQ(knight.getSkillIndex(), 0) << "slot 3 is not one of the three";
    // Slots 2 and 1 are now both in use, set in descending order. The answer 1 shows that the
    // lowest slot wins, not the one set last.
    DataManager::SetIsUse(knight.GetKeySkill(2), true);
    DataManager::SetIsUse(knight.GetKeySkill(1), true);
    EXPECT_EQ(knight.getSkillIndex(), 1);
    EXPECT_EQ(knight.saveSkill()->idItem, 159);

    knight.AmountMoney = 130;
    EXPECT_EQ(knight.GetPrice(), 200);
    knight.SelectSkinIndex(2);
    EXPECT_EQ(knight.GetFullKeySkin(), "Knight;Crimson Knight");
    EXPECT_EQ(DataManager::Load("player.Knight.selectSkin", 0), 2);
    // Selecting a skin stores only the choice. Owning it is a separate key, which UnlockKeySkin
    // writes for skin 2 on the next line.
    EXPECT_FALSE(knight.GetBoughtSkin("Crimson Knight"));
    knight.UnlockKeySkin(2);
    EXPECT_TRUE(DataManager::Load("player.Knight.Crimson Knight", false));
}

// Damage beyond the shield spills over into health: 30 against a shield of 20 leaves 0 and costs
// 10 health. A negative amount heals and passes the shield by, so -15 leaves the shield at 20 and
// shows as a loss of -15.
TEST(RunStateTest, DamageTakesTheShieldFirstAndHealsHealth) {
    GameFixture game;
    PlayerInfo::NewPlayerInFo();
    float max = PlayerInfo::MaxHeath();
    // Each row starts 20 below the maximum. With at least 40 to begin with, the loss of 10 cannot
    // kill, and the heal of 15 is not cut off at the top.
    ASSERT_GE(max, 40);
    struct Case {
        float shield, dame;
        float shieldAfter, heathLost;
    };
    for (Case c : {Case{20, 30, 0, 10}, Case{20, 10, 10, 0}, Case{0, 5, 0, 5}, Case{20, -15, 20, -15}}) {
        PlayerInfo& info = PlayerInfo::s();
        info.Heath(max - 20);
        info._Energy = c.shield;
        info.TakeDame(c.dame);
        EXPECT_FLOAT_EQ(info.Energy(), c.shieldAfter) << c.dame;
        EXPECT_FLOAT_EQ(max - 20 - info.Heath(), c.heathLost) << c.dame;
    }
}

TEST(RunStateTest, Perk60HealsTheShieldUntilItIsFull) {
    GameFixture game;
    *RunSeams::ownsPerk = [](int, int perk) { return perk == 60; };
    PlayerInfo& info = PlayerInfo::s();
    float maxShield = PlayerInfo::MaxEnergy();
    info._Heath = 50;
    info._Energy = maxShield - 15;
    // The shield lacks 15 and takes the whole heal of 20. The 5 left over are dropped, not passed
    // on, so health stays at 50. Only the second heal, which finds the shield full, reaches
    // health.
    info.TakeDame(-20);
    EXPECT_FLOAT_EQ(info.Energy(), maxShield);
    EXPECT_FLOAT_EQ(info.Heath(), 50);
    info.TakeDame(-20);
    EXPECT_FLOAT_EQ(info.Heath(), 70);
}

TEST(RunStateTest, ANewRunTakesTheCharactersStatsOrWaitsForThem) {
    {
        GameFixture game;
        const InternalData::Player& archer = Characters::players()[0];
        archer.ATK(12);
        PlayerInfo::NewPlayerInFo();
        EXPECT_FLOAT_EQ(PlayerInfo::s().atk, 12);
        EXPECT_FLOAT_EQ(PlayerInfo::s().speed, archer.MinMoveSpeed);
        EXPECT_FLOAT_EQ(PlayerInfo::s().Heath(), PlayerInfo::MaxHeath());
        EXPECT_EQ(PlayerInfo::s().curlevelDung, 1);
        EXPECT_FLOAT_EQ((*GamePlay::playerAtk)(), 12);
    }
    GameFixture game(GameOptions().WithContent(ContentFolder{}.Path()));
    InternalData::Player late;
    late.id = "Late";
    // With minimum equal to maximum the stat has just one possible value, so 14 and 80 can be
    // expected without saving anything first.
    late.MinATK = late.MaxATK = 14;
    late.MinMoveSpeed = late.MaxMoveSpeed = 80;
    bool ready = false;
    *Characters::selectedCharacter = [&] { return ready ? &late : nullptr; };
    // The character hook answers null at this point. The new run has to start anyway with its
    // default attack of 10 and keep asking, so that the stats arrive within a second of ready
    // turning true.
    PlayerInfo::NewPlayerInFo();
    game.Run(1.5s);
    EXPECT_FLOAT_EQ(PlayerInfo::s().atk, 10) << "no character yet";
    ready = true;
    game.Run(1s);
    EXPECT_FLOAT_EQ(PlayerInfo::s().atk, 14);
    EXPECT_FLOAT_EQ(PlayerInfo::s().speed, 80);
}

TEST(RunStateTest, LowHealthWarnsAndReddensTheScreen) {
    GameFixture game;
    std::vector<float> alphas;
    std::vector<bool> warnings;
    auto red = RunSeams::redScreen->Connect([&alphas](float a) { alphas.push_back(a); });
    auto low = RunSeams::lowHeathWarning->Connect([&warnings](bool w) { warnings.push_back(w); });
    float max = PlayerInfo::MaxHeath();
    for (float ratio : {0.1f, 0.2f, 0.25f, 0.5f}) PlayerInfo::s().Heath(ratio * max);
    // The two signals have different limits: at a quarter of full health the warning is still on
    // while the red has already faded to 0. The lists are compared before health is set again,
    // since that could add a fifth entry.
    EXPECT_EQ(alphas, (std::vector<float>{0.4f, 0.2f, 0, 0}));
    EXPECT_EQ(warnings, (std::vector<bool>{true, true, true, false}));
    PlayerInfo::s().Heath(max * 3);
    EXPECT_FLOAT_EQ(PlayerInfo::s().Heath(), max);
}

TEST(RunStateTest, MaximumHealthAndShieldFollowCharacterPerksKillsArmourAndCrystal) {
    ItemWorld world;
    // The shared hook keeps a plain pointer to this local object, so it has to be set back to null
    // before the test returns.
    FakePerks perks;
    *CombatSeams::perks = &perks;
    const InternalData::Player& archer = Characters::players()[0];
    EXPECT_FLOAT_EQ(PlayerInfo::MaxHeath(), archer.MinHeath);
    perks.perks = {{2, 10}, {62, 1}, {1, 20}, {60, 50}};
    PlayerStatistics::s().monsterKillTotal = 5;
    float m = archer.MinHeath * 1.1f;
    // Perk 2 adds 10 % to the base, and perk 62 adds 1 % of that result for each kill. A base of
    // 100 gives 110, and five kills make it 115.5. The enchantment below then lifts that by a
    // fifth to 138.6.
    EXPECT_FLOAT_EQ(PlayerInfo::MaxHeath(), m + m * 0.01f * 5);
    perks.enchantments[31] = 20;  // a fifth more, its value a percentage
    EXPECT_NEAR(PlayerInfo::MaxHeath(), 1.2f * (m + m * 0.01f * 5), 1e-3f);
    perks.enchantments.clear();
    ItemPref& armour = world.New(262);
    armour.useableItem()->inUse = true;
    world.Bag().AddItem(armour);
    world.Bag().AddItem(world.New(ItemIds::EnergyCrystal));
    EXPECT_FLOAT_EQ(PlayerInfo::GetMaxShield(false), archer.MinEnergy);
    // The flat 20 is added before the factors, so the order matters. A base of 80 becomes 100,
    // then 125, then 150 with perk 1, and half of that, 75, with perk 60. GetMaxShield(false)
    // above leaves all of this out.
    EXPECT_FLOAT_EQ(PlayerInfo::MaxEnergy(), (archer.MinEnergy + 20) * 1.25f * 1.2f * 0.5f);
    *CombatSeams::perks = nullptr;
}

TEST(RunStateTest, CurrenciesById) {
    GameFixture game;
    PlayerInfo& info = PlayerInfo::s();
    int refreshes = 0;
    auto counter = RunSeams::currencyChanged->Connect([&refreshes] { refreshes++; });
    EXPECT_EQ(info.Add(777, 5), 5);
    EXPECT_EQ(refreshes, 0) << "the run currencies are written without a refresh";
    EXPECT_EQ(info.Add(778, 2), 2);
    EXPECT_EQ(info.Add(800, 5), 5);
    EXPECT_EQ(SaveData::gemCollectTotal(), 5);
    EXPECT_EQ(refreshes, 1);
    // Sets the balance to 3 instead of subtracting 3. The collected total only follows gains, so
    // it stays at 5. The 3 gems left are what the purchase from currency 800 spends below.
    PlayerInfo::Gem(3);
    EXPECT_EQ(SaveData::gemCollectTotal(), 5) << "spending is not collecting";
    EXPECT_EQ(info.Add(165, 4), 4);
    EXPECT_EQ(info.Add(801, 6), 6);
    // An unknown id is no error: adding to it yields 0, its balance reads as 0, and buying with it
    // takes the fail path.
    EXPECT_EQ(info.Add(12, 6), 0);
    EXPECT_EQ(info.Get(12), 0);
    EXPECT_EQ(PlayerInfo::GetName(777), "Coint");

    struct Case {
        int id, price;
        bool bought;
        int left;
    };
    // The rows share one PlayerInfo and run in order. The first spends all 5 of currency 777,
    // which is why the second cannot pay even 1.
    for (Case c : {Case{777, 5, true, 0}, Case{777, 1, false, 0}, Case{800, 3, true, 0}, Case{12, 1, false, 0}}) {
        bool success = false, fail = false;
        info.BuyProcess(c.id, c.price, [&fail] { fail = true; }, [&success] { success = true; });
        EXPECT_EQ(success, c.bought) << c.id << " for " << c.price;
        EXPECT_EQ(fail, !c.bought) << c.id << " for " << c.price;
        EXPECT_EQ(info.Get(c.id), c.left);
    }
}

TEST(RunStateTest, APlayerNameIsMadeOnceAndCutBetweenCharacters) {
    GameFixture game;
    std::string name = PlayerInfo::PlayerName();
    ASSERT_EQ(name.rfind("user", 0), 0u);
    EXPECT_GE(name.size(), 10u);
    EXPECT_LE(name.size(), 11u);
    // The generated name is stored on first use. A new one made on each call would differ here.
    EXPECT_EQ(PlayerInfo::PlayerName(), name);
    PlayerInfo::PlayerName(std::string(150, 'a'));
    EXPECT_EQ(PlayerInfo::PlayerName(), std::string(100, 'a'));
    std::string accented;
    // This letter takes two bytes in UTF-8, so 120 of them are 240 bytes. Cutting after 100
    // characters leaves 200 bytes, where a limit counted in bytes would leave only half as many
    // letters.
    for (int i = 0; i < 120; i++) accented += "\xC3\xA9";  // é
    PlayerInfo::PlayerName(accented);
    EXPECT_EQ(PlayerInfo::PlayerName().size(), 200u) << "a hundred whole characters";
}

TEST(RunStateTest, AContinueRestoresTheRecordAndSkipsAnUnknownItem) {
    GameFixture::RepositoryContent();
    int level = 4;
    {
        ItemWorld world;
        *GamePlay::dungeonLevel = [&level] { return level; };
        PlayerInfo::NewPlayerInFo();
        PlayerInfo::s().Money(33);
        PlayerInfo::s().killMontotal = 12.5f;
        for (int id : {50, 149, 141}) world.Bag().AddItem(world.New(id));
        // Saving with true also ends the run on this side: the bag is emptied and exitSave starts
        // to report a record waiting to be continued.
        PlayerInfo::s().Save(true);
        EXPECT_TRUE(MyBag::Items().empty());
        EXPECT_TRUE(PlayerInfo::exitSave());
        // An id the catalogue no longer knows, between two that it does.
        PlayerInfo::s().items = {50, 9999, 141};
        // Writes the altered record over the saved one through the store, under the same file and
        // key that LoadFromSave reads. Id 149 is replaced by 9999, so neither of them may come
        // back.
        world.game.GetApp()
            .Get<SaveStore>()
            .File(PlayerInfo::filePath)
            .Save(PlayerInfo::key, nlohmann::json(PlayerInfo::s()).dump());
        world.game.Frame();
        world.game.Restart();
        // After the restart the item manager and the bag have to exist again before the load,
        // which looks up the saved ids and puts the items into the bag.
        world.game.Spawn("item_manager");
        world.game.Spawn("bag");
        int restoredLevel = 0;
        *RunSeams::setDungeonLevel = [&restoredLevel](int l) { restoredLevel = l; };
        EXPECT_TRUE(PlayerInfo::s().LoadFromSave(true));
        EXPECT_EQ(restoredLevel, 4);
        EXPECT_EQ(PlayerInfo::s().Money(), 33);
        EXPECT_FLOAT_EQ(PlayerInfo::s().killMontotal, 12.5f);
        std::vector<int> ids;
        for (ItemPref* item : MyBag::Items()) ids.push_back(item->id);
        // The unknown id is skipped and the items after it are still restored, in their saved
        // order.
        EXPECT_EQ(ids, (std::vector<int>{50, 141}));
        // A continue uses the record up, so a second load finds nothing and answers false.
        EXPECT_FALSE(PlayerInfo::exitSave());
        EXPECT_FALSE(PlayerInfo::s().LoadFromSave(true));
    }
}

// Text that is not valid JSON must make the load answer false without an exception getting out.
// The record is removed as well, so the game does not go on offering a continue that cannot work.
TEST(RunStateTest, ADamagedRunSaveIsDeleted) {
    GameFixture game;
    game.GetApp().Get<SaveStore>().File(PlayerInfo::filePath).Save(PlayerInfo::key, std::string("{not json"));
    EXPECT_FALSE(PlayerInfo::s().LoadFromSave(true));
    EXPECT_FALSE(PlayerInfo::exitSave());
}

TEST(RunStatisticsTest, ResetKeepsTheDatesAndMinutesCountFractions) {
    GameFixture game;
    PlayerStatistics& stats = PlayerStatistics::s();
    stats.start = 36'000'000;
    // Times are in milliseconds: 42 minutes and 30 seconds are 2,550,000, and divided by 60,000
    // that is 42.5. The half shows that the division is not done in whole numbers.
    stats.end = stats.start + 42 * 60'000 + 30'000;
    stats.score = 7;
    stats.timed = true;
    stats.ResetStatistics();
    EXPECT_EQ(stats.score, 0);
    EXPECT_FALSE(stats.timed);
    EXPECT_DOUBLE_EQ(stats.MinTotal(), 42.5);
    stats.cointTotal = 9;
    stats.Save();
    // Replaces the shared statistics with blank ones, so the 9 read back can only come from the
    // store. Load is called on a temporary but puts its result into the shared object.
    PlayerStatistics::s(PlayerStatistics());
    PlayerStatistics().Load();
    EXPECT_EQ(PlayerStatistics::s().cointTotal, 9);
    game.Restart();
    // With the record deleted, Load has to leave default statistics rather than fail.
    DataManager::Data<PlayerStatistics>::DeleteSaveFile(PlayerStatistics::RecordName);
    PlayerStatistics().Load();
    EXPECT_EQ(PlayerStatistics::s().cointTotal, 0);
    EXPECT_FALSE(PlayerStatistics::s().timed);
}

}  // namespace
}  // namespace md
