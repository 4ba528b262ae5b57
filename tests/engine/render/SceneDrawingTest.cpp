// Drawing components in a running App, on the test platform's offscreen window, with an atlas
// written to a baked folder as the bake would write it.
#include "RenderFixture.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/render/Lights.h"
#include "engine/render/Particles.h"
#include "engine/render/ShadowCaster.h"
#include "engine/render/Shapes.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/render/TileLayer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Object.h"

#include <fstream>

namespace md::testing {
namespace {

class SceneDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        folder = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        nlohmann::json index;
        Image picture = TestAtlasPicture(index);
        // An animator joins its controller and its state into these names: controller a in state
        // idle plays a_idle. The two idle clips share no picture, so the sprite's image tells
        // which controller is playing.
        index["animations"]["a_idle"] = {{"fps", 4}, {"loop", true}, {"frames", {"red", "green"}}};
        index["animations"]["b_idle"] = {{"fps", 4}, {"loop", true}, {"frames", {"blue"}}};
        index["animations"]["a_hit"] = {{"fps", 10}, {"loop", false}, {"frames", {"white", "red"}}};
        std::filesystem::create_directories(folder / "baked/art");
        ASSERT_TRUE(picture.SavePng(folder / "baked/art/atlas.png"));
        // The stream is a temporary that closes at the semicolon, so the index is complete on disk
        // before the App is made and loads it.
        std::ofstream(folder / "baked/art/atlas.json") << index.dump();
        platform = std::make_shared<TestPlatform>(TestPlatformOptions{.dataFolder = folder / "data", .window = true});
        ASSERT_NE(platform->GetWindow(), nullptr) << platform->WindowError();
        AppConfig config;
        config.platform = platform;
        config.bakedFolder = folder / "baked";
        app = std::make_unique<App>(config);
        scope.emplace(*app);
        renderer = &app->Get<Renderer>();
        renderer->SetLighting(false);
        renderer->SetBloom(false);
        camera = app->CreateObject("camera")->Add<Camera>();
    }
    // The scope refers to the app and the app draws in the platform's window, so they go in that
    // order, and the folder last. The raw renderer and camera pointers are dead once the app is
    // gone.
    void TearDown() override {
        scope.reset();
        app.reset();
        platform.reset();
        std::filesystem::remove_all(folder);
    }

    Object* SpriteAt(const char* image, glm::vec2 at) {
        Object* object = app->CreateObject(image);
        object->SetPosition(at);
        object->Add<Sprite>()->image = image;
        return object;
    }

    /// One frame, drawn, and read back.
    Image Frame() {
        // Step moves the game on by a sixtieth of a second, so each call also costs game time.
        // CaptureFrame reads what Draw has just drawn.
        app->Step();
        app->Draw();
        return renderer->CaptureFrame();
    }

    // Converts with the camera as it stands now, so call it before the camera moves on from the
    // captured frame.
    Rgba At(const Image& image, glm::vec2 world) {
        glm::vec2 pixel = renderer->WorldToWindow(world);
        return PixelAt(image, static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }

    std::filesystem::path folder;
    std::shared_ptr<TestPlatform> platform;
    std::unique_ptr<App> app;
    std::optional<App::Scope> scope;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
};

TEST_F(SceneDrawingTest, TheBakedAtlasLoadsAndASpriteShowsWhereTheCameraLooks) {
    ASSERT_NE(renderer->GetAtlas().Sprite("red"), nullptr);
    SpriteAt("red", {0.5f, 0.2f});
    Image frame = Frame();
    // The view is 1.7 units high in a window of 680 pixels, so a unit is 400 pixels: 0.5 gives 200
    // to the right and 0.2 gives 80 up, which is subtracted because window rows count downwards.
    EXPECT_EQ(renderer->WorldToWindow({0.5f, 0.2f}), glm::vec2(604 + 200, 340 - 80));
    EXPECT_EQ(At(frame, {0.5f, 0.2f}).r, 255);
    EXPECT_EQ(At(frame, {0, 0}).r, 10);
    glm::vec2 back = renderer->WindowToWorld({804, 260});
    EXPECT_NEAR(back.x, 0.5f, 1e-4);
    EXPECT_NEAR(back.y, 0.2f, 1e-4);
}

TEST_F(SceneDrawingTest, TheCameraFollowsItsTargetSmoothlyAndShakes) {
    Object* hero = SpriteAt("green", {0, 0});
    camera->follow = hero;
    camera->smoothing = 10;
    hero->SetPosition({1, 0});
    app->Step();
    float afterOne = camera->GetObject().Position().x;
    EXPECT_GT(afterOne, 0.1f);
    EXPECT_LT(afterOne, 0.2f);  // 1 - e^(-10/60) of the way
    // Each step leaves e^(-1/6), about 0.85, of the gap. After 120 more steps, two seconds, e^-20
    // of it is left, far inside the tolerance.
    for (int i = 0; i < 120; ++i) app->Step();
    EXPECT_NEAR(camera->GetObject().Position().x, 1, 1e-3);
    EXPECT_EQ(At(Frame(), {1, 0}).g, 255);

    camera->Shake(0.05f, 0.5f);
    app->Step();
    // The shake shifts the view and leaves the object's position alone, so their difference is the
    // shake itself. The limit of 0.075 has room for 0.05 on both axes at once, which is about
    // 0.071 long.
    glm::vec2 shaken = camera->View().centre - camera->GetObject().Position();
    EXPECT_GT(glm::length(shaken), 0);
    EXPECT_LE(glm::length(shaken), 0.05f * 1.5f);
    // Makes 41 steps with the one above, past the 30 that half a second takes; the offset must
    // then be exactly zero.
    for (int i = 0; i < 40; ++i) app->Step();
    EXPECT_EQ(camera->View().centre, camera->GetObject().Position());
}

// Physics steps 50 times a second and frames come 60 times: a walking body drawn where its last
// step left it would stand still on one frame in six and jump on the others.
TEST_F(SceneDrawingTest, AWalkingBodyIsDrawnTheSameStepFurtherEveryFrame) {
    Object* hero = SpriteAt("red", {0, 0});
    hero->Add<Body>()->velocity = {1.2f, 0};
    camera->follow = hero;
    camera->smoothing = 0;
    std::vector<float> drawn, onScreen;
    // The listener sees the list while the frame is being drawn. The hero is the only sprite, so
    // vertex 0 is one of its corners. The connection has to be kept in a variable, since listening
    // stops when it is destroyed.
    Connection watch = renderer->onScreen.Connect([&](DrawList& list) {
        drawn.push_back(list.worldVertices.at(0).position.x);
        onScreen.push_back(list.worldVertices.at(0).position.x - camera->View().centre.x);
    });
    for (int i = 0; i < 31; ++i) Frame();
    // At 1.2 units a second a frame covers 0.02 and a physics step 0.024. Drawing bare physics
    // steps would give differences of 0 or 0.024, both outside the tolerance of 0.002. The first
    // frame is shorter than a physics step, so the pair it begins is left out.
    for (size_t i = 2; i < drawn.size(); ++i) {
        EXPECT_NEAR(drawn[i] - drawn[i - 1], 1.2f / 60, 0.002f) << "frame " << i;
        EXPECT_NEAR(onScreen[i], onScreen[i - 1], 1e-4f) << "frame " << i;
    }
}

TEST_F(SceneDrawingTest, AnAnimatorPlaysStatesAndItsControllerCanBeSwapped) {
    Object* slime = SpriteAt("red", {0, 0});
    auto* animator = slime->Add<SpriteAnimator>();
    animator->controller = "a";
    animator->Restart("idle");
    std::vector<std::string> finished;
    auto connection = animator->onFinished.Connect([&](const std::string& state) { finished.push_back(state); });

    EXPECT_EQ(slime->Get<Sprite>()->image, "red");
    for (int i = 0; i < 16; ++i) app->Step();  // past a quarter of a second at 4 frames a second
    EXPECT_EQ(slime->Get<Sprite>()->image, "green");
    animator->SetController("b");
    app->Step();
    EXPECT_EQ(slime->Get<Sprite>()->image, "blue");

    animator->SetController("a");
    animator->Play("hit");
    // Two frames at 10 a second last 0.2 s, or 12 steps, so the clip ends well before step 30. Its
    // end is reported once, not on each later step, and the looping idle reports none.
    for (int i = 0; i < 30; ++i) app->Step();
    EXPECT_TRUE(animator->Finished());
    EXPECT_EQ(slime->Get<Sprite>()->image, "red");  // holds the last frame
    EXPECT_EQ(finished, std::vector<std::string>{"hit"});
}

TEST_F(SceneDrawingTest, TilesShapesShadowsAndTextDrawInTheirPlaces) {
    Object* room = app->CreateObject("room");
    room->SetPosition({-0.32f, 0.32f});
    auto* floor = room->Add<TileLayer>();
    floor->Resize(4, 4);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) floor->SetTile(column, row, "floor");
    floor->SetTile(0, 0, "");

    Object* cooldown = app->CreateObject("cooldown");
    cooldown->SetPosition({0.5f, 0});
    auto* wedge = cooldown->Add<Arc>();
    wedge->colour = {0, 0, 1, 1};
    wedge->start = 0;
    wedge->sweep = 360;
    wedge->fill = 0.25f;  // the quarter from +x to +y

    Object* actor = SpriteAt("red", {0, 0});
    actor->Add<Shadow>()->size = {0.07f, 0.025f};
    Object* number = app->CreateObject("number");
    number->SetPosition({-0.5f, 0.2f});
    number->Add<WorldText>()->text = "24";

    Image frame = Frame();
    KeepPicture(frame, "scene-shapes.png");
    EXPECT_EQ(At(frame, floor->CellCentre(1, 0)).r, 200);
    EXPECT_EQ(At(frame, floor->CellCentre(0, 0)).r, 10);  // the bare cell
    // A quarter of 360 degrees starting at 0 fills the first 90. The two points lie at 45 and 225
    // degrees from the centre at the same distance, so only the first is inside the wedge.
    EXPECT_EQ(At(frame, {0.55f, 0.05f}).b, 255);
    EXPECT_NE(At(frame, {0.45f, -0.05f}).b, 255);
    EXPECT_LT(At(frame, {0.06f, -0.07f}).r, 120);  // the shadow darkens the floor beside the feet
    EXPECT_EQ(At(frame, {0, 0}).r, 255);           // and stays under the actor
    int white = 0;
    glm::vec2 text = renderer->WorldToWindow({-0.5f, 0.2f});
    for (int y = -15; y < 15; ++y)
        for (int x = -20; x < 20; ++x) white += PixelAt(frame, text.x + x, text.y + y).g == 255;
    EXPECT_GT(white, 40);
}

TEST_F(SceneDrawingTest, ParticlesBurstLiveOutTheirLivesAndLeaveTheGameRandomAlone) {
    // A fresh generator with the same seed gives the number the app's own must give first. The
    // check at the end fails if particles, or anything else, drew from the app's generator in
    // between.
    uint64_t before = Random(app->Config().seed).NextU64();
    Object* sparks = app->CreateObject("sparks");
    auto* particles = sparks->Add<Particles>();
    particles->Emit(12);
    particles->rate = 60;
    EXPECT_EQ(particles->Alive(), 12u);
    app->Step();
    EXPECT_EQ(particles->Alive(), 13u);
    particles->rate = 0;
    for (int i = 0; i < 40; ++i) app->Step();
    EXPECT_EQ(particles->Alive(), 0u);
    EXPECT_EQ(app->Rand().NextU64(), before);
}

TEST_F(SceneDrawingTest, LightsFromComponentsReachTheLightMap) {
    // White sprites show the strength of the light itself: darkness alone reads 166 and the torch
    // adds to it, with the sum cut off at 255.
    renderer->SetLighting(true);
    renderer->Settings().vignette = 0;
    SpriteAt("white", {0, 0});
    SpriteAt("white", {0.7f, 0});
    app->CreateObject("torch")->Add<Light>();
    Image frame = Frame();
    EXPECT_EQ(At(frame, {0, 0}).g, 255);          // 166 + 130, past one
    EXPECT_NEAR(At(frame, {0.7f, 0}).g, 166, 3);  // out of its reach: the darkness alone
}

TEST_F(SceneDrawingTest, AShadowCasterKeepsTheLightFromWhatLiesBehindIt) {
    renderer->SetLighting(true);
    renderer->Settings().vignette = 0;
    // Both sprites are 0.3 from the torch, so only the wall can make them differ.
    SpriteAt("white", {0.3f, 0});   // behind the wall, seen from the torch
    SpriteAt("white", {-0.3f, 0});  // in the open
    app->CreateObject("torch")->Add<Light>();
    Object* wall = app->CreateObject("wall");
    wall->SetPosition({0.15f, 0});
    wall->Add<ShadowCaster>()->size = {0.04f, 0.5f};
    Image frame = Frame();
    EXPECT_NEAR(At(frame, {0.3f, 0}).g, 166, 3);  // the darkness alone
    EXPECT_GT(At(frame, {-0.3f, 0}).g, 200);      // lit by the torch
}

TEST_F(SceneDrawingTest, AScreenshotIsSavedAsAPng) {
    SpriteAt("red", {0, 0});
    EXPECT_FALSE(renderer->Screenshot(folder / "none.png"));  // nothing drawn yet
    Frame();
    ASSERT_TRUE(renderer->Screenshot(folder / "shots/frame.png"));
    std::string error;
    Image shot = Image::LoadPng(folder / "shots/frame.png", error);
    EXPECT_EQ(shot.size, glm::ivec2(1208, 680)) << error;
    EXPECT_EQ(PixelAt(shot, 604, 340).r, 255);
}

TEST_F(SceneDrawingTest, TwoGamesInOneProcessEachDrawIntoTheirOwnWindow) {
    SpriteAt("red", {0, 0});
    auto otherPlatform =
        std::make_shared<TestPlatform>(TestPlatformOptions{.dataFolder = folder / "other", .window = true});
    AppConfig config = app->Config();
    config.platform = otherPlatform;
    App other(config);
    {
        App::Scope inOther(other);
        other.CreateObject("blue")->Add<Sprite>()->image = "blue";
        other.CreateObject("camera")->Add<Camera>();
        other.Step();
        other.Draw();
    }
    Image mine = Frame();  // the other window's context was made last
    EXPECT_EQ(PixelAt(mine, 604, 340).r, 255);
    App::Scope inOther(other);
    Image theirs = other.Get<Renderer>().CaptureFrame();
    // Lighting was switched off in the fixture's renderer alone, so this game's blue is lit and
    // the test asks for over 200, not 255.
    EXPECT_EQ(PixelAt(theirs, 604, 340).r, 0);
    EXPECT_GT(PixelAt(theirs, 604, 340).b, 200);  // lit by its own darkness
}

TEST_F(SceneDrawingTest, ASecondCameraDrawsIntoAPanelOnTheScreen) {
    SpriteAt("red", {0, 0});
    // The main view reaches 604 / 400 = 1.51 units to each side, so a sprite at x = 2 can show
    // nowhere but in the panel.
    SpriteAt("blue", {2, 0});
    SpriteAt("green", {2, 0.1f});  // above it, to show the panel is not upside down
    Object* lookout = app->CreateObject("lookout");
    lookout->SetPosition({2, 0});
    auto* panelCamera = lookout->Add<Camera>();
    panelCamera->panel = true;
    panelCamera->panelSize = {100, 60};
    // The panel shows 0.6 units in 60 pixels, 100 pixels a unit, and is drawn at twice its size
    // from (20, 20) to (220, 140), with its middle at (120, 80).
    panelCamera->size = 0.3f;
    auto shown = renderer->onScreen.Connect(
        [&](DrawList& list) { renderer->ShowPanel(list, *panelCamera, {20, 20, 200, 120}); });
    Image frame = Frame();
    KeepPicture(frame, "panel.png");
    EXPECT_EQ(renderer->MainCamera(), camera);
    EXPECT_EQ(PixelAt(frame, 604, 340).r, 255);  // the main view is unchanged
    EXPECT_EQ(PixelAt(frame, 120, 80).b, 255);   // the panel's middle shows what it looks at
    EXPECT_EQ(PixelAt(frame, 120, 80).r, 0);
    EXPECT_EQ(PixelAt(frame, 120, 80 - 20).g, 255);  // 0.1 units is 10 panel pixels, 20 on screen
    EXPECT_EQ(PixelAt(frame, 25, 25).b, 18);         // its corner shows the room's background
    EXPECT_EQ(PixelAt(frame, 240, 80).b, 18);        // beside it, the main view again
}

// Drawing is off and no window is asked for, yet components can still be added and stepped.
// CaptureFrame then answers with an empty picture and does not fail.
TEST(SceneWithoutDrawing, ComponentsAnimateWithNoWindowAndNoGl) {
    auto folder = FreshFolder("nodraw");
    auto platform = std::make_shared<TestPlatform>(TestPlatformOptions{.dataFolder = folder});
    AppConfig config;
    config.platform = platform;
    config.draw = false;
    App app(config);
    App::Scope scope(app);
    Object* thing = app.CreateObject("thing");
    thing->Add<Sprite>();
    thing->Add<Particles>()->Emit(3);
    app.Advance(0.1);
    EXPECT_EQ(app.Get<Renderer>().FramesDrawn(), 0);
    EXPECT_TRUE(app.Get<Renderer>().CaptureFrame().pixels.empty());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace md::testing
