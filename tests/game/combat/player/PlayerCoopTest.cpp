// Three players in one room, each steering its own hero: the copies on the other clients follow
// its facing, its dashes and its fall, and a hit on a copy is left to the hero's owner.
#include <gtest/gtest.h>

#include <memory>

#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/balance/GamePlay.h"
#include "net/LocalLink.h"
#include "server/Server.h"
#include "support/GameFixture.h"

namespace md {

namespace {

class CoopHeroes {
public:
    CoopHeroes() {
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
        for (int i = 0; i < 3; i++) {
            In(i, [&](Realtime& r) {
                *GamePlay::isMultiplay = true;
                PlayerInfo::NewPlayerInFo();
                views[static_cast<size_t>(i)] =
                    r.Instantiate("player", {0.5f * static_cast<float>(i), 0})->Get<NetworkView>()->ViewId();
            });
        }
        Run(0.5);
    }
    ~CoopHeroes() {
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
    /// Player `index`'s view of the hero owned by player `owner`.
    ControllPlayer* Hero(int index, int owner) {
        return In(index, [&](Realtime& r) -> ControllPlayer* {
            NetworkView* view = r.FindView(views[static_cast<size_t>(owner)]);
            return view ? view->Get<ControllPlayer>() : nullptr;
        });
    }

    Server server;
    double now = 0;
    std::vector<int32_t> views = std::vector<int32_t>(3, 0);

private:
    void Add(int index) {
        games.push_back(std::make_unique<GameFixture>());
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

    std::vector<std::unique_ptr<GameFixture>> games;
    std::vector<std::pair<std::shared_ptr<LocalLink>, std::shared_ptr<LocalLink>>> links;
};

}  // namespace

TEST(PlayerCoop, EachClientSteersItsOwnHeroAndSeesTheOthersAsCopies) {
    CoopHeroes coop;
    for (int i = 0; i < 3; i++)
        for (int owner = 0; owner < 3; owner++) {
            ControllPlayer* hero = coop.Hero(i, owner);
            ASSERT_NE(hero, nullptr) << "player " << i << " sees hero " << owner;
            EXPECT_EQ(hero->hasAuthority(), i == owner);
            EXPECT_EQ(coop.In(i, [](Realtime&) { return ControllPlayer::s(); }) == hero, i == owner);
            EXPECT_EQ(hero->viewId(), coop.views[static_cast<size_t>(owner)]);
            EXPECT_EQ(hero->selectSkinName, "Archer") << "the owner's skin reaches every copy";
        }
}

TEST(PlayerCoop, FacingDashesAndAFallAreMirroredEverywhere) {
    CoopHeroes coop;
    coop.In(1, [&](Realtime&) { coop.Hero(1, 1)->FlipPlayer(false); });
    coop.Run(0.3);
    for (int i = 0; i < 3; i++) EXPECT_FALSE(coop.Hero(i, 1)->isFacingRight) << "player " << i;

    // Every dash shows on the copies, also once a copy's own count of charges would be spent.
    for (int dash = 0; dash < 3; dash++) {
        coop.In(1, [&](Realtime&) {
            ControllPlayer* hero = coop.Hero(1, 1);
            hero->curDashCount = 1;
            hero->SkillAction();
        });
        coop.Run(0.1);
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(coop.Hero(i, 1)->GetObject().Layer(), ControllPlayer::DodgeLayer)
                << "player " << i << ", dash " << dash;
        coop.Run(0.5);
    }

    // A hit on a copy does nothing there; the owner's client applies it, and its bar follows.
    float full = coop.In(2, [](Realtime&) {
        PlayerInfo::s().Energy(0);
        return PlayerInfo::s().Heath();
    });
    ASSERT_GT(full, 10);
    coop.In(0, [&](Realtime&) { coop.Hero(0, 2)->Damage(10, false, OwnerId::Environment); });
    coop.In(2, [&](Realtime&) { coop.Hero(2, 2)->Damage(10, false, OwnerId::Environment); });
    coop.Run(0.3);
    EXPECT_FLOAT_EQ(coop.In(2, [](Realtime&) { return PlayerInfo::s().Heath(); }), full - 10);
    for (int i = 0; i < 2; i++) EXPECT_FLOAT_EQ(coop.Hero(i, 2)->heathBarFill, (full - 10) / full) << "player " << i;

    coop.In(0, [&](Realtime&) { coop.Hero(0, 2)->Damage(500, false, OwnerId::Environment); });
    coop.Run(0.3);
    for (int i = 0; i < 3; i++) EXPECT_TRUE(coop.Hero(i, 2)->GetObject().IsActive()) << "player " << i;

    coop.In(2, [&](Realtime&) { coop.Hero(2, 2)->Damage(500, false, OwnerId::Environment); });
    coop.Run(0.3);
    for (int i = 0; i < 3; i++) EXPECT_FALSE(coop.Hero(i, 2)->GetObject().IsActive()) << "player " << i;

    coop.In(2, [&](Realtime&) { coop.Hero(2, 2)->SetActive(true); });
    coop.Run(0.3);
    for (int i = 0; i < 3; i++) EXPECT_TRUE(coop.Hero(i, 2)->GetObject().IsActive()) << "revived for player " << i;
}

}  // namespace md
