// The first fight of a run as a new player meets it: the level-1 monsters against a fresh hero.
#include <gtest/gtest.h>

#include "game/combat/run/PlayerInfo.h"
#include "game/dungeon/RunSupport.h"

namespace md {
namespace {

TEST(FirstFight, AFreshHeroWhoStandsStillInTheFirstRoomLastsAWhileButFalls) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        RunLevel run(RunLevel::Options{.level = 1, .seed = seed, .standIns = false});
        PlayerInfo::NewPlayerInFo();
        run.game.Run(2.5s);
        Dung& room = *run.Rooms("Fight").front();
        run.Enter(room);
        double start = run.game.GetApp().Time().Time(), firstHit = 0, died = 0;
        for (int frame = 0; frame < 60 * 40 && died == 0; frame++) {
            run.game.Frame();
            double now = run.game.GetApp().Time().Time() - start;
            if (firstHit == 0 && PlayerInfo::s().Energy() < PlayerInfo::MaxEnergy()) firstHit = now;
            if (!run.Avatar().GetObject().IsActive()) died = now;
        }
        ASSERT_GT(firstHit, 0) << "the monsters reach the hero";
        ASSERT_GT(died, 0) << "the monsters can kill";
        EXPECT_GT(died, firstHit + 6) << "but a careless hero has time to notice";
    }
}

}  // namespace
}  // namespace md
