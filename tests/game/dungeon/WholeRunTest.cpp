// A run as a player starts it: the title, a new game, the hub and its gate, and the first level,
// where the hero fights with the weapon the hub handed out.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/combat/attack/PlayerAttack.h"
#include "game/combat/bodies/PhysicalBody.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/combat/weapons/WeaponPref.h"
#include "game/dungeon/monsters/Allies.h"
#include "game/dungeon/monsters/EnemyAI.h"
#include "game/dungeon/monsters/HeathBarMon.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/bag/MyBag.h"
#include "game/items/potions/Potions.h"
#include "support/GameFixture.h"

namespace md {
namespace {

struct WholeRun {
    WholeRun() : game(GameOptions().WithScene("StartScreen")), errorsAtStart(Log::ErrorCount()) {}
    ~WholeRun() { EXPECT_EQ(Log::ErrorCount(), errorsAtStart) << "errors were logged"; }

    /// Clicks the shown button of that name; false when there is none.
    bool Click(std::string_view name) {
        App::Scope scope(game.GetApp());
        Object* object = game.FindByName(name);
        Button* button = object ? object->Get<Button>() : nullptr;
        if (!button) return false;
        button->Click();
        game.Frame();
        return true;
    }
    /// Runs until the scene is the named one and has stood for a while; false after a minute.
    bool ReachScene(const std::string& name, std::chrono::duration<double> settle) {
        for (int second = 0; second < 60 && game.GetApp().SceneName() != name; second++) game.Run(1s);
        game.Run(settle);
        return game.GetApp().SceneName() == name;
    }

    GameFixture game;
    int errorsAtStart;
};

TEST(WholeRun, TheWeaponTheHubHandsOutStillKillsOnTheFirstLevel) {
    WholeRun run;
    DataManager::Save(ControllPlayer::petChosenKey, 0);  // the fox, chosen on the pets screen
    run.game.Frames(3);
    run.Click("accept");
    ASSERT_TRUE(run.Click("newGame"));  // a new player plays Normal: Hard waits for a Normal run
    ASSERT_TRUE(run.Click("skip"));     // and may leave the tutorial for later
    ASSERT_TRUE(run.ReachScene("Prison", 2s));
    ASSERT_TRUE(ControllPlayer::s());
    PlayerAttack* hubAttack = ControllPlayer::s()->playerAttack();
    ASSERT_TRUE(hubAttack && hubAttack->weaponInUse()) << "the hub's hero holds the bag's weapon";
    Ref<WeaponPref> weapon(hubAttack->weaponInUse());

    Object* threshold = run.game.FindByName("threshold");
    ASSERT_TRUE(threshold);
    ControllPlayer::s()->GetObject().SetPosition(threshold->Position());
    ASSERT_TRUE(run.ReachScene("Dung1", 4s));
    EXPECT_EQ(PlatManager::Level(), 1);
    ASSERT_TRUE(weapon) << "the weapon outlived the hub's hero";
    ControllPlayer* hero = ControllPlayer::s();
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->playerAttack()->weaponInUse(), weapon.Get()) << "the level's hero took it up";
    Object* pet = hero->pet.Get();
    ASSERT_TRUE(pet) << "the chosen pet came along";
    ASSERT_TRUE(pet->Get<PetAI>());
    EXPECT_TRUE(pet->Get<PetAI>()->fox);
    EXPECT_TRUE(pet->IsActive());

    Ref<PhysicalBody> monster = [&] {
        App::Scope scope(run.game.GetApp());
        Object* made = EffManager::s()->Spawn(hero->GetObject().Position() + glm::vec2(0.12f, 0), 201);
        return Ref<PhysicalBody>(made ? made->Get<PhysicalBody>() : nullptr);
    }();
    ASSERT_TRUE(monster);
    run.game.Run(0.4s);  // it lands
    ASSERT_TRUE(HeathBarMon::s());
    EXPECT_FALSE(HeathBarMon::s()->Panel->IsActive());
    monster->Damage(0.5f, false, ControllPlayer::getMainPlayerViewId());
    run.game.Frame();
    EXPECT_TRUE(HeathBarMon::s()->Panel->IsActive()) << "a hit shows the monster's health bar";
    monster->heath = 1;
    run.game.Platform().PressKey(Key::Space);
    run.game.Run(1.5s);
    run.game.Platform().ReleaseKey(Key::Space);
    EXPECT_TRUE(!monster || monster->isDead) << "one hit kills it";

    // The energy spent comes back on its own once no hit came for a while.
    {
        App::Scope scope(run.game.GetApp());
        PlayerInfo::s().Energy(0);
    }
    run.game.Run(std::chrono::duration<double>(PotionEffAction::Pause + 1));
    EXPECT_GT(PlayerInfo::s().Energy(), 0) << "the level regenerates energy";
}

}  // namespace
}  // namespace md
