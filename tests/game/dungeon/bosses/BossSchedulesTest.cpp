// Each boss's schedule: its skills in order and with their timings, and the rule that a skill
// never starts while another runs.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "game/dungeon/bosses/BossFixture.h"
#include "game/dungeon/bosses/DesertHunter.h"
#include "game/dungeon/bosses/GhostKing.h"
#include "game/dungeon/bosses/KnightBosses.h"
#include "game/dungeon/bosses/SwordWarden.h"
#include "game/foundation/effects/CamShaker.h"

namespace md {

namespace {

// Checks boss schedules against the game's own clock. A test builds a BossRoom for one unit, gets
// its attack component through Atk, and either lets the boss choose its skills, starts one
// directly or makes its timer due. It then advances frames and reads the outcome from the log, the
// live units or the hero's health. Moments are counted from a start time taken at the trigger, and
// they are often checked just before and just after a change, with small tolerances because time
// moves in steps of a sixtieth of a second.
constexpr int SwordWarden = 280;
constexpr int DesertHunter = 281;
constexpr int OldGuardian = 282;
constexpr int GhostKing = 283;
constexpr int HammerKnight = 284;
constexpr int IronBrute = 285;
constexpr int BoneSeeker = 286;
constexpr int FallingSword = 289;

}  // namespace

TEST(GhostKing, ItsRandomSkillsNeverOverlap) {
    BossRoom fight(GhostKing);
    fight.Play(90s);
    std::vector<std::string> played = fight.LoggedTexts("Play Skill:");
    // Both lists are filtered from the same log by the same prefix, so at[i] is the time of
    // played[i].
    std::vector<double> at = fight.Logged("Play Skill:");
    // Even if Soul came up every time, starts would be at most 13 + 1.1 = 14.1 s apart, so 90 s
    // has room for six. Asking for five leaves slack for the opening of the fight.
    ASSERT_GE(played.size(), 5u);
    std::set<std::string> kinds(played.begin(), played.end());
    EXPECT_EQ(kinds.size(), 3u) << "all three come up";
    for (size_t i = 0; i + 1 < played.size(); i++) {
        // The shortest gap after each skill is its own length; the last value is for the third
        // skill, Throw. After a Jump the next start must come between 9.7 and 10.85 s later.
        double least = played[i] == "Play Skill:Soul" ? 13 : played[i] == "Play Skill:Jump" ? 9.75 : 3;
        EXPECT_GE(at[i + 1] - at[i], least - 0.05) << played[i] << " was cut short";
        EXPECT_LE(at[i + 1] - at[i], least + 1.1) << "the next comes at the next check";
    }
}

TEST(GhostKing, SoulHardensItForThirteenSecondsAndCallsThreeMinions) {
    BossRoom fight(GhostKing);
    App::Scope scope(fight.GetApp());
    auto& king = fight.Atk<GhostKingAIATK>();
    ASSERT_TRUE(king.PlaySkill(GhostKingAIATK::SkillType::Soul));
    EXPECT_FALSE(king.PlaySkill(GhostKingAIATK::SkillType::Throw)) << "one skill at a time";
    double start = fight.Now();
    EXPECT_FLOAT_EQ(fight.boss->dameTakeScale, 0.2f);
    for (int minions = 1; minions <= 3; minions++) {
        // Looks 0.7 s after each call is due and 0.3 s before the next one. For the second minion
        // that is 1.7 s, so the count must be exactly two: a late call and an early one both fail.
        fight.PlayUntil(start, minions - 1 + 0.7);
        EXPECT_EQ(fight.Minions(), minions) << "minion " << minions << " at " << minions - 1 << " s";
    }
    // 12.9 and 13.1 s stand on either side of the end at 13 s, so the damage scale must hold until
    // then and be back to 1 right after.
    fight.PlayUntil(start, 12.9);
    EXPECT_EQ(fight.Minions(), 3);
    EXPECT_FLOAT_EQ(fight.boss->dameTakeScale, 0.2f);
    fight.PlayUntil(start, 13.1);
    EXPECT_FLOAT_EQ(fight.boss->dameTakeScale, 1.0f);
    EXPECT_EQ(fight.Logged("Done Soul").size(), 1u);
}

TEST(GhostKing, TheJumpLandsWhereTheMarkerStoppedAndHitsWhoStandsThere) {
    BossRoom fight(GhostKing);
    App::Scope scope(fight.GetApp());
    auto& king = fight.Atk<GhostKingAIATK>();
    fight.Play(0.1s);
    king.PlaySkill(GhostKingAIATK::SkillType::Jump);
    double start = fight.Now();
    Object& hero = fight.Hero().GetObject();
    // The jump raises only the animator's object. The boss object keeps its place on the ground,
    // which is why the room check below still holds while the boss is in the air.
    Object& look = fight.boss->animator->GetObject();
    // Read before any frame passes after the trigger, so this is the height on the ground that the
    // landing must restore.
    float rest = look.Local().position.y;
    fight.PlayUntil(start, 3);
    EXPECT_GT(look.Local().position.y, rest + 3.5f) << "up in the air";
    EXPECT_TRUE(fight.Room().CheckInside(fight.boss->GetObject().Position()));
    EXPECT_FALSE(fight.boss->Get<Collider>()->IsEnabled()) << "and out of reach";
    hero.SetPosition(hero.Position() + glm::vec2(-0.2f, -0.1f));  // the marker follows until 4 s
    fight.PlayUntil(start, 4.2);
    auto* marker = fight.level.game.Find<GhostKingTargetControll>();
    ASSERT_NE(marker, nullptr);
    glm::vec2 spot = marker->GetObject().Position();
    EXPECT_LT(glm::distance(spot, hero.Position()), 0.02f);
    glm::vec2 away = hero.Position() + glm::vec2(0.5f, 0.3f);
    // Moves the hero after the marker has stopped, to tell the two targets apart. The step is
    // about 0.58 long; with the boss within 0.08 of the marker and the marker within 0.02 of the
    // hero's old place, the boss ends at least 0.48 from the hero, which clears the 0.4 asked for.
    hero.SetPosition(away);
    fight.PlayUntil(start, 5);
    EXPECT_LT(glm::distance(fight.boss->GetObject().Position(), spot), 0.08f) << "it lands on the marker";
    EXPECT_GT(glm::distance(fight.boss->GetObject().Position(), away), 0.4f) << "not on the hero";
    EXPECT_TRUE(fight.boss->isStun) << "stunned after the landing";
    EXPECT_FLOAT_EQ(look.Local().position.y, rest);
    EXPECT_TRUE(fight.boss->Get<Collider>()->IsEnabled());
    // Late enough for the jump to be over at 9.75 s, and too early for a second one to finish, so
    // exactly one line is expected.
    fight.PlayUntil(start, 11);
    std::vector<double> done = fight.Logged("Done Jump");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_NEAR(done[0] - start, 9.75, 0.05);
}

TEST(GhostKing, TheMarkerHitsAHeroOnItOnceForThirtyAndSkipsMonsters) {
    // A negative unit spawns no boss, so fight.boss stays null and Atk must not be called here.
    BossRoom fight(-1);
    App::Scope scope(fight.GetApp());
    // Play would otherwise refill the hero before each frame and wipe out the damage being
    // measured.
    fight.healHero = false;
    glm::vec2 at = fight.Hero().GetObject().Position();
    Object* bystander = EffManager::s()->Spawn(at + glm::vec2(0.05f, 0), BossRoom::SkeletonMinion);
    fight.Play(0.1s);
    auto* skeleton = bystander->Get<EnemyAI>();
    // Keeps the skeleton on the marker and stops its attacks, so that the hero's loss comes from
    // the marker alone.
    skeleton->speed = 0;
    skeleton->enemyAIATK->atkRate = 0;
    PlayerInfo::s().HealFull();
    // Health and energy are added together because a hit may be taken from either; reading one
    // alone could miss part of it.
    float full = PlayerInfo::s().Heath() + PlayerInfo::s().Energy();
    // Held by Ref because the object is destroyed during the test: the Ref then reads as empty,
    // where a plain pointer would dangle.
    Ref<Object> marker(fight.GetApp().Instantiate("ghost_king_target", at));
    fight.Play(2.9s);
    float taken = full - (PlayerInfo::s().Heath() + PlayerInfo::s().Energy());
    // A second hit would make it 60, far outside the tolerance, so this also proves that the
    // marker hits once.
    EXPECT_NEAR(taken, 30, 1) << "one hit of 30";
    EXPECT_EQ(skeleton->GetHeath(), skeleton->MaxHeath) << "monsters on it are spared";
    fight.Play(1s);
    EXPECT_FALSE(marker.Get()) << "the marker goes after its hit";
}

TEST(DesertHunter, AtkLoosesItsArrowsAtTheirTimesAndRests) {
    BossRoom fight(DesertHunter);
    App::Scope scope(fight.GetApp());
    auto& hunter = fight.Atk<DesertHunterAIAtk>();
    fight.Play(0.1s);
    fight.healHero = false;
    PlayerInfo::s().HealFull();
    float full = PlayerInfo::s().Heath() + PlayerInfo::s().Energy();
    ASSERT_TRUE(hunter.PlaySkill(DesertHunterAIAtk::SkillType::Atk));
    double start = fight.Now();
    int shots = 0, previous = 0;
    std::vector<double> loosed;
    while (fight.Now() < start + 10.5) {
        // One frame at a time, so that each arrow's time is known to within a frame.
        fight.Play(std::chrono::duration<double>(1.0 / 60));
        int live = fight.Live(288);
        // Only a rise in the count is a shot. Going from 0 to 1 records one; falling back to 0
        // records nothing but lowers previous, so the next arrow shows as a rise again.
        if (live > previous) loosed.push_back(fight.Now() - start), shots += live - previous;
        previous = live;
    }
    // Must stop the test on failure, since the checks below index three recorded times.
    ASSERT_EQ(shots, 3);
    EXPECT_NEAR(loosed[0], 0.2, 0.05);
    EXPECT_NEAR(loosed[1], 2.4, 0.05);
    EXPECT_NEAR(loosed[2], 4.6, 0.05);
    float taken = full - (PlayerInfo::s().Heath() + PlayerInfo::s().Energy());
    EXPECT_GE(taken, DesertHunterAIAtk::ShotDame - 0.5f) << "its arrows hurt the hero";
    fight.healHero = true;
    fight.PlayUntil(start, 11);
    // The first entry has to be a skill the boss chose itself. A line written for the one started
    // by hand would carry a time near start and fail the check below.
    std::vector<double> next = fight.Logged("Play Skill:");
    ASSERT_FALSE(next.empty());
    EXPECT_GE(next[0] - start, 10.6 - 0.02) << "nothing else starts before it ends";
    EXPECT_LE(next[0] - start, 10.6 + 0.25);
}

TEST(DesertHunter, SummonCallsThreeMonstersAndComesBackElsewhereAfterTwentyThreeSeconds) {
    BossRoom fight(DesertHunter);
    App::Scope scope(fight.GetApp());
    auto& hunter = fight.Atk<DesertHunterAIAtk>();
    fight.Play(0.1s);
    ASSERT_TRUE(hunter.PlaySkill(DesertHunterAIAtk::SkillType::Summon));
    double start = fight.Now();
    Collider* body = fight.boss->Get<Collider>();
    EXPECT_FALSE(body->IsEnabled()) << "away: it cannot be hit";
    // All three monsters are out by 3.4 s, and the same count is asked for again at 23.5 s, so one
    // called late in the absence would show.
    fight.PlayUntil(start, 3.4);
    EXPECT_EQ(fight.Minions(), 3);
    fight.PlayUntil(start, 23.5);
    EXPECT_FALSE(body->IsEnabled());
    EXPECT_EQ(fight.Minions(), 3) << "no more";
    fight.PlayUntil(start, 23.7);
    EXPECT_TRUE(body->IsEnabled());
    EXPECT_EQ(fight.boss->animatorID, "Show");
    EXPECT_TRUE(fight.Room().CheckInside(fight.boss->GetObject().Position()));
    // Coming back does not end the skill: the boss can be hit from 23.6 s on, but starts nothing
    // new until 27.6 s.
    EXPECT_FALSE(hunter.PlaySkill(DesertHunterAIAtk::SkillType::Atk)) << "still busy until 27.6 s";
    fight.PlayUntil(start, 28);
    std::vector<double> next = fight.Logged("Play Skill:");
    ASSERT_FALSE(next.empty());
    EXPECT_GE(next[0] - start, 27.6 - 0.02);
    EXPECT_LE(next[0] - start, 27.6 + 0.25);
}

TEST(SwordWarden, AVolleyDropsFiveSwordsOnTheHeroesAFewSecondsIn) {
    BossRoom fight(SwordWarden);
    App::Scope scope(fight.GetApp());
    double start = fight.Now();
    std::vector<double> drops;
    std::set<Object*> shown;
    // The latest first sword is due at 5.25 s and the fifth 4 * 0.3 = 1.2 s later, at 6.45 s, so
    // 7.5 s covers a whole volley.
    while (fight.Now() < start + 7.5) {
        fight.Play(std::chrono::duration<double>(1.0 / 60));
        // Compares the objects themselves, not their number, so a sword that appears in the same
        // frame as another vanishes is still noticed.
        std::set<Object*> now;
        for (UnitID* unit : fight.level.game.FindAll<UnitID>())
            if (unit->UnitId == FallingSword && unit->GetObject().IsActive()) now.insert(&unit->GetObject());
        for (Object* sword : now)
            if (!shown.count(sword)) drops.push_back(fight.Now() - start);
        // Keeps just the last frame's swords. An object that was hidden and is shown again
        // therefore counts as a new drop.
        shown = now;
    }
    ASSERT_GE(drops.size(), 5u);
    EXPECT_GE(drops[0], 3.0 + 0.25 - 0.1) << "the first volley after 3 to 5 s and the raise";
    EXPECT_LE(drops[0], 5.0 + 0.25 + 0.1);
    for (size_t i = 1; i < 5; i++) EXPECT_NEAR(drops[i] - drops[i - 1], 0.3, 0.04);
}

TEST(SwordWarden, TheShieldPhaseHealsEverySecondCallsFourMinionsAndPausesTheVolleys) {
    BossRoom fight(SwordWarden);
    App::Scope scope(fight.GetApp());
    auto& warden = fight.Atk<GWSAIAtk>();
    fight.Play(0.1s);
    // Healing can only be measured on a boss that has lost health, so it is hurt before the phase
    // begins.
    fight.boss->Damage(400, false, ControllPlayer::getMainPlayerViewId());
    float hurt = fight.boss->GetHeath();
    warden.OnSheild();
    double start = fight.Now();
    EXPECT_TRUE(warden.shieldSkill);
    EXPECT_TRUE(warden.shield->GetObject().IsActiveSelf());
    int swordsSeen = 0;
    while (fight.Now() < start + 10.9) {
        fight.Play(std::chrono::duration<double>(1.0 / 60));
        // The highest count over all frames is kept, because a sword that fell and vanished
        // between two checks would otherwise go unseen.
        swordsSeen = std::max(swordsSeen, fight.Live(FallingSword));
    }
    EXPECT_EQ(swordsSeen, 0) << "no volley during the phase";
    EXPECT_EQ(fight.Minions(), 4) << "minions at 1, 4, 7 and 10 s";
    // Eleven heals, give or take one: whether the first comes at once or after a second, and which
    // frame the last falls on, both shift the count.
    EXPECT_NEAR(fight.boss->GetHeath() - hurt, 11 * GWSAIAtk::HealAmount, GWSAIAtk::HealAmount + 0.1f);
    fight.PlayUntil(start, 11.1);
    EXPECT_FALSE(warden.shieldSkill);
    // The phase flag drops at 11 s, but the shield object may stay visible a little longer, so it
    // is checked half a second later.
    fight.Play(0.5s);
    EXPECT_FALSE(warden.shield->GetObject().IsActiveSelf());
}

TEST(IronBrute, ASlamHitsTwiceAHeroThatStaysAndNeverOneThatLeft) {
    for (bool stays : {true, false}) {
        BossRoom fight(IronBrute);
        App::Scope scope(fight.GetApp());
        auto& brute = fight.Atk<HeavyArmorAiAtk>();
        brute.atkRate = 0;  // only the slam
        brute.force = 0;
        // Together with the call below this releases the boss at once, without its entrance, so
        // the test controls when the first attack comes.
        fight.boss->spawnAnimation = false;
        fight.boss->PlayerEnterDungeon();
        fight.boss->speed = 0;
        fight.healHero = false;
        fight.Hero().GetObject().SetPosition(fight.boss->GetObject().Position() + glm::vec2(0.1f, 0));
        fight.Play(0.2s);
        PlayerInfo::s().HealFull();
        float before = PlayerInfo::s().Heath() + PlayerInfo::s().Energy();
        // time1 is the moment the attack is next due, so zero makes the slam start on the next
        // step.
        brute.time1 = 0;
        // The slam begins with the hero in reach in both runs. The hero that leaves does so at 0.1
        // s, before the first hit at 0.2 s, so being there at the start must not be enough to be
        // hurt.
        fight.Play(std::chrono::duration<double>(0.1));
        if (!stays) fight.Hero().GetObject().SetPosition(fight.Centre() + glm::vec2(-0.8f, -0.4f));
        // Brings the total to 1.3 s, past the second hit at 1 s.
        fight.Play(1.2s);
        float taken = before - (PlayerInfo::s().Heath() + PlayerInfo::s().Energy());
        float hit = brute.dame;
        if (stays)
            EXPECT_NEAR(taken, 2.5f * hit, 0.6f) << "x1.5 at 0.2 s and x1 at 1 s";
        else
            EXPECT_EQ(taken, 0);
    }
}

TEST(HammerKnight, EachSlamAddsTwoMinionsAndNoneWhileTwoLive) {
    BossRoom fight(HammerKnight);
    App::Scope scope(fight.GetApp());
    auto& knight = fight.Atk<HeavyKnight2AiAtk>();
    fight.boss->spawnAnimation = false;
    fight.boss->PlayerEnterDungeon();
    fight.Play(0.2s);
    knight.time1 = 0;
    fight.Play(1.5s);
    EXPECT_EQ(knight.CountMinion(), 2) << "one slam, two minions";
    fight.Play(2s);
    // Makes the slam due again while both minions live. It has to be skipped, yet its timer must
    // still move on, or it would stay due on every step.
    knight.time1 = 0;
    fight.Play(2s);
    EXPECT_EQ(knight.CountMinion(), 2) << "two alive: the slam is skipped";
    EXPECT_GT(knight.time1, fight.Now()) << "and its timer moved on";
}

TEST(HammerKnight, AGroundHitShowsItsDustAndShakesTheCameraOnlyWithAFrequency) {
    for (int frequency : {20, 0}) {
        BossRoom fight(HammerKnight);
        App::Scope scope(fight.GetApp());
        auto& knight = fight.Atk<HeavyKnight2AiAtk>();
        knight.camShakeF_HitGround = frequency;
        *CamShaker::shakeTimer = 0;
        knight.GroundEffect();
        EXPECT_TRUE(knight.GroundAtkParticle->IsActiveSelf());
        // The timer is zeroed before the call, so a positive value can only come from this ground
        // hit.
        EXPECT_EQ(*CamShaker::shakeTimer > 0, frequency > 0) << frequency;
        fight.Play(0.9s);
        EXPECT_FALSE(knight.GroundAtkParticle->IsActiveSelf()) << "gone after 0.8 s";
    }
}

TEST(OldGuardian, ItNeverStartsBothAttacksInOneStep) {
    BossRoom fight(OldGuardian);
    App::Scope scope(fight.GetApp());
    auto& guardian = fight.Atk<AiAtkOldGuardian>();
    fight.boss->spawnAnimation = false;
    fight.boss->PlayerEnterDungeon();
    fight.Play(0.2s);
    // Both attacks fall due in the same step, the one case in which they could start together.
    guardian.time1 = guardian.time2 = 0;
    fight.Play(std::chrono::duration<double>(0.05));
    EXPECT_EQ(fight.boss->animatorID, "ATK2");
    fight.Play(0.5s);
    EXPECT_TRUE(guardian.movingObject->IsActiveSelf()) << "the boulder flies";
    EXPECT_FALSE(guardian.movingObject2->IsActiveSelf()) << "the rune waits for the next free step";
    fight.Play(1s);
    // It was set to 0 above, so a time in the future shows that the second attack has had its turn
    // and was scheduled anew.
    EXPECT_TRUE(guardian.time2 > fight.Now()) << "then the rune goes";
    guardian.time1 = fight.Now() + 100;  // and no second boulder follows
    fight.Play(4s);
    EXPECT_FALSE(guardian.movingObject->IsActiveSelf()) << "hidden once it arrived";
}

TEST(BoneSeeker, ABurstNeverTakesItPastFifteenMinions) {
    BossRoom fight(BoneSeeker);
    App::Scope scope(fight.GetApp());
    auto& seeker = fight.Atk<AiATK_SkeletonSheeker>();
    struct Case {
        int alive, drawn, spawns;
    };
    // With room for fifteen, 12 alive and 7 drawn leaves 15 - 12 = 3 to spawn, and 15 alive leaves
    // none. 9 alive and 5 drawn makes 14, so that burst is not cut.
    for (Case c : {Case{0, 7, 7}, Case{12, 7, 3}, Case{15, 4, 0}, Case{9, 5, 5}}) {
        seeker.minionList.clear();
        // The boss's own object fills the list as many times as needed: only the number of living
        // entries matters, so no monsters have to be spawned.
        for (int i = 0; i < c.alive; i++) seeker.minionList.emplace_back(&fight.boss->GetObject());
        EXPECT_EQ(seeker.BurstSize(c.drawn), c.spawns) << c.alive << " alive, " << c.drawn << " drawn";
    }
    // The made-up entries would take up places under the limit and hold back the real bursts
    // played next.
    seeker.minionList.clear();
    fight.Play(120s);
    EXPECT_LE(fight.Minions(), seeker.MaxMinionCount);
    EXPECT_GE(fight.Minions(), 4) << "bursts came once it was released";
}

}  // namespace md
