// The player registry's answers to monsters and to the damage path.
#include <gtest/gtest.h>

#include "game/combat/player/PlayerFixture.h"

namespace md {

// Asks the player registry the questions monsters and the damage path ask: who is nearest, whose
// hero an id means, and whether another knight may be called. The registry is reached through
// static members, so the tests open the App's scope before using it. Entries added by hand are
// removed again where a later answer depends on it.
TEST(PlayerSystem, TheNearestEntryWinsOneAtTheOriginTooAndNobodyMeansNone) {
    PlayerGame game({}, {0, 0});
    App::Scope scope(game.GetApp());
    Object* far = game.GetApp().CreateObject("ally");
    far->SetPosition({3, 0});
    PlayerSystem::Add(*far);
    EXPECT_EQ(PlayerSystem::GetTargetGameOb({2.5f, 0}), far);
    EXPECT_EQ(PlayerSystem::GetTargetGameOb({0.5f, 0}), &game.avatar->GetObject()) << "the hero stands at the origin";
    PlayerSystem::Remove(*far);
    PlayerSystem::Remove(game.avatar->GetObject());
    EXPECT_EQ(PlayerSystem::GetTargetGameOb({0.5f, 0}), nullptr);
    // With nobody registered the position falls back to the origin, where a hero may also stand;
    // only the null object above tells the two apart.
    EXPECT_EQ(PlayerSystem::GetTarget({0.5f, 0}), glm::vec2(0, 0));
}

TEST(PlayerSystem, OutsideCoopEveryIdIsTheLocalHeroAndNoneHasAuthority) {
    PlayerGame game;
    App::Scope scope(game.GetApp());
    EXPECT_EQ(PlayerSystem::GetPlayer(OwnerId::Environment), game.avatar);
    EXPECT_TRUE(PlayerSystem::isMainPlayer(OwnerId::Nobody));
    EXPECT_FALSE(PlayerSystem::isAuthMultiplay(OwnerId::Nobody));
    EXPECT_EQ(ControllPlayer::s(), game.avatar);
}

TEST(PlayerSystem, TheStartPointGathersThePlayerSideOnceTheHeroExists) {
    PlayerGame game;
    App::Scope scope(game.GetApp());
    game.GetApp().Start(PlayerSystem::TpAllPlayerToStartPoint({5, 5}, 0.3f));
    game.Frames(5);
    glm::vec2 at = game.Where();
    // The hero may land up to 0.3 from the point; 0.31 leaves a little room for rounding.
    EXPECT_NEAR(at.x, 5, 0.31f);
    EXPECT_NEAR(at.y, 5, 0.31f);
}

}  // namespace md

namespace md {

TEST(PlayerSystem, TheKnightCharacterMayCallThreeMoreAlliedKnights) {
    struct Case {
        const char* character;
        int allowed;
    };
    const Case cases[] = {{"Knight", 6}, {"Archer", 3}};
    for (const Case& c : cases) {
        PlayerGame game;
        App::Scope scope(game.GetApp());
        *PlayerSeams::characterId = c.character;
        int allowed = 0;
        // The limit of 10 ends the loop even if permission were never refused.
        while (PlayerSystem::allowSpawnKnight() && allowed < 10) {
            PhysicalBody* knight = game.MakeMonster({0.3f * static_cast<float>(allowed), 1}, 100, 1, "knight");
            // Registering the knight is what uses up the allowance, so it must happen before the
            // next check.
            PlayerSystem::knightBodys->emplace_back(knight);
            allowed++;
        }
        EXPECT_EQ(allowed, c.allowed) << c.character;
        PlayerSystem::knightBodys->clear();
    }
}

}  // namespace md
