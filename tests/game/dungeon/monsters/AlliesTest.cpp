// The player's companions: a pet that follows, rests and sleeps; an allied knight that fights
// for its limited life; the homing charge; the pets' records.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/combat/attack/PlayerAttack.h"
#include "game/combat/player/PlayerSystem.h"
#include "game/dungeon/monsters/Allies.h"
#include "game/dungeon/monsters/MonsterFixture.h"
#include "game/foundation/startup/GameData.h"

namespace md {

// Covers pets, allied knights and the homing charge in a small monster game. A test spawns its
// subject at an offset from the hero, runs the clock and reads the animator state, position,
// health or the PlayerSystem lists in which heroes, pets and knights are kept apart. Objects
// expected to disappear are held through Ref, which reads as empty once they are destroyed.
// Settings such as perks, enchantments and the aimed enemy are made before the object that depends
// on them starts to act.
TEST(Pets, APetFollowsRestsAndFallsAsleepAndNoMonsterAimsAtIt) {
    MonsterGame game;
    App::Scope scope(game.GetApp());
    auto* pet = game.Spawn("pet_cat", {1.2f, 0.3f})->Get<PetAI>();
    game.Run(3s);
    EXPECT_LT(glm::distance(pet->GetObject().Position(), game.Where()), 0.45f) << "it came to the hero";
    EXPECT_EQ(PlayerSystem::player->size(), 1u) << "only the hero is a target";
    EXPECT_EQ(PlayerSystem::pet->size(), 1u);
    // Puts the pet within resting distance at a known moment: after 1 s it is only idle, and at
    // 5.5 s it has passed the five seconds it needs to fall asleep.
    pet->GetObject().SetPosition(game.Where() + glm::vec2(0.1f, 0));
    game.Run(1s);
    EXPECT_EQ(pet->animator->State(), "idle");
    game.Run(4.5s);
    EXPECT_EQ(pet->animator->State(), "sleep");
    pet->Damage(1000, false, OwnerId::Environment);
    EXPECT_FALSE(pet->isDead) << "nothing hurts a pet";
}

TEST(Pets, APetThatMovesOffBeforeFiveSecondsNeverSleeps) {
    MonsterGame game;
    App::Scope scope(game.GetApp());
    auto* pet = game.Spawn("pet_fox", {0.1f, 0})->Get<PetAI>();
    game.Run(3s);
    EXPECT_TRUE(pet->headBack) << "the fox tilts its head back when it rests";
    pet->GetObject().SetPosition(game.Where() + glm::vec2(0.8f, 0));
    for (int i = 0; i < 60 * 6; i++) {
        game.Frame();
        ASSERT_NE(pet->animator->State(), "sleep");
        // Moves the pet away again once a second, so it can never gather five seconds of rest.
        if (i % 60 == 0) pet->GetObject().SetPosition(game.Where() + glm::vec2(0.8f, 0));  // the hero keeps walking
    }
}

TEST(Pets, APetFarBehindIsPutBesideTheHero) {
    MonsterGame game;
    App::Scope scope(game.GetApp());
    auto* pet = game.Spawn("pet_owl", {0.5f, 0})->Get<PetAI>();
    game.Run(0.5s);
    // Tests the edge itself: at exactly 2 units the pet is left where it is, and just beyond it is
    // moved to within 0.3 of the hero.
    for (float away : {2.0f, 2.01f}) {
        pet->GetObject().SetPosition(game.Where() + glm::vec2(away, 0));
        // Called directly, not through a frame, so that no walking changes the distance before it
        // is measured.
        pet->OtherUpdate();
        float d = glm::distance(pet->GetObject().Position(), game.Where());
        if (away == 2.0f)
            EXPECT_FLOAT_EQ(d, 2.0f);
        else
            EXPECT_LE(d, 0.3f);
    }
}

TEST(Pets, APetsBoughtFlagIsKeptUnderItsName) {
    MonsterGame game;
    App::Scope scope(game.GetApp());
    std::vector<Pet> pets = Pet::FromJson(GameData::s()->pets);
    ASSERT_EQ(pets.size(), 6u);
    const Pet& fox = pets[0];
    EXPECT_EQ(fox.GetBoughtKey(), "pet.Fox");
    EXPECT_FALSE(fox.Bought());
    // Sets the flag through a const Pet, since it is stored under the bought key and not in the
    // record. The second pet staying unbought shows that the keys do not mix.
    fox.Bought(true);
    EXPECT_TRUE(fox.Bought());
    EXPECT_FALSE(pets[1].Bought());
    for (const Pet& pet : pets) EXPECT_NE(game.GetContent().Template(pet.controller), nullptr) << pet.name;
}

TEST(AllyKnight, FightsTheNearestMonsterAndLivesItsTime) {
    MonsterGame game;
    game.perks.percent[knightAI::PerkLife] = 0.5f;
    App::Scope scope(game.GetApp());
    Object* object = game.EffManager().Spawn(game.Where() + glm::vec2(0.1f, 0), MonsterSystem::AllyKnightUnit);
    auto* knight = object->Get<knightAI>();
    Ref<Object> held(object);
    EnemyAI* rat = game.Monster("rat", {1.2f, 0});
    // The rat neither walks nor attacks, so the knight can end only by its own time running out.
    rat->moveRate = 0;
    rat->enemyAIATK->SetEnabled(false);
    Ref<Object> ratHeld(&rat->GetObject());
    game.Run(10s);
    EXPECT_FALSE(ratHeld.Get()) << "the knight killed it";
    EXPECT_EQ(PlayerSystem::knightBodys->size(), 1u);
    EXPECT_FLOAT_EQ(knight->TimeToDeath(), 17.5f);
    game.Run(7s);  // 17.35 s after it came (the rat landed 0.35 s after it)
    EXPECT_FALSE(knight->BlockWalkIdle);
    // 17.35 + 0.3 = 17.65 s, just past the freeze at 17.5 s. The next two steps reach 18.45 and
    // 18.6 s, on either side of the death.
    game.Run(0.3s);
    EXPECT_TRUE(knight->BlockWalkIdle) << "frozen at 17.5 s";
    game.Run(0.8s);
    EXPECT_FALSE(knight->isDead) << "18.45 s";
    game.Run(0.15s);
    EXPECT_TRUE(knight->isDead) << "dead at 18.533 s";
    game.Run(0.5s);
    EXPECT_FALSE(held.Get());
    EXPECT_TRUE(PlayerSystem::knightBodys->empty());
}

TEST(AllyKnight, AKillEnchantmentSummonsNoMoreThanTheLimit) {
    MonsterGame game;
    game.perks.enchantments[MonsterSystem::EnchantKnight] = 1;  // every kill summons
    App::Scope scope(game.GetApp());
    for (int i = 0; i < 5; i++) {
        EnemyAI* rat = game.Monster("rat", {1.5f, 1.5f});
        game.Strike(*rat, 100000);
        game.Run(0.6s);
    }
    // Asks for equality, not just an upper bound: five kills must fill the places up to the limit
    // and then add no more.
    EXPECT_EQ(PlayerSystem::knightBodys->size(), static_cast<size_t>(*PlayerSystem::maxNumKnight));
}

TEST(HomingCharge, WithNothingUnderAimItFliesBesideTheHero) {
    MonsterGame game;
    App::Scope scope(game.GetApp());
    Object* charge = game.GetApp().CreateObject("charge");
    charge->SetPosition({-1, -1});
    auto* homing = charge->Add<AutoFindMonster>();
    Ref<Object> held(charge);
    // 1.9 s, and then 2.1 s after the next step, enclose the end of the flight: the charge must
    // still exist at the first and be gone at the second.
    game.Run(1.9s);
    ASSERT_TRUE(held.Get());
    EXPECT_LT(glm::distance(charge->Position(), game.Where() + glm::vec2(0.5f, 0)), 0.02f)
        << "half a unit right of the hero";
    game.Run(0.2s);
    EXPECT_FALSE(held.Get()) << "burst at the end of its flight";
    (void)homing;
}

TEST(HomingCharge, FliesToTheMonsterUnderAimAndBurstsWithItsDamage) {
    MonsterGame game;
    App::Scope scope(game.GetApp());
    EnemyAI* mummy = game.Monster("mummy", {1, 0.5f});
    // Holds the target still so that the charge can reach it within the time played.
    mummy->Freeze(true);
    *PlayerAttack::enemy = Ref<Object>(&mummy->GetObject());
    Object* charge = game.GetApp().CreateObject("charge");
    auto* homing = charge->Add<AutoFindMonster>();
    homing->SpawnExpode = TemplateRef{"effect_explosion", game.GetContent().Template("effect_explosion")};
    homing->SetDame(6, OwnerId::Nobody);
    game.Run(2.3s);
    // Exactly the 6 given to the charge, so the contact and the explosion must not both take it.
    EXPECT_NEAR(mummy->heath, mummy->MaxHeath - 6, 0.01f);
}

}  // namespace md
