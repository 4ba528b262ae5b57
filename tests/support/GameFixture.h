// The game in a test: an App on a fresh data folder with the test platform, run for game time
// on the test clock, failing the test when anything logged an exception. Tests read as stories:
//     GameFixture game;
//     game.Spawn("slime", {0.4f, 0});
//     game.Run(2s);
//     EXPECT_TRUE(game.Find<SlimeAI>()->Chasing());
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/platform/TestPlatform.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "support/TempFolder.h"

namespace md {

using namespace std::chrono_literals;

struct GameOptions {
    /// Content to read; empty: the repository's content/ (as the tests are told by CMake).
    std::filesystem::path contentFolder;
    uint64_t seed = 1;
    /// A scene to load before the first frame; empty: none.
    std::string scene;
    bool window = false;  // an offscreen window, for tests that look at a drawn frame
    glm::ivec2 windowSize{1208, 680};
    std::string deviceId = "test-device";
    /// A data folder that outlives the fixture (another process's, say); empty: a fresh one.
    std::filesystem::path dataFolder;

    GameOptions& WithContent(std::filesystem::path folder) {
        contentFolder = std::move(folder);
        return *this;
    }
    GameOptions& WithScene(std::string name) {
        scene = std::move(name);
        return *this;
    }
    GameOptions& WithSeed(uint64_t value) {
        seed = value;
        return *this;
    }
    GameOptions& WithWindow() {
        window = true;
        return *this;
    }
    GameOptions& WithWindow(glm::ivec2 size) {
        window = true;
        windowSize = size;
        return *this;
    }
    GameOptions& WithDataFolder(std::filesystem::path folder) {
        dataFolder = std::move(folder);
        return *this;
    }
    /// The installation's id, which the server knows its account by.
    GameOptions& WithDeviceId(std::string value) {
        deviceId = std::move(value);
        return *this;
    }
};

class GameFixture {
public:
    explicit GameFixture(GameOptions options = {}) : options(std::move(options)) {
        exceptionsAtStart = Log::ExceptionCount();
        sink = Log::AddSink([this](const LogLine& line) {
            if (line.level == LogLevel::Exception) exceptions.push_back(line.text);
        });
        Start();
    }

    ~GameFixture() {
        Stop();
        Log::RemoveSink(sink);
        EXPECT_EQ(Log::ExceptionCount(), exceptionsAtStart) << "exceptions were logged:\n" << Exceptions();
    }

    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    App& GetApp() { return *app; }
    TestPlatform& Platform() { return *platform; }
    Content& GetContent() { return app->GetContent(); }
    const std::filesystem::path& DataFolder() const {
        return options.dataFolder.empty() ? dataFolder.Path() : options.dataFolder;
    }

    /// Runs fixed frames until `duration` of game time has passed (frames of real time while
    /// the time scale is zero).
    void Run(std::chrono::duration<double> duration) {
        double target = app->Time().Time() + duration.count() - Clock::FrameSeconds / 2;
        int frames = static_cast<int>(std::lround(duration.count() / Clock::FrameSeconds));
        for (int frame = 0; frame < MaxFramesPerRun; frame++) {
            if (app->Time().TimeScale() > 0 ? app->Time().Time() >= target : frame >= frames) break;
            Frame();
        }
    }
    /// One fixed frame.
    void Frame() {
        App::Scope scope(*app);
        platform->Advance(Clock::FrameSeconds);
        app->Step();
    }
    void Frames(int count) {
        for (int i = 0; i < count; i++) Frame();
    }

    /// Where a shown UI element's centre is in the window, after laying the canvases out.
    glm::vec2 WindowPointOf(Object& element) {
        App::Scope scope(*app);
        UiSystem& ui = app->Get<UiSystem>();
        ui.Layout();
        return ui.CanvasToWindow(element.Get<UiRect>()->CanvasBounds().Centre());
    }
    /// A finger down on a UI element for one frame, then up, as a player taps it.
    void Tap(Object& element) {
        glm::vec2 at = WindowPointOf(element);
        platform->Touch(1, TouchPhase::Began, at);
        Frame();
        platform->Touch(1, TouchPhase::Ended, at);
        Frame();
    }

    /// A template's copy in the scene; fails the test when there is no such template.
    Object* Spawn(std::string_view templateName, glm::vec2 position = {0, 0}) {
        App::Scope scope(*app);
        Object* object = app->Instantiate(templateName, position);
        EXPECT_NE(object, nullptr) << "no template \"" << templateName << "\"";
        return object;
    }
    template <class T>
    T* Find(bool includeInactive = false) {
        return app->FindAny<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) {
        return app->FindAll<T>(includeInactive);
    }
    Object* FindByName(std::string_view name) { return app->FindByName(name); }

    /// Quits and starts the game again on the same data folder, as a player who comes back.
    void Restart() {
        Stop();
        Start();
    }

    /// The exceptions logged since the fixture started, one a line.
    std::string Exceptions() const {
        std::string text;
        for (const std::string& line : exceptions) text += line + "\n";
        return text;
    }

    static std::filesystem::path RepositoryContent() {
        const char* folder = std::getenv("MORROWDEEP_CONTENT");
        return folder && *folder ? folder : "content";
    }

private:
    static constexpr int MaxFramesPerRun = 60 * 60 * 60;  // an hour of frames

    void Start() {
        TestPlatformOptions platformOptions;
        platformOptions.dataFolder = DataFolder();
        platformOptions.window = options.window;
        platformOptions.windowSize = options.windowSize;
        platformOptions.deviceId = options.deviceId;
        platform = std::make_shared<TestPlatform>(platformOptions);
        AppConfig config;
        config.platform = platform;
        config.contentFolder = options.contentFolder.empty() ? RepositoryContent() : options.contentFolder;
        if (const char* baked = std::getenv("MORROWDEEP_BAKED")) config.bakedFolder = baked;
        config.dataFolder = DataFolder();
        config.seed = options.seed;
        config.draw = options.window;
        app = std::make_unique<App>(std::move(config));
        scope = std::make_unique<App::Scope>(*app);
        if (!options.scene.empty()) {
            app->LoadScene(options.scene);
            Frame();
        }
    }

    void Stop() {
        scope.reset();
        app.reset();
        platform.reset();
    }

    GameOptions options;
    TempFolder dataFolder;
    std::shared_ptr<TestPlatform> platform;
    std::unique_ptr<App> app;
    std::unique_ptr<App::Scope> scope;
    int exceptionsAtStart = 0;
    int sink = 0;
    std::vector<std::string> exceptions;
};

/// Writes content files into a folder of their own: {"templates/a.yaml", "text"}. Without a
/// settings.yaml among them, the repository's is copied.
class ContentFolder : public TempFolder {
public:
    ContentFolder(std::initializer_list<std::pair<std::string, std::string>> files = {}) {
        bool hasSettings = false;
        for (auto& [name, text] : files) {
            Write(name, text);
            hasSettings = hasSettings || name == "settings.yaml";
        }
        if (!hasSettings)
            std::filesystem::copy_file(GameFixture::RepositoryContent() / "settings.yaml", Path() / "settings.yaml");
    }
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::path path = Path() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
};

/// The repository's content with some files added or replaced: {"scenes/Prison.yaml", "text"}.
class ContentOverlay : public TempFolder {
public:
    ContentOverlay(std::initializer_list<std::pair<std::string, std::string>> files = {}) {
        std::filesystem::copy(
            GameFixture::RepositoryContent(), Path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        for (auto& [name, text] : files) Write(name, text);
    }
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::path path = Path() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
};

}  // namespace md
