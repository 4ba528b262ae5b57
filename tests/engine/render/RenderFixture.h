// A drawn frame without a display: an offscreen window of 1208×680 (so a 604×340 target at
// scale 2) and a tiny atlas of solid squares made in memory.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/TestPlatform.h"
#include "engine/render/FrameRenderer.h"

namespace md::testing {

struct Rgba {
    int r, g, b, a;
};

inline Rgba PixelAt(const Image& image, int x, int y) {
    const uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

/// Squares of 8×8 art pixels: red, green, blue, white, grey, and a 16×16 "floor".
inline Image TestAtlasPicture(nlohmann::json& index) {
    Image image;
    image.size = {64, 32};
    image.pixels.assign(64 * 32 * 4, 0);
    struct Square {
        const char* name;
        int x, y, size;
        uint8_t r, g, b;
    };
    const Square squares[] = {{"red", 0, 0, 8, 255, 0, 0},       {"green", 10, 0, 8, 0, 255, 0},
                              {"blue", 20, 0, 8, 0, 0, 255},     {"white", 30, 0, 8, 255, 255, 255},
                              {"grey", 40, 0, 8, 102, 102, 102}, {"floor", 0, 10, 16, 200, 200, 200}};
    index = {{"size", {64, 32}}, {"sprites", nlohmann::json::object()}, {"animations", nlohmann::json::object()}};
    for (const Square& s : squares) {
        for (int y = s.y; y < s.y + s.size; ++y)
            for (int x = s.x; x < s.x + s.size; ++x) {
                uint8_t* p = image.At(x, y);
                p[0] = s.r, p[1] = s.g, p[2] = s.b, p[3] = 255;
            }
        index["sprites"][s.name] = {{"rect", {s.x, s.y, s.size, s.size}},
                                    {"pivot", {s.size / 2, s.size / 2}},
                                    {"tile", false},
                                    {"outlined", false}};
    }
    // A 4×4 dot inside an 8×8 rectangle, with room for an outline.
    for (int y = 2; y < 6; ++y)
        for (int x = 52; x < 56; ++x) {
            uint8_t* p = image.At(x, y);
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    index["sprites"]["dot"] = {{"rect", {50, 0, 8, 8}}, {"pivot", {4, 4}}, {"tile", false}, {"outlined", false}};
    index["animations"]["blink"] = {{"fps", 4}, {"loop", true}, {"frames", {"red", "white"}}};
    return image;
}

/// Keeps a picture for a person to look at when MORROWDEEP_TEST_SHOTS names a folder.
inline void KeepPicture(const Image& image, const std::string& name) {
    if (const char* shots = std::getenv("MORROWDEEP_TEST_SHOTS")) image.SavePng(std::filesystem::path(shots) / name);
}

inline std::filesystem::path FreshFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() / fmt::format("md-{}-{}", name, getpid());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        folder = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        platform = std::make_unique<TestPlatform>(TestPlatformOptions{.dataFolder = folder, .window = true});
        ASSERT_NE(platform->GetWindow(), nullptr) << platform->WindowError();
        nlohmann::json index;
        Image picture = TestAtlasPicture(index);
        std::string error;
        atlas = Atlas::FromImage(std::move(picture), index, error);
        ASSERT_TRUE(atlas) << error;
        renderer = std::make_unique<FrameRenderer>(*atlas);
        list.SetWhitePixel(atlas->WhitePixel());
        settings.lighting = false;
        settings.bloom = false;
        settings.vignette = 0;
    }
    void TearDown() override {
        renderer.reset();
        platform.reset();
        std::filesystem::remove_all(folder);
    }

    /// Keeps a picture for a person to look at when MORROWDEEP_TEST_SHOTS names a folder.
    static void Keep(const Image& image, const std::string& name) {
        if (const char* shots = std::getenv("MORROWDEEP_TEST_SHOTS"))
            image.SavePng(std::filesystem::path(shots) / name);
    }

    glm::ivec2 WindowSize() const { return platform->GetWindow()->Size(); }

    /// Draws the list and reads the window back.
    Image Frame(const GlTexture* glyphs = nullptr) {
        renderer->Render(list, settings, WindowSize(), glyphs);
        return renderer->ReadBack(WindowSize());
    }

    /// A sprite at a world position, with the pivot at its centre.
    void Put(const char* name, glm::vec2 at, SortKey key = {}, WorldStyle style = {}) {
        glm::mat3 world(1);
        world[2] = glm::vec3(at, 1);
        list.Sprite(*atlas->Sprite(name), world, style, key);
    }

    /// Where a world point lands in the window at camera (0,0), size 0.85: 400 window pixels a unit.
    glm::ivec2 WindowPixel(glm::vec2 world) const {
        glm::ivec2 window = WindowSize();
        float perUnit = static_cast<float>(window.y) / 1.7f;
        return {static_cast<int>(window.x / 2 + world.x * perUnit), static_cast<int>(window.y / 2 - world.y * perUnit)};
    }

    std::filesystem::path folder;
    std::unique_ptr<TestPlatform> platform;
    std::unique_ptr<Atlas> atlas;
    std::unique_ptr<FrameRenderer> renderer;
    DrawList list;
    FrameSettings settings;
};

}  // namespace md::testing
