// bench sprites --count N [--lights L] [--frames F]: draws N sprites (every tenth glowing) with
// L torches, the light map and bloom, in an offscreen 1208×680 window, so a 604×340 target at
// twice the size. Reports the wall time of a frame with the driver's work finished: without a
// GPU the driver's threads draw, so the process's CPU time would count them several times over.
#include <GLES3/gl3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "Command.h"
#include "engine/platform/TestPlatform.h"
#include "engine/render/FrameRenderer.h"

namespace md {

namespace {

constexpr int DefaultFrames = 60;
constexpr int Square = 8;  // art pixels

std::unique_ptr<Atlas> SquaresAtlas() {
    Image image;
    image.size = {Square * 2 + 1, Square};
    image.pixels.assign(static_cast<size_t>(image.size.x) * image.size.y * 4, 255);
    for (int y = 0; y < Square; ++y)
        for (int x = Square + 1; x < image.size.x; ++x) image.At(x, y)[1] = image.At(x, y)[2] = 60;
    nlohmann::json index = {
        {"sprites",
         {{"white", {{"rect", {0, 0, Square, Square}}}}, {"red", {{"rect", {Square + 1, 0, Square, Square}}}}}}};
    std::string error;
    auto atlas = Atlas::FromImage(std::move(image), index, error);
    if (!atlas) throw std::runtime_error(error);
    return atlas;
}

int RunSprites(const bench::Options& options) {
    int count = options.Int("count", 600);
    int lights = options.Int("lights", 6);
    int frames = std::max(1, options.Int("frames", DefaultFrames));
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto folder = std::filesystem::temp_directory_path() / "md-bench-sprites";
    TestPlatform platform(TestPlatformOptions{.dataFolder = folder, .window = true});
    if (!platform.GetWindow()) {
        std::fprintf(stderr, "bench sprites: %s\n", platform.WindowError().c_str());
        return 1;
    }
    auto atlas = SquaresAtlas();
    FrameRenderer renderer(*atlas);
    DrawList list;
    list.SetWhitePixel(atlas->WhitePixel());
    for (int i = 0; i < count; ++i) {
        WorldStyle style;
        style.material.glow = i % 10 == 0 ? 1.0f : 0.0f;
        glm::mat3 world(1);
        world[2] =
            glm::vec3(-1.4f + static_cast<float>(i % 40) * 0.07f, -0.8f + static_cast<float>(i / 40 % 16) * 0.1f, 1);
        list.Sprite(*atlas->Sprite(i % 2 ? "red" : "white"), world, style, {0, i % 3, world[2].y});
    }
    for (int i = 0; i < lights; ++i) list.Light({.position = {-1.2f + static_cast<float>(i) * 0.5f, 0}});
    FrameSettings settings;
    glm::ivec2 window = platform.GetWindow()->Size();
    renderer.Render(list, settings, window, nullptr);  // the driver compiles its shaders on first use
    glFinish();
    auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        settings.time = static_cast<float>(frame) / 60;
        renderer.Render(list, settings, window, nullptr);
        glFinish();
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
    glm::ivec2 target = renderer.TargetSize();
    std::printf("sprites=%d lights=%d window=%dx%d target=%dx%d frames=%d renderer=%s\n", count, lights, window.x,
                window.y, target.x, target.y, frames, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("ms_per_frame=%.3f\n", ms);
    std::filesystem::remove_all(folder);
    return 0;
}

const bench::BenchCommand sprites("sprites", "sprites --count N [--lights L] [--frames F]", RunSprites);

}  // namespace

}  // namespace md
