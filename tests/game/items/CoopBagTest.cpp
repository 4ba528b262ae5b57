// Three players in one room: each bag's count cache reaches the other two, so that an item
// effect asked about any player answers alike everywhere.
#include <gtest/gtest.h>

#include <memory>

#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/items/bag/MyBag.h"
#include "support/CoopFixture.h"

namespace md {
namespace {

const char* BagTemplate = R"(
coop_bag:
  NetworkView: {viewId: 5}
  MyBag: {}
)";

struct BagContent {
    ContentFolder content{{"templates/bag.yaml", BagTemplate}};
};

/// Three players in a room, a bag each; player i's hero has view id 100 + i.
class CoopBags : private BagContent, public CoopFixture {
public:
    CoopBags() : CoopFixture(Options(content.Path())) {
        for (int i = 0; i < 3; i++)
            In(i, [this, i](Realtime&) {
                *RunSeams::localViewId = [i] { return 100 + i; };
                Game(i).Spawn("coop_bag");
            });
    }

    /// A passive item made by hand and put into player index's bag.
    void Give(int index, int id) {
        In(index, [id](Realtime&) {
            PassiveItem* item = App::Current().CreateObject("item")->Add<PassiveItem>();
            item->id = id;
            MyBag::s()->AddItem(*item);
        });
    }
    static CoopOptions Options(std::filesystem::path content) {
        CoopOptions options;
        options.content = std::move(content);
        return options;
    }
    int Count(int index, int id, int player) {
        return In(index, [id, player](Realtime&) { return MyBag::s()->CountItem(id, player); });
    }
};

}  // namespace

TEST(CoopBag, EachPlayersItemCountsReachTheOthers) {
    CoopBags coop;
    coop.Give(0, 155);
    coop.Give(0, 141);
    coop.Give(0, 141);
    coop.Give(2, 177);
    coop.Run(0.5);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(coop.Count(i, 155, 100), 1) << "player " << i;
        EXPECT_EQ(coop.Count(i, 141, 100), 2) << "player " << i;
        EXPECT_EQ(coop.Count(i, 177, 102), 1) << "player " << i;
        EXPECT_EQ(coop.Count(i, 177, 101), 0) << "player " << i;
    }
}

TEST(CoopBag, ACallThatIsNoListOfPairsChangesNothing) {
    GameFixture game;
    MyBag* bag = game.GetApp().CreateObject("bag")->Add<MyBag>();
    bag->RpcSetItemCache({155, 1, 141}, 100);
    EXPECT_EQ(bag->countItemCache.count(100), 0u);
    bag->RpcSetItemCache({155, 1, 141, -3}, 100);
    EXPECT_EQ(bag->CountItem(155, 100), 1);
    EXPECT_EQ(bag->CountItem(141, 100), 0);
}

}  // namespace md
