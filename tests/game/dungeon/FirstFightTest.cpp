// The first fight of each theme as a fresh hero meets it: the monsters of the theme's first
// level against a hero with nothing but its starting health.
#include <gtest/gtest.h>

#include "game/combat/run/PlayerInfo.h"
#include "game/dungeon/RunSupport.h"

namespace md {
namespace {

struct ThemeStart {
    const char* theme;
    int level;
    PlatManager::HardMode mode;
    /// How long a hero who stands still lasts after the first hit, at the least.
    double lasts;
};

// Each theme's first level; the later themes may hit harder, but never kill at once.
const ThemeStart Starts[] = {
    {"prison", 1, PlatManager::HardMode::Normal, 6}, {"forest", 1, PlatManager::HardMode::Hard, 4},
    {"crypt", 5, PlatManager::HardMode::Normal, 4},  {"ice", 5, PlatManager::HardMode::Hard, 3},
    {"desert", 9, PlatManager::HardMode::Normal, 3},
};

TEST(FirstFight, AFreshHeroWhoStandsStillInEachThemesFirstRoomLastsAWhileButFalls) {
    for (const ThemeStart& start : Starts)
        for (uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(start.theme) + " seed " + std::to_string(seed));
            RunLevel run(RunLevel::Options{.level = start.level, .mode = start.mode, .seed = seed, .standIns = false});
            ASSERT_EQ(run.Builder().theme, start.theme);
            PlayerInfo::NewPlayerInFo();
            run.game.Run(2.5s);
            Dung& room = *run.Rooms("Fight").front();
            run.Enter(room);
            double begin = run.game.GetApp().Time().Time(), firstHit = 0, died = 0;
            for (int frame = 0; frame < 60 * 40 && died == 0; frame++) {
                run.game.Frame();
                double now = run.game.GetApp().Time().Time() - begin;
                if (firstHit == 0 && PlayerInfo::s().Energy() < PlayerInfo::MaxEnergy()) firstHit = now;
                if (!run.Avatar().GetObject().IsActive()) died = now;
            }
            ASSERT_GT(firstHit, 0) << "the monsters reach the hero";
            ASSERT_GT(died, 0) << "the monsters can kill";
            EXPECT_GT(died, firstHit + start.lasts) << "but a careless hero has time to notice";
        }
}

}  // namespace
}  // namespace md
