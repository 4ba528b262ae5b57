// The test area's content checks: over the game's own content each finds nothing; each finds the
// fault planted for it. The sprite look-up stops at the first achievement or item that uses the
// sprite, and the decoration stand cycles through its templates both ways.
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/scene/Object.h"
#include "game/combat/perks/SkillPlayerManager.h"
#include "game/combat/perks/SkillSystem.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/combat/weapons/WeaponPref.h"
#include "game/devtools/ContentScripts.h"
#include "game/devtools/TestAreaSupport.h"
#include "game/devtools/TestGameAuto.h"
#include "game/dungeon/monsters/EnemyAI.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/items/bag/MyBag.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/screens/LookSupport.h"
#include "game/screens/ScreensFixture.h"
#include "support/CoopFixture.h"

namespace md {
namespace {

// The smallest perk entry these tests need. Tests give several perks the same sprite to plant a
// duplicate or to see which user of it is reported.
nlohmann::json Perk(int id, const char* name, const char* sprite) {
    return {{"id", id}, {"name", name}, {"sprite", sprite}, {"values", {{1}}}};
}

// The order matters: the test on the game's own content compares the whole log as one ordered
// list, so moving a call here moves its lines there.
void RunChecks(TestGameAuto& checks) {
    checks.CheckSkill();
    checks.TestList();
    checks.CheckBluePrintGame();
    checks.CheckNullItem();
    checks.CheckErrorWeapon();
    checks.FindMissingFont();
    checks.CheckSkillSprite();
    checks.FixSound();
}

TEST(ContentChecks, FindNothingInTheGamesOwnContent) {
    TestArea area;
    ASSERT_EQ(area.game.GetApp().SceneName(), "testArea");
    RunChecks(*TestGameAuto::s());
    std::vector<std::string> said = area.Said();
    ASSERT_FALSE(said.empty());
    // The number of texts changes with the content, so this line is checked by its two ends and
    // then replaced with a fixed one. It is third from the end because the sprite and sound checks
    // each add one line after it.
    ASSERT_TRUE(said[said.size() - 3].starts_with("checked ") && said[said.size() - 3].ends_with(" texts"));
    said[said.size() - 3] = "checked texts";
    EXPECT_EQ(said,
              (std::vector<std::string>{"checked skills", "checked itemPrefs", "checked sound", "checked effs",
                                        "checking item blue print", "checked item blue print", "checking null item",
                                        "check done", "START CHECKING GUN", "CHECKING GUN DONE", "checked texts",
                                        "checked skill sprites", "checked gun sounds"}));
}

TEST(ContentChecks, TheTestAreaShowsEveryToolUnclippedAtEachWindowSize) {
    for (glm::ivec2 size : LookSizes) {
        TestArea area(GameOptions().WithWindow(size));
        App::Scope scope(area.game.GetApp());
        Object* tools = area.game.GetApp().FindByName("tools");
        ASSERT_NE(tools, nullptr);
        // Counts the direct children only. A tool added to or taken from the scene's panel changes
        // this number.
        EXPECT_EQ(tools->Children().size(), 43u);
        Look(area.game.GetApp(), "test-area", size);
    }
}

TEST(ContentChecks, EachFindsTheFaultPlantedForIt) {
    TestArea area;
    ItemManager& items = *ItemManager::s();
    // Read before the push, so it is the index of the empty entry, which the expected messages
    // name.
    size_t hole = items.itemPrefs.size();
    items.itemPrefs.push_back(TemplateRef{});
    // A reference into the live catalogue, so the assertion after the run sees what the checks did
    // to this same gun.
    ItemShootImediate& flintlock = *ItemManager::GetItem(50)->weapon()->gun();
    flintlock._ammoStorage = 0;
    flintlock.shooter2D->recoilType = RecoilType::none;
    ItemManager::GetItem(201)->weapon()->gun()->shooter2D->shootSoundID = -1;
    // The upgrade faults take a separate branch each: a missing product, a product with lower
    // attack, a weapon of another kind, and an item of another type. The messages name the item
    // first and its product second, as in 208|214.
    ItemManager::GetItem(201)->upgradeableItem()->listBluePrint[0].UpdateToItemID = 9999;  // no such item
    ItemManager::GetItem(208)->weapon()->ATK = 5;                                          // above its product's
    ItemManager::GetItem(231)->upgradeableItem()->listBluePrint[0].UpdateToItemID = 50;    // an axe into a gun
    ItemManager::GetItem(261)->upgradeableItem()->listBluePrint[0].UpdateToItemID = 50;    // armour into a gun
    Corvix::Internal::Grid& descriptions = *Corvix::Project::singleton().GetGrid("PlayerSkillDes");
    // The ID comes from the perk grid, which stays as it is. Only the description's record is
    // renamed, so the perk looks for its text under the old ID and the message names that ID.
    std::string firstPerk = Corvix::Project::singleton().GetGrid("PlayerSkill")->records[0].recordID;
    descriptions.records[0].recordID = "moved";
    // Different IDs and names with one shared sprite, which is reported as a pair: "Swift and
    // Sturdy".
    SkillPlayerManager::Install(std::make_shared<SkillPlayerManager>(
        SkillPlayerManager::FromJson({{"globalSkill", {Perk(1, "Swift", "perk_a"), Perk(2, "Sturdy", "perk_a")}}})));

    RunChecks(*TestGameAuto::s());
    std::vector<std::string> said = area.Said();
    // Looks for each message by itself and not for the whole log, since one fault can show up in
    // several checks: the empty entry alone accounts for three of these lines.
    for (const std::string& fault : {
             "cant found: " + firstPerk + " at: 1",
             "found null in itemPrefs at: " + std::to_string(hole),
             std::string("found null item"),
             std::string("could not find next upgrade: 201_gun_revolver"),
             std::string("lower atk: 208_gun_hunting_rifle Weapon|214_gun_laser_pistol Weapon"),
             std::string("not match weapon: 231_axe_hand Weapon|50_gun_flintlock Weapon"),
             std::string("not match type: 261_armor_chain Armor|50_gun_flintlock Weapon"),
             "found null item: " + std::to_string(hole),
             std::string("found gun_flintlock ammo = 0"),
             std::string("Swift and Sturdy"),
             std::string("fixed recoild: gun_flintlock"),
             std::string("fixed sound: gun_revolver"),
         })
        EXPECT_TRUE(area.Has(said, fault)) << fault;
    EXPECT_FALSE(area.Has(said, "check done")) << "the catalogue has a hole";
    // The checks repair as well as report: recoil none becomes normal, and the sound of -1 becomes
    // 12.
    EXPECT_EQ(flintlock.shooter2D->recoilType, RecoilType::normal);
    EXPECT_EQ(ItemManager::GetItem(201)->weapon()->gun()->shooter2D->shootSoundID, 12);
    // The manager was installed through a static call, so it is taken out again here and not left
    // to the next test.
    SkillPlayerManager::Install(nullptr);
}

TEST(ContentChecks, TheSpriteLookUpStopsAtTheFirstAchievementOrItemThatUsesIt) {
    TestArea area;
    // One sprite used at all three perk levels: global, per character and per artifact. The
    // flintlock item uses it too, so the log shows how far the search went.
    SkillPlayerManager::Install(std::make_shared<SkillPlayerManager>(SkillPlayerManager::FromJson(
        {{"globalSkill", {Perk(1, "Swift", "gun_flintlock")}},
         {"skillPlayerAlls",
          {{{"name", "Archer"},
            {"globalSkill", {Perk(2, "Volley", "gun_flintlock")}},
            {"skillPlayerArtifacts", {{{"SkillPlayer", {Perk(3, "Rain", "gun_flintlock")}}}}}}}}})));
    Object* holder = area.game.GetApp().CreateObject("sprite probe");
    CheckSprite& check = *holder->Add<CheckSprite>();

    check.spriteToCheck = "gun_flintlock";  // an item's: perks are not reached
    check.StartCheck();
    EXPECT_EQ(area.Said(), (std::vector<std::string>{"item: gun_flintlock"}));

    // Taken from the game's table, so the test holds when the achievements' icons are renamed.
    const nlohmann::json& first = (*area.game.GetContent().Table("GameData"))["achievements"][0];
    check.spriteToCheck = first["achievementLevels"][0]["icon"].get<std::string>();
    check.StartCheck();
    std::vector<std::string> said = area.Said();
    ASSERT_EQ(said.size(), 1u) << "nothing after the achievement";
    EXPECT_TRUE(said[0].starts_with("achivement: ")) << said[0];

    // With no item left to stop at, the search reaches the perks. A perk does not end it: all
    // three are listed, and "check done" follows only because the search ran to its end.
    ItemManager::s()->itemPrefs.clear();  // the catalogue no longer uses it
    check.spriteToCheck = "gun_flintlock";
    check.StartCheck();
    EXPECT_EQ(area.Said(), (std::vector<std::string>{"global kill: Swift", "from:Archer sprite: Volley",
                                                     "from:Archer sprite: Rain", "check done"}));
    SkillPlayerManager::Install(nullptr);
}

TEST(ContentChecks, TheDecorationStandCyclesBothWays) {
    TestArea area;
    App& app = area.game.GetApp();
    ChangeDecoTest& stand = *app.FindAny<ChangeDecoTest>();
    ASSERT_EQ(stand.spawnOb.size(), 6u);
    // The stand may have nothing on show yet, so the reference is tested before its name is read.
    auto shown = [&] { return stand.spawnedObject ? stand.spawnedObject->Name() : std::string("nothing"); };
    // Starting at 1, the first Prev is a plain step to 0 and the second has to wrap from 0 to 5.
    // Next then wraps from 5 back to 0.
    stand.index = 1;
    stand.Prev();
    EXPECT_EQ(shown(), stand.spawnOb[0].name);
    // Kept from before the step and looked at before any frame runs, which shows that the old
    // object is hidden within Prev itself.
    Object* before = stand.spawnedObject.Get();
    stand.Prev();
    EXPECT_EQ(shown(), stand.spawnOb[5].name) << "from the first to the last";
    EXPECT_FALSE(before->IsActive()) << "the one on show goes at once";
    stand.Next();
    EXPECT_EQ(shown(), stand.spawnOb[0].name) << "from the last to the first";
    area.game.Frame();
    EXPECT_EQ(stand.spawnedObject->Parent(), stand.spawnPoint.Get());
}

// The order of the monster list gives the indexes used below: 0 is slime, 1 is rat, and 2 is the
// first index past the end.
const std::string RunScene = DungeonScene(R"(
checks:
  position: [0.5, 0.2]
  TestGameAuto: {monster: [slime, rat]}
)");

TEST(ContentChecks, TheRunToolsActOnTheLocalPlayer) {
    ContentOverlay content({{"scenes/Dung1.yaml", RunScene}});
    GameFixture game(GameOptions().WithContent(content.Path()).WithScene("Dung1"));
    game.Frames(3);
    TestGameAuto& tools = *TestGameAuto::s();
    std::vector<std::string> said;
    // The sink writes to said by reference, so it must be removed before said goes out of scope.
    int sink = Log::AddSink([&](const LogLine& line) { said.push_back(line.text); });

    // The two numbers are the first and last perk ID, both included: 1 to 3 gives three perks at
    // level 0, and 3 to 3 gives perk 3 again, which raises it to level 1.
    tools.AddSkill(1, 3);
    tools.AddSkill(3, 3);
    // Drops what was logged while the perks were given, so that only the printed list is compared.
    said.clear();
    tools.PrintPlayerSkill();
    EXPECT_EQ(said, (std::vector<std::string>{"1 0", "2 0", "3 1"})) << "perk 3 twice is its second level";
    said.clear();
    tools.PrintSkill(SkillSystem::getMainPlayerID());
    EXPECT_EQ(said, (std::vector<std::string>{"1 ThickPlating 0", "2 Vitality 0", "3 QuickStep 1"}));

    float health = PlayerInfo::s().Heath();
    tools.DamagePlayer(3, false);
    EXPECT_LT(PlayerInfo::s().Heath(), health);
    // The comparison is strict, so the player's energy has to be short of full at this point.
    float energy = PlayerInfo::s().Energy();
    tools.FillEnergy();
    EXPECT_GT(PlayerInfo::s().Energy(), energy);
    // Set to another value first, so that the 13 can only come from the reset.
    MyBag::SlotMax(2);
    tools.ResetSlotmax();
    EXPECT_EQ(MyBag::SlotMax(), 13) << "nine bought and the four every bag has";

    tools.AddItem(159);
    ArtifactItem* hat = MyBag::GetItem(159)->artifactItem();
    // The cooldown is held as a moment on the app's clock, not as time left. Now plus the full
    // cooldown is the state just after use.
    hat->curCoolDown = static_cast<float>(game.GetApp().Time().Time()) + hat->coolDownTime;
    tools.CooldownImediate();
    game.Frame();
    EXPECT_TRUE(hat->CanUseArtifact()) << "ready on the next frame";
    said.clear();
    // Only item 159 was added, so this takes the branch that logs the absent item.
    tools.AddTime(5);
    EXPECT_EQ(said, (std::vector<std::string>{"AddTime: no item 160 in the bag"}));

    // The scene may hold monsters of its own, so the new ones are counted as a difference.
    size_t before = game.GetApp().FindAll<EnemyAI>().size();
    tools.SpawnEnemey(1, 3);
    std::vector<EnemyAI*> monsters = game.GetApp().FindAll<EnemyAI>();
    ASSERT_EQ(monsters.size(), before + 3);
    EXPECT_EQ(monsters.back()->GetObject().Name(), "rat");
    said.clear();
    // The list has two entries, so index 2 must give the message and nothing else.
    tools.SpawnEnemey(2, 1);
    EXPECT_EQ(said, (std::vector<std::string>{"SpawnEnemey: no monster template 2"}));
    Log::RemoveSink(sink);
}

TEST(ContentChecks, InCoopTheSpawnGoesThroughTheCoopHubToEveryPlayer) {
    CoopOptions options;
    options.players = 2;
    CoopFixture coop(options);
    // Counts within the given player's own app, so each player's view of the dungeon is tested
    // separately.
    auto skeletons = [&](int player) {
        return coop.In(player, [](Realtime&) {
            int count = 0;
            for (EnemyAI* monster : App::Current().FindAll<EnemyAI>())
                if (monster->GetObject().Name().starts_with("skeleton")) count++;
            return count;
        });
    };
    // Only player 0 gets the tools, so skeletons seen by player 1 must have come across the
    // connection.
    coop.In(0, [](Realtime&) {
        Object* holder = App::Current().CreateObject("tools");
        auto* tools = holder->Add<TestGameAuto>();
        // This holder is not built from a scene, so its list is filled by hand. Skeleton comes
        // third and is therefore index 2 in the call below.
        for (const char* name : {"slime", "rat", "skeleton"})
            tools->monster.push_back(TemplateRef{name, App::Current().GetContent().Template(name)});
        tools->SpawnEnemey(2, 3);
    });
    // Time for the spawn to reach both players. The exact count of 3 also shows that the player
    // who asked does not get the monsters twice.
    coop.Run(0.5);
    EXPECT_EQ(skeletons(0), 3);
    EXPECT_EQ(skeletons(1), 3) << "the other player sees the same three";
}

}  // namespace
}  // namespace md
