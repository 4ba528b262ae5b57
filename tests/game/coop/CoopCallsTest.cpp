// The hub's remote calls among three players in a room: items spawned for everyone keep one
// network id per item across the room, and a handler drops what a client may not send: a
// master's call from a guest, a call about another player's hero, ids that name nothing here
// and arguments of the wrong kind.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSystem.h"
#include "game/coop/MultiplayerSession.h"
#include "game/coop/NetID.h"
#include "game/coop/SessionWire.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/effects/UnitID.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/items/model/ItemPref.h"
#include "game/items/model/ItemSeams.h"
#include "support/CoopHubFixture.h"

namespace md {

namespace {

/// Three players in a room, a hub and a hero each, the item catalogue and the effect pool; each
/// game records the artifacts its hub is asked to use.
class CoopCalls : public CoopHubFixture {
public:
    CoopCalls() {
        InEach([this](int index) {
            *CoopSeams::useArtifact = [this, index](ControllPlayer& hero, int item, const Json&) {
                artifactUses[static_cast<size_t>(index)].push_back({hero.viewId(), item});
            };
        });
    }

    /// Sends a call to the hubs as player `index` would, whatever its arguments.
    template <class... Args>
    void Forge(int index, RpcTarget target, std::string_view method, const Args&... args) {
        In(index, [&](Realtime& r) {
            r.Call<MultiplayerSession>(*MultiplayerSession::Hub()->GetObject().Get<NetworkView>(), target, method,
                                       args...);
        });
    }
    std::set<int> NetIds(int index) {
        return In(index, [](Realtime&) {
            std::set<int> ids;
            for (NetID* tag : App::Current().FindAll<NetID>()) ids.insert(tag->id);
            return ids;
        });
    }
    /// The pooled effect of unit 0 is out.
    bool LevelUpShown(int index) {
        return In(index, [](Realtime&) {
            for (UnitID* unit : App::Current().FindAll<UnitID>())
                if (unit->UnitId == 0) return true;
            return false;
        });
    }
    glm::vec2 HeroAt(int index, int owner) { return View(index, HeroView(owner))->GetObject().Position(); }

    std::vector<std::vector<std::pair<int, int>>> artifactUses{3};
};

constexpr int Item = 155;

}  // namespace

TEST(CoopCalls, EveryItemSpawnedForAllHasOneNetworkIdInTheRoomAndLeavesEverywhere) {
    CoopCalls coop;
    // Players 0 and 1 each number their first item; the ids must still differ.
    for (int i = 0; i < 2; i++)
        coop.In(i, [](Realtime&) { MultiplayerSession::CmdSpawnItem({0.2f, 0}, Item, RpcTarget::All); });
    coop.Run(0.3);
    std::set<int> ids = coop.NetIds(0);
    ASSERT_EQ(ids.size(), 2u);
    for (int i = 1; i < 3; i++) EXPECT_EQ(coop.NetIds(i), ids) << "player " << i;

    // The seam the items use: the sender lays its own copy, the others get theirs.
    int seamId = coop.In(2, [](Realtime&) {
        int id = (*ItemSeams::cmdSpawnItem)({0, 0.3f}, Item);
        ItemManager::SpawnNetworkItem({0, 0.3f}, Item, id)->Add<NetID>()->id = id;
        return id;
    });
    coop.Run(0.3);
    for (int i = 0; i < 3; i++) EXPECT_EQ(coop.NetIds(i).size(), 3u) << "player " << i;

    // Player 2 picks the first up: it goes on every client, the others stay.
    int taken = *ids.begin();
    coop.In(2, [taken](Realtime&) { MultiplayerSession::CmdDestroyNetIdObject(taken, RpcTarget::All); });
    coop.Run(0.3);
    for (int i = 0; i < 3; i++) {
        std::set<int> left = coop.NetIds(i);
        EXPECT_FALSE(left.contains(taken)) << "player " << i;
        EXPECT_TRUE(left.contains(seamId)) << "player " << i;
    }
}

TEST(CoopCalls, CallsOnlyTheMasterMayMakeAreDroppedFromAGuest) {
    CoopCalls coop;
    coop.Forge(1, RpcTarget::All, "LoadLevelRPC", std::string("Prison"));
    coop.Run(0.5);
    for (int i = 0; i < 3; i++) EXPECT_NE(coop.Game(i).GetApp().SceneName(), "Prison") << "player " << i;

    // The same call from the master is carried out.
    coop.In(0, [](Realtime&) { MultiplayerSession::Loadlevel("Prison"); });
    coop.Run(0.5);
    for (int i = 0; i < 3; i++) EXPECT_EQ(coop.Game(i).GetApp().SceneName(), "Prison") << "player " << i;
}

TEST(CoopCalls, WhoeverEntersAFightRoomFirstPullsTheOthersInToAPlaceThatIsOne) {
    CoopCalls coop;
    auto heroX = [&](int index) {
        return coop.In(index, [](Realtime&) { return ControllPlayer::s()->GetObject().Position().x; });
    };
    // A guest, not the master, entered first.
    coop.In(1, [](Realtime&) { App::Current().Start(PlayerSystem::TpAllPlayerToStartPoint({1, 1}, 0, true)); });
    coop.Run(0.5);
    // They stand on one point and push each other apart a little.
    for (int i = 0; i < 3; i++) EXPECT_NEAR(heroX(i), 1, 0.1) << "player " << i;
    // A level's start, where everyone gathers: a guest's own point moves nobody else.
    coop.In(2, [](Realtime&) { App::Current().Start(PlayerSystem::TpAllPlayerToStartPoint({2, 2}, 0)); });
    coop.Run(0.5);
    EXPECT_NEAR(heroX(0), 1, 0.1);
    coop.Forge(1, RpcTarget::All, "RpcSetPos", glm::vec2{std::nanf(""), 3});
    coop.Run(0.5);
    EXPECT_NEAR(heroX(0), 1, 0.1) << "a point that is not finite is dropped";
}

TEST(CoopCalls, AHeroActsOnlyThroughItsOwnersCalls) {
    CoopCalls coop;
    constexpr int artifact = 156;  // the archer's hat
    ASSERT_TRUE(coop.In(0, [](Realtime&) { return ItemManager::GetItem(artifact)->artifactItem() != nullptr; }));
    // Player 1 claims player 0's hero: nobody replays it.
    coop.Forge(1, RpcTarget::All, "RpcUseArtifact", coop.HeroView(0), artifact, Json::array());
    coop.Run(0.3);
    for (auto& uses : coop.artifactUses) EXPECT_TRUE(uses.empty());

    // Player 1's own use is replayed for its hero on every client, itself included.
    coop.In(1, [](Realtime&) { MultiplayerSession::CmdUseArtifact(artifact, Json::array({1, 2.5})); });
    coop.Run(0.3);
    for (auto& uses : coop.artifactUses)
        EXPECT_EQ(uses, (std::vector<std::pair<int, int>>{{coop.HeroView(1), artifact}}));
}

TEST(CoopCalls, NobodyButAHerosOwnerCallsOnIt) {
    CoopCalls coop;
    int32_t hero = coop.HeroView(0);
    coop.In(1,
            [hero](Realtime& r) { r.Call<ControllPlayer>(*r.FindView(hero), RpcTarget::All, "RpcSetActive", false); });
    coop.Run(0.3);
    for (int i = 0; i < 3; i++) EXPECT_TRUE(coop.View(i, hero)->GetObject().IsActive()) << "player " << i;

    coop.In(0, [hero](Realtime& r) { r.FindView(hero)->Get<ControllPlayer>()->SetActive(false); });
    coop.Run(0.3);
    for (int i = 0; i < 3; i++) EXPECT_FALSE(coop.View(i, hero)->GetObject().IsActive()) << "player " << i;
}

TEST(CoopCalls, APlayerReportsReadyForTheLevelOnlyForItself) {
    CoopCalls coop;
    coop.Forge(1, RpcTarget::All, "RpcPlayerReadyDung", std::string("player0"));
    coop.Run(0.3);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(coop.In(i, [](Realtime&) { return *PlatManager::playerReadyNames; }),
                  std::vector<std::string>{"player1"})
            << "player " << i;
}

TEST(CoopCalls, IdsThatNameNothingAndArgumentsOfTheWrongKindAreDropped) {
    CoopCalls coop;
    float heath = coop.In(0, [](Realtime&) { return ControllPlayer::s()->heath; });
    coop.Forge(0, RpcTarget::All, "RpcSpawnItem", glm::vec2{0, 0}, 99999, 7);               // no such item
    coop.Forge(0, RpcTarget::All, "RpcSpawnItem", glm::vec2{0, 0}, std::string("155"), 7);  // a text for an id
    coop.Forge(0, RpcTarget::All, "RpcSpawnItem", glm::vec2{0, 0}, Item);                   // too few
    coop.Forge(0, RpcTarget::All, "RpcSpawnUnitID", 99999, glm::vec2{0, 0}, std::string(), Json::array());
    coop.Forge(0, RpcTarget::All, "RpcSpawnUnitID", 0, glm::vec2{0, 0}, std::string(), Json::array({Json::object()}));
    coop.Forge(0, RpcTarget::All, "LoadLevelRPC", std::string("NoSuchScene"));
    coop.Forge(1, RpcTarget::Others, "RpcHealAllPlayer", -50.0f);
    coop.Forge(0, RpcTarget::All, "RpcSetItemCache", std::vector<int>{1, 2}, coop.HeroView(0));
    coop.Run(0.5);
    for (int i = 0; i < 3; i++) {
        EXPECT_TRUE(coop.NetIds(i).empty()) << "player " << i;
        EXPECT_FALSE(coop.LevelUpShown(i)) << "no effect from a bad payload for player " << i;
        EXPECT_EQ(coop.Game(i).GetApp().SceneName(), "");
    }
    EXPECT_FLOAT_EQ(coop.In(0, [](Realtime&) { return ControllPlayer::s()->heath; }), heath);

    // A good spawn of a unit without a payload receiver shows on every client; the effect pool
    // asks for one the same way.
    coop.In(0, [](Realtime&) { MultiplayerSession::CmdSpawnUnitID({0, 0}, 0, "", Json::array({1})); });
    coop.Run(0.2);
    for (int i = 0; i < 3; i++) EXPECT_TRUE(coop.LevelUpShown(i)) << "player " << i;
    coop.Run(1);  // the effect is parked again
    for (int i = 0; i < 3; i++) ASSERT_FALSE(coop.LevelUpShown(i)) << "player " << i;
    coop.In(2, [](Realtime&) { EXPECT_EQ(EffManager::s()->Spawn({0, 0}, 0, true), nullptr); });
    coop.Run(0.2);
    for (int i = 0; i < 3; i++) EXPECT_TRUE(coop.LevelUpShown(i)) << "from the pool, player " << i;
}

}  // namespace md
