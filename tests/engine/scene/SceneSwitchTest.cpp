// Switching scenes: what ends, what is kept, and loading in the background.
#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/scene/App.h"

namespace md {

namespace {
int unloads = 0, disables = 0;
}

/// Counts the scene switches it is told of.
class UnloadCounter : public Service {
public:
    explicit UnloadCounter(App&) {}
    void OnSceneUnload() override { unloads++; }
};

/// Counts how often it is switched off.
class DisableCounter : public Component {
public:
    void OnDisable() override { disables++; }
};
MD_COMPONENT(DisableCounter);

class SceneSwitch : public testing::Test {
protected:
    void SetUp() override {
        unloads = disables = 0;
        Log::SetEcho(false);  // there is no such scene to build: only the switch is tested
        app.Get<UnloadCounter>();
        kept = app.CreateObject("kept");
        kept->Add<DisableCounter>();
        app.CreateObject("child", kept)->Add<DisableCounter>();
        app.KeepAcrossLoads(kept->Children()[0]);  // keeps its root
        app.CreateObject("left")->Add<DisableCounter>();
    }
    void TearDown() override { Log::SetEcho(true); }

    App app{{}};
    App::Scope scope{app};
    Object* kept = nullptr;
};

TEST_F(SceneSwitch, EndsEveryRootButThoseKeptAtTheEndOfTheFrame) {
    app.LoadScene("next");
    EXPECT_EQ(app.Roots().size(), 2u) << "nothing happens before the frame ends";
    app.Step();
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(disables, 1);
    EXPECT_EQ(app.SceneName(), "next");
    EXPECT_EQ(app.Roots(), std::vector<Object*>{kept});
    EXPECT_TRUE(kept->Children()[0]->Get<DisableCounter>()->IsActiveAndEnabled());
}

TEST_F(SceneSwitch, ABackgroundLoadWaitsUntilActivationIsAllowed) {
    std::shared_ptr<App::AsyncLoad> load = app.LoadSceneAsync("next");
    load->allowActivation = false;
    for (int i = 0; i < 5; i++) app.Step();
    EXPECT_FLOAT_EQ(load->progress, App::AsyncPreparedProgress);
    EXPECT_FALSE(load->done);
    EXPECT_EQ(unloads, 0);
    load->allowActivation = true;
    app.Step();
    EXPECT_TRUE(load->done);
    EXPECT_EQ(load->progress, 1);
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(app.SceneName(), "next");
}

}  // namespace md
