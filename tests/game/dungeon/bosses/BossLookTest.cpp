// A picture of each boss fighting in the boss room of its theme, drawn in an offscreen window a
// few seconds into the fight. With MORROWDEEP_TEST_SHOTS set to a folder they are kept there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/render/Renderer.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/dungeon/bosses/BossAI.h"
#include "game/dungeon/bosses/BossStrike.h"
#include "game/dungeon/bosses/KnightBosses.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/effects/UnitID.h"
#include "support/GameFixture.h"

namespace md {

namespace {

// Takes one picture per boss, each in a game of its own. A table row gives the boss unit, the
// level and mode that lead to its room, a predicate for the moment worth showing and a delay after
// it. The single test replaces the drawn boss with that unit, steps frames until the predicate
// holds, plays out the delay and captures the frame. The helpers only read the current state of
// the game, so a predicate can be polled after each frame.
bool Shown(GameFixture& game, int unit) {
    for (UnitID* id : game.FindAll<UnitID>())
        if (id->UnitId == unit && id->GetObject().IsActive()) return true;
    return false;
}

int Minions(GameFixture& game) {
    int count = 0;
    // Counted by flag, not by unit id, so a row need not name the monsters its boss calls.
    for (EnemyAI* body : game.FindAll<EnemyAI>())
        if (body->minion) count++;
    return count;
}

bool Attacking(GameFixture& game, const char* state) {
    BossAI* boss = game.Find<BossAI>();
    // Without a boss this is false, so polling goes on instead of reading through null.
    return boss && boss->animatorID == state;
}

struct Fight {
    const char* name;
    int unit;
    int level;
    PlatManager::HardMode mode;
    /// The moment to show: the boss at its attack.
    std::function<bool(GameFixture&)> moment;
    // Turned into frames at 60 per second with the fraction cut off: 0.5 gives 30 frames.
    double after;  // seconds past that moment
};

const std::vector<Fight>& Fights() {
    static const std::vector<Fight> fights = {
        {"sword_warden", 280, 4, PlatManager::HardMode::Normal, [](GameFixture& g) { return Shown(g, 289); }, 0.5},
        {"hammer_knight", 284, 4, PlatManager::HardMode::Hard, [](GameFixture& g) { return Attacking(g, "ATK2"); },
         1.15},
        {"ghost_king", 283, 8, PlatManager::HardMode::Normal, [](GameFixture& g) { return Minions(g) >= 2; }, 0.6},
        {"bone_seeker", 286, 8, PlatManager::HardMode::Normal, [](GameFixture& g) { return Minions(g) >= 2; }, 0.2},
        {"iron_brute", 285, 8, PlatManager::HardMode::Hard, [](GameFixture& g) { return Attacking(g, "ATK2"); }, 0.3},
        {"desert_hunter", 281, 12, PlatManager::HardMode::Normal,
         [](GameFixture& g) { return g.Find<BossStrike>() != nullptr || Shown(g, 288); }, 0.25},
        {"old_guardian", 282, 12, PlatManager::HardMode::Hard,
         [](GameFixture& g) {
             auto* guardian = g.Find<AiAtkOldGuardian>();
             // Each link is checked before the next is read, so a frame without the guardian or
             // its object counts as "not yet".
             return guardian && guardian->movingObject && guardian->movingObject->IsActive();
         },
         0.35},
    };
    return fights;
}

}  // namespace

TEST(BossLook, EachBossFightsInTheBossRoomOfItsTheme) {
    for (const Fight& fight : Fights()) {
        GameFixture game(GameOptions().WithWindow().WithSeed(7));
        App::Scope scope(game.GetApp());
        PlatManager::SetLevel(fight.level);
        PlatManager::SetMode(fight.mode);
        game.GetApp().LoadScene("Dung1");
        game.Frames(3);
        Dung* room = PlatManager::s()->bossDung();
        ASSERT_NE(room, nullptr) << fight.name;
        // Attacking looks at whichever BossAI it finds, so a leftover boss could answer for the
        // one under test. The frame after this lets the removal take effect before the new boss
        // spawns.
        for (BossAI* drawn : game.FindAll<BossAI>()) game.GetApp().Destroy(&drawn->GetObject());
        game.Frames(1);
        glm::vec2 centre = room->GetObject().Position();
        ASSERT_NE(EffManager::s()->Spawn(centre + glm::vec2(0.3f, 0.15f), fight.unit), nullptr) << fight.name;
        // The hero holds its ground, so that the picture shows the boss beside it.
        glm::vec2 stand = centre + glm::vec2(-0.3f, -0.1f);
        // Ends the wait on the first frame that fits. The cap of 60 * 90 = 5400 frames makes a
        // boss that never attacks fail the test instead of hanging it.
        bool seen = false;
        // Long enough for a boss that calls its minions and hides more than once first.
        for (int frame = 0; frame < 60 * 90 && !seen; frame++) {
            PlayerInfo::s().HealFull();
            ControllPlayer::s()->GetObject().SetPosition(stand);
            game.Frame();
            seen = fight.moment(game);
        }
        // Not an ASSERT: the picture is still taken when the moment never came, and the remaining
        // bosses still get their turn.
        EXPECT_TRUE(seen) << fight.name << " never attacked";
        for (int frame = 0; frame < static_cast<int>(fight.after * 60); frame++) {
            PlayerInfo::s().HealFull();
            ControllPlayer::s()->GetObject().SetPosition(stand);
            game.Frame();
        }
        game.GetApp().Draw();
        Renderer& renderer = game.GetApp().Get<Renderer>();
        EXPECT_GT(renderer.CaptureFrame().size.x, 0);
        if (const char* shots = std::getenv("MORROWDEEP_TEST_SHOTS"))
            EXPECT_TRUE(
                renderer.Screenshot(std::filesystem::path(shots) / (std::string("boss-") + fight.name + ".png")));
    }
}

}  // namespace md
