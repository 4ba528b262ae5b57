// The game killed at random moments while a player buys and plays: in the hub it trades
// ethernals for gems at the exchange's three rates, tapping its buttons, and now and then goes
// down into the dungeon and comes back. After each kill the game starts again on the same data
// folder: the title and the hub load without a fault, and the two purses agree with a whole
// number of trades, none half paid. MORROWDEEP_KILLS sets how many kills (20 unless set).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "game/foundation/store/DataManager.h"
#include "game/online/shop/GemExchange.h"
#include "game/screens/character/Win1.h"
#include "support/Child.h"
#include "support/GameFixture.h"

namespace md {
namespace {

constexpr int Ethernals = 1'000'000;

struct Purses {
    int ethernals = 0, gems = 0;
};

/// Whether some whole numbers of trades at the exchange's rates spend exactly `spent`
/// ethernals for exactly `gained` gems: for each count of the third rate, the other two follow.
bool WholeTrades(int64_t spent, int64_t gained) {
    const auto& [first, second, third] = GemExchange::Tiers;
    int64_t determinant = int64_t{first.price} * second.gems - int64_t{second.price} * first.gems;
    for (int64_t thirds = 0; thirds * third.price <= spent; thirds++) {
        int64_t restSpent = spent - thirds * third.price, restGained = gained - thirds * third.gems;
        int64_t seconds = first.price * restGained - first.gems * restSpent;
        int64_t firsts = second.gems * restSpent - second.price * restGained;
        if (seconds % determinant == 0 && firsts % determinant == 0 && seconds >= 0 && firsts >= 0) return true;
    }
    return false;
}

/// The player in the child: trades at a random rate each few frames, and goes down into the
/// dungeon and back every so often, until killed.
int TradeUntilKilled(const std::filesystem::path& folder, uint64_t seed, const std::function<void()>& ready) {
    GameFixture game(GameOptions().WithDataFolder(folder).WithSeed(seed).WithScene("Prison"));
    std::mt19937 random(static_cast<unsigned>(seed));
    for (int round = 0;; round++) {
        // The hub opens the character window on arrival; the player closes it first.
        if (UpdatePlayerPanel* window = UpdatePlayerPanel::s()) window->SetPanel(false);
        if (GemExchange* exchange = GemExchange::s()) exchange->SetPanel(true);
        game.Frame();
        if (Object* tier = game.FindByName(fmt::format("tier{}", random() % 3))) game.Tap(*tier);
        ready();
        if (round % 40 == 39) {
            game.GetApp().LoadScene("Dung1");
            game.Run(2s);
            game.GetApp().LoadScene("Prison");
            game.Frames(3);
        }
    }
}

/// The game started again as a player starts it: the title, then the hub.
Purses StartAgain(const std::filesystem::path& folder) {
    int errors = Log::ErrorCount();
    GameFixture game(GameOptions().WithDataFolder(folder).WithScene("StartScreen"));
    game.Run(1s);
    game.GetApp().LoadScene("Prison");
    game.Run(1s);
    EXPECT_EQ(game.GetApp().SceneName(), "Prison");
    EXPECT_EQ(Log::ErrorCount(), errors) << "a start after a kill logs no fault";
    return {SaveData::ethernal(), SaveData::gem()};
}

TEST(KilledGame, StartsAgainAfterEveryKillWithNoTradeHalfPaid) {
    const char* asked = std::getenv("MORROWDEEP_KILLS");
    int kills = asked ? std::atoi(asked) : 20;
    TempFolder folder;
    {
        GameFixture game(GameOptions().WithDataFolder(folder.Path()));
        SaveData::ethernal(Ethernals);
        game.Frame();
    }
    std::mt19937 random(13);
    int spent = 0;
    for (int kill = 0; kill < kills; kill++) {
        KillableChild child([&](const std::function<void()>& ready) {
            return TradeUntilKilled(folder.Path(), static_cast<uint64_t>(kill) + 1, ready);
        });
        ASSERT_TRUE(child.WaitUntilReady()) << "kill " << kill;
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 400'000));
        ASSERT_TRUE(child.Kill()) << "the child was still playing at the kill";
        Purses purses = StartAgain(folder.Path());
        ASSERT_TRUE(WholeTrades(Ethernals - purses.ethernals, purses.gems))
            << "kill " << kill << ": " << purses.ethernals << " ethernals and " << purses.gems << " gems";
        ASSERT_FALSE(::testing::Test::HasFailure()) << "kill " << kill;
        spent = Ethernals - purses.ethernals;
    }
    EXPECT_GT(spent, 0) << "the children traded";
    ::testing::Test::RecordProperty("ethernalsTraded", spent);
}

}  // namespace
}  // namespace md
