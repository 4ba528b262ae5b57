// The real hub in a co-op game: players who first walked the hub alone meet there with networked
// heroes, see the co-op HUD, and go down together once each has declared ready, by the HUD's
// button or by the way down.
#include <gtest/gtest.h>

#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/coop/MultiplayerSession.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/startup/AssetLoader.h"
#include "game/screens/loading/Loading.h"
#include "support/CoopFixture.h"

namespace md {
namespace {

struct CoopHub {
    static CoopOptions Options() {
        CoopOptions options;
        options.players = 2;
        return options;
    }
    CoopHub() {
        for (int i = 0; i < 2; i++) coop.In(i, [](Realtime&) { App::Current().LoadScene("Prison"); });
        coop.Run(3);
        coop.In(0, [](Realtime&) { MultiplayerSession::Loadlevel(MultiplayerSession::HubScene); });
        coop.Run(3);
    }
    std::string Scene(int index) {
        return coop.In(index, [](Realtime&) {
            return std::string(SceneName(*Loading::SceneLoad)) + ">" + App::Current().SceneName();
        });
    }
    CoopFixture coop{Options()};
};

TEST(CoopHub, PlayersWhoWalkedTheHubAloneMeetThereWithNetworkedHeroesAndTheCoopHud) {
    CoopHub hub;
    for (int i = 0; i < 2; i++)
        hub.coop.In(i, [i](Realtime&) {
            ASSERT_EQ(App::Current().SceneName(), "Prison") << i;
            Object* own = AssetLoader::LocalAvatar();
            ASSERT_NE(own, nullptr) << i;
            EXPECT_NE(own->Get<NetworkView>()->ViewId(), 0) << i << ": the hero kept from alone was replaced";
            EXPECT_EQ(App::Current().FindAll<ControllPlayer>().size(), 2u) << i;
            Object* ready = App::Current().FindByName("coop_hud");
            ASSERT_NE(ready, nullptr) << i;
            EXPECT_TRUE(ready->Find("panel/countDown/ready")->IsActive()) << i;
            EXPECT_EQ(*Loading::SceneLoad, sceneIndex::Prison) << i << ": the run has not started";
        });
}

TEST(CoopHub, EveryoneGoesDownOnceEachHasDeclaredReadyByTheButtonOrTheWayDown) {
    CoopHub hub;
    // Player 1 walks into the way down: that declares it ready and takes nobody down yet.
    hub.coop.In(1, [](Realtime&) {
        ControllPlayer::s()->GetObject().SetPosition(App::Current().FindByName("threshold")->Position());
    });
    hub.coop.Run(1);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(hub.Scene(i), "Prison>Prison") << i;
        EXPECT_EQ(hub.coop.In(i, [](Realtime&) { return *MultiplayerSession::curPlayerReady; }), 1) << i;
    }
    hub.coop.In(0, [&](Realtime&) {
        // The hub opens the character window on arrival and, on the second visit, asks for a
        // review: both go first.
        if (Object* modal = App::Current().FindByName("modal")) hub.coop.Game(0).Tap(*modal->Find("panel/cancel"));
        if (Object* window = App::Current().FindByName("character_window"))
            if (Object* close = window->Find("panel/frame/close"); close && close->IsActive())
                hub.coop.Game(0).Tap(*close);
        hub.coop.Game(0).Tap(*App::Current().FindByName("coop_hud")->Find("panel/countDown/ready"));
    });
    hub.coop.Run(1);
    for (int i = 0; i < 2; i++) EXPECT_TRUE(hub.Scene(i).starts_with("Dung1>")) << i << ": " << hub.Scene(i);
    hub.coop.Run(3);
    for (int i = 0; i < 2; i++)
        hub.coop.In(i, [i](Realtime&) {
            ASSERT_EQ(App::Current().SceneName(), "Dung1") << i;
            Object* hud = App::Current().FindByName("coop_hud");
            ASSERT_NE(hud, nullptr) << i;
            EXPECT_FALSE(hud->Find("panel/countDown")->IsActive()) << i << ": the ready check stays in the hub";
        });
}

}  // namespace
}  // namespace md
