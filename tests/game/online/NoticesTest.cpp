// Local notifications, the newsletter shown once per installation, and link buttons whose
// address remote configuration may change but only to an http or https one.
#include <gtest/gtest.h>

#include "game/online/ServedGame.h"
#include "game/online/backend/BackendManager.h"
#include "game/online/notices/ButtonLink.h"
#include "game/online/notices/MobileNotificationManager.h"
#include "game/online/notices/NewLetterPanel.h"
#include "game/online/notices/StoreData.h"

namespace md {
namespace {

using namespace std::chrono;

// Checks three things that must outlast a restart or a hostile value: scheduled notices and their
// ids, a newsletter's shown mark, and which addresses a link button opens. Each test drives a
// GameFixture and reads back either the recording device's calls or an object's active flag.
// Restart stands for leaving the game and starting it again, so what holds after it can only come
// from stored data. The recorder is fetched anew from the platform after a restart.
TEST(Notifications, AChestOpenedEarlyCancelsItsNotice) {
    GameFixture game;
    auto& device = game.Platform().Recorded();
    DateTime ready = sys_days(2026y / January / 2) + 8h;
    std::string chest =
        MobileNotificationManager::StartSchedule("Your Chest Is Ready To Open", "Your Chest Is Ready To Open", ready);
    std::string other = MobileNotificationManager::StartSchedule("Later", "Later", ready + 1h);
    EXPECT_NE(chest, other);
    ASSERT_EQ(device.Pending().size(), 2u);
    EXPECT_EQ(device.Pending()[0].title, "Morrowdeep");
    // The time is passed on as UTC milliseconds since 1970: 2 January 2026 08:00 is 1767340800
    // seconds, times 1000.
    EXPECT_EQ(device.Pending()[0].fireAtMillis, 1767340800000);

    game.Restart();  // the id still names the notice after a restart
    MobileNotificationManager::RemoveSchedule(chest);
    MobileNotificationManager::RemoveSchedule("not an id");
    // The whole list is compared, so the malformed id must cause no device call at all.
    EXPECT_EQ(game.Platform().Recorded().Calls(), std::vector<std::string>{"CancelNotification " + chest});
    EXPECT_NE(MobileNotificationManager::StartSchedule("x", "x", ready), chest) << "ids are not handed out twice";
}

/// A newsletter panel as a scene holds it: its fields are set before it starts.
Object* PlaceNewsletter(App& app) {
    App::Building building(app);
    Object* holder = app.CreateObject("Newsletter");
    Object* panel = app.CreateObject("Panel", holder);
    // Starts hidden, so a later active flag can only come from the component.
    panel->SetActive(false);
    auto* letter = holder->Add<NewLetterPanel>();
    letter->panel = Ref<Object>(panel);
    letter->key = "newsletter.shown";
    return panel;
}

// The delay lies between 0.9 and 1.1 seconds. The second game is left after 0.5, yet the panel
// stays hidden next time, so the key must be stored at the start and not when the panel opens.
TEST(Newsletter, ShowsOnceEvenWhenTheFirstStartIsLeftWithinTheDelay) {
    GameFixture fresh;
    Object* panel = PlaceNewsletter(fresh.GetApp());
    fresh.Run(0.9s);
    EXPECT_FALSE(panel->IsActiveSelf());
    fresh.Run(0.2s);
    EXPECT_TRUE(panel->IsActiveSelf());

    GameFixture game;
    PlaceNewsletter(game.GetApp());
    game.Run(0.5s);
    game.Restart();  // left before the panel showed
    panel = PlaceNewsletter(game.GetApp());
    game.Run(2s);
    EXPECT_FALSE(panel->IsActiveSelf());
}

TEST(LinkButtons, TheRemoteAddressTakesOverAfterThreeSecondsButOnlyAWebAddressOpens) {
    struct Case {
        const char* remote;
        const char* opened;  // after the three seconds
    };
    const Case cases[] = {
        {"https://example.org/news", "https://example.org/news"},
        {"HTTP://example.org/old", "HTTP://example.org/old"},
        {"", "https://example.org/scene"},  // no remote value: the scene's stays
        {"javascript:alert(1)", nullptr},   // not opened at all
        {"file:///etc/passwd", nullptr},
        {"https://", nullptr},
    };
    for (const Case& c : cases) {
        ServedGame game;
        BackendConfig config = ServedGame::Config();
        // An empty remote leaves the served configuration as it was, so the key is absent and not
        // present with an empty value.
        if (*c.remote) config.remoteConfig = {{"linkNews", c.remote}};
        // The server is replaced before InitRemoteConfig, so the values fetched are this case's
        // own.
        game.server = std::make_unique<Server>(ServerConfig{}, config);
        BackendManager::InitRemoteConfig([] {});
        Object* object = game.GetApp().CreateObject("NewsButton");
        auto* link = object->Add<ButtonLink>();
        link->key = "linkNews";
        link->url = "https://example.org/scene";
        game.Step(3);
        // Pressed before the three seconds are over, this opens the scene's address in each case,
        // even where the remote one is later refused.
        link->Button();
        game.Run(3s);
        link->Button();
        std::vector<std::string> calls = game.Platform().Recorded().Calls();
        std::vector<std::string> expected{"OpenUrl https://example.org/scene"};
        if (c.opened) expected.push_back(std::string("OpenUrl ") + c.opened);
        EXPECT_EQ(calls, expected) << c.remote;
    }
}

TEST(StoreDataRecord, IsSavedWhenSetAndReadBack) {
    GameFixture game;
    // No separate save is called; one code goes to secretCodes and two to clamedCodes, and both
    // must come back from storage.
    StoreData::SetS({{"A1"}, {"B2", "C3"}});
    game.Frame();
    game.Restart();
    StoreData loaded = StoreData::Load();
    EXPECT_EQ(loaded.secretCodes, std::set<std::string>{"A1"});
    EXPECT_EQ(loaded.clamedCodes.size(), 2u);
}

}  // namespace
}  // namespace md
