// Three players in one room: each bag's count cache reaches the other two, so that an item
// effect asked about any player answers alike everywhere.
#include <gtest/gtest.h>

#include <memory>

#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/items/bag/MyBag.h"
#include "net/LocalLink.h"
#include "server/Server.h"
#include "support/GameFixture.h"

namespace md {
namespace {

const char* BagTemplate = R"(
coop_bag:
  NetworkView: {viewId: 5}
  MyBag: {}
)";

class CoopBags {
public:
    CoopBags() : content{{"templates/bag.yaml", BagTemplate}} {
        for (int i = 0; i < 3; i++) Add(i);
        Run(0.2);
        In(0, [](Realtime& r) {
            RoomOptions options;
            options.maxPlayers = 3;
            r.CreateRoom("Den", options);
        });
        Run(0.2);
        for (int i = 1; i < 3; i++) In(i, [](Realtime& r) { r.JoinRoom("Den"); });
        Run(0.3);
        for (int i = 0; i < 3; i++)
            In(i, [this, i](Realtime&) {
                *GamePlay::isMultiplay = true;
                *RunSeams::localViewId = [i] { return 100 + i; };
                games[static_cast<size_t>(i)]->Spawn("coop_bag");
            });
    }
    ~CoopBags() {
        while (!games.empty()) games.pop_back();
    }

    template <class Call>
    auto In(int index, Call&& call) -> decltype(call(std::declval<Realtime&>())) {
        App::Scope scope(games[static_cast<size_t>(index)]->GetApp());
        return call(games[static_cast<size_t>(index)]->GetApp().Get<Realtime>());
    }
    void Run(double seconds) {
        int frames = static_cast<int>(std::lround(seconds / Clock::FrameSeconds));
        for (int frame = 0; frame < frames; frame++) {
            now += Clock::FrameSeconds;
            server.Poll();
            for (auto& game : games) game->Frame();
        }
    }
    /// A passive item made by hand and put into player index's bag.
    void Give(int index, int id) {
        In(index, [id](Realtime&) {
            PassiveItem* item = App::Current().CreateObject("item")->Add<PassiveItem>();
            item->id = id;
            MyBag::s()->AddItem(*item);
        });
    }
    int Count(int index, int id, int player) {
        return In(index, [id, player](Realtime&) { return MyBag::s()->CountItem(id, player); });
    }

    Server server;
    double now = 0;

private:
    void Add(int index) {
        games.push_back(std::make_unique<GameFixture>(GameOptions().WithContent(content.Path())));
        In(index, [&](Realtime& realtime) {
            realtime.SetDialer([this] {
                auto [client, serverEnd] = LocalLink::MakePair([this] { return now; });
                server.Accept(serverEnd);
                links.emplace_back(client, serverEnd);
                return client;
            });
            std::string name = "player" + std::to_string(index);
            realtime.Connect(
                {.installationId = "install-" + name, .token = {}, .name = name, .properties = {}, .region = {}});
        });
    }

    ContentFolder content;
    std::vector<std::unique_ptr<GameFixture>> games;
    std::vector<std::pair<std::shared_ptr<LocalLink>, std::shared_ptr<LocalLink>>> links;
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
