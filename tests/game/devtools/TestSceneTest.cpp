/*
 * Builds the test scene in an App on a windowed test platform, advances it 30 steps of a sixtieth
 * of a second and examines the captured picture. The App and its scope live in an inner block, so
 * both are gone before the log counts are compared and the data folder is deleted.
 */
#include "game/devtools/TestScene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "base/Log.h"
#include "engine/platform/TestPlatform.h"
#include "engine/render/Renderer.h"

namespace md {
namespace {

TEST(TestScene, DrawsALitRoomFromTheBakedArtWithoutErrors) {
    const char* baked = std::getenv("MORROWDEEP_BAKED");
    // The process id keeps test runs at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / fmt::format("md-testscene-{}", getpid());
    auto platform = std::make_shared<TestPlatform>(TestPlatformOptions{.dataFolder = folder, .window = true});
    ASSERT_NE(platform->GetWindow(), nullptr) << platform->WindowError();
    AppConfig config;
    config.platform = platform;
    config.bakedFolder = baked;
    int errorsBefore = Log::ErrorCount();
    {
        App app(config);
        App::Scope scope(app);
        BuildTestScene(app);
        for (int i = 0; i < 30; ++i) app.Advance(1.0 / 60);
        Renderer& renderer = app.Get<Renderer>();
        EXPECT_EQ(renderer.FramesDrawn(), 30);
        Image frame = renderer.CaptureFrame();
        ASSERT_EQ(frame.size, glm::ivec2(1208, 680));
        if (const char* shots = std::getenv("MORROWDEEP_TEST_SHOTS"))
            frame.SavePng(std::filesystem::path(shots) / "test-scene.png");
        // Something lit is drawn near the middle, not the bare background.
        const uint8_t* middle = frame.At(604, 340);
        EXPECT_GT(middle[0] + middle[1] + middle[2], 60);
    }
    EXPECT_EQ(Log::ErrorCount(), errorsBefore);
    EXPECT_EQ(Log::ExceptionCount(), 0);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace md
