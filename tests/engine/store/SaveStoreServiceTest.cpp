/*
 * Runs the stores as services of a whole game, where the end of a frame writes what was saved
 * during it. A shop component makes two writes in its frame hook and looks at the file on disk in
 * its late hook, so the test can tell pending writes from landed ones. The second test restarts
 * the game and reads everything back.
 */
#include <gtest/gtest.h>

#include "engine/scene/Type.h"
#include "engine/store/RecordFiles.h"
#include "engine/store/SaveStore.h"
#include "support/GameFixture.h"

namespace md {

/// Buys a sword in one frame: the payment and the sword are two writes.
struct SwordShop : Component {
    bool buy = false;
    // Starts as true, so the test also fails if the late hook does not run.
    bool landedBeforeTheFrameEnded = true;
    void OnFrame() override {
        if (!buy) return;
        // Cleared before paying, so later frames do not buy again.
        buy = false;
        SaveStore& store = GetApp().Get<SaveStore>();
        store.Save("gem", store.Load("gem", 0) - 30);
        store.Save("sword", true);
    }
    void OnLateFrame() override {
        // A second reader on the same file sees only what has been committed, not the writes still
        // pending in the game's own store.
        StoreFile reader(GetApp().Config().dataFolder / "save.db", "save.db");
        landedBeforeTheFrameEnded = reader.Exists("sword");
    }
};
MD_COMPONENT(SwordShop);

TEST(SaveStore, AFramesWritesLandTogetherWhenTheFrameEnds) {
    GameFixture game;
    SaveStore& store = game.GetApp().Get<SaveStore>();
    store.Save("gem", 100);
    // Lands the 100 gems first, so the purchase is a frame of its own: 100 - 30 leaves the 70 read
    // below.
    game.Frame();
    SwordShop* shop = game.GetApp().CreateObject("shop")->Add<SwordShop>();
    shop->buy = true;
    game.Frame();
    EXPECT_FALSE(shop->landedBeforeTheFrameEnded);
    StoreFile reader(game.DataFolder() / "save.db", "save.db");
    EXPECT_EQ(reader.Load("gem", 0), 70);
    EXPECT_TRUE(reader.Load("sword", false));
}

TEST(SaveStore, APlayerWhoComesBackFindsSavesPreferencesAndRecords) {
    GameFixture game;
    game.GetApp().Get<SaveStore>().Save("playerdata.gem", 12);
    game.GetApp().Get<SaveStore>().File("run").Save("level", 4);
    game.GetApp().Get<Preferences>().Save("setting.lang", "viVN");
    game.GetApp().Get<Preferences>().Save("MasterVol", 0.25f);
    EXPECT_TRUE(game.GetApp().Get<RecordFiles>().SaveJson("PlayerStatistics.rec", {{"kills", 9}}));
    // Lets frames pass, so that the saves above are written before the restart.
    game.Run(0.1s);
    game.Restart();
    App& app = game.GetApp();
    EXPECT_EQ(app.Get<SaveStore>().Load("playerdata.gem", 0), 12);
    EXPECT_EQ(app.Get<SaveStore>().File("run").Load("level", 0), 4);
    EXPECT_EQ(app.Get<Preferences>().Load("setting.lang", "enUS"), "viVN");
    EXPECT_EQ(app.Get<Preferences>().Load("MasterVol", 1.0f), 0.25f);
    EXPECT_EQ(app.Get<Preferences>().Load("MasterVol", 3), 3) << "a float is not read as an int";
    EXPECT_EQ(app.Get<RecordFiles>().LoadJson("PlayerStatistics.rec"), nlohmann::json({{"kills", 9}}));
}

}  // namespace md
