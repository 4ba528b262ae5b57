/*
 * Runs one game App on a TestPlatform over a data folder that outlives both. The constructor
 * settles the folders and seed before Open builds the platform and then the App; Close takes them
 * down in reverse. Restart does both again over the same folder.
 */
#include "tools/playtest/Session.h"

#include <cstdlib>

#include <unistd.h>

#include <fstream>
#include <optional>

#include <fmt/format.h>

#include "engine/content/Content.h"
#include "wiring/EmbeddedHost.h"

namespace md::playtest {

Session::Session(const Arguments& arguments, const SessionOptions& options) {
    if (std::optional<std::string> data = arguments.Get("data")) {
        dataFolder = *data;
        if (!options.name.empty()) dataFolder /= options.name;
    } else {
        dataFolder =
            std::filesystem::temp_directory_path() /
            fmt::format("morrowdeep-playtest-{}{}", ::getpid(), options.name.empty() ? "" : "-" + options.name);
        // Process ids are reused, so a folder left by an earlier process must not leak into this
        // session.
        std::filesystem::remove_all(dataFolder);
        ownsDataFolder = true;
    }
    std::filesystem::create_directories(dataFolder);
    if (!options.settings.empty()) std::ofstream(dataFolder / "settings.yaml") << options.settings;
    seed = std::stoull(arguments.Get("seed", "1"));
    contentFolder = arguments.Get("content", "");
    // The bake's output beside this program's folder in the build, unless --baked names it.
    std::error_code noLink;
    auto program = std::filesystem::read_symlink("/proc/self/exe", noLink);
    // A program at /b/playtest/run gives /b/content; if the link can't be read, the path is empty
    // and this becomes the relative "content".
    bakedFolder = arguments.Get("baked", (program.parent_path().parent_path() / "content").string());
    this->options = options;
    Open();
}

void Session::Open() {
    TestPlatformOptions platformOptions;
    platformOptions.dataFolder = dataFolder;
    platformOptions.deviceId = options.deviceId;
    if (options.window) {
        // Pictures need no display: the window is drawn offscreen unless a driver is named.
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platformOptions.window = true;
        platformOptions.windowSize = {1280, 720};
    }
    platform = std::make_shared<TestPlatform>(platformOptions);
    ready = !options.window || platform->GetWindow();
    AppConfig config;
    config.platform = platform;
    config.contentFolder = contentFolder;
    config.bakedFolder = bakedFolder;
    config.dataFolder = dataFolder;
    config.seed = seed;
    config.draw = options.window;
    app = std::make_unique<App>(std::move(config));
    // Without options.current the scope ends with this function, yet it still covers the
    // connecting below.
    std::optional<App::Scope> during;
    if (options.current)
        scope = std::make_unique<App::Scope>(*app);
    else
        during.emplace(*app);
    ConnectOnlineServices(*app);  // as the game does: its own server unless the settings name one
}

void Session::Step() {
    if (frameRunner)
        frameRunner(*app);
    else
        app->Step();
}

void Session::Close() {
    // The kept scope refers to the App, so it goes first. A second call finds null pointers and
    // does nothing.
    scope.reset();
    if (app) {
        App::Scope during(*app);
        app.reset();
    }
    platform.reset();
}

void Session::Restart() {
    // Read before Close drops the platform, since the new one doesn't carry the date over.
    int64_t calendar = platform->CalendarMillis();
    Close();
    Open();
    platform->SetCalendarMillis(calendar);
}

std::string Session::WindowError() const { return platform->WindowError(); }

Session::~Session() {
    Close();
    std::error_code ignored;
    // Only the temporary folder is deleted, after Close; the error code keeps the destructor from
    // throwing.
    if (ownsDataFolder) std::filesystem::remove_all(dataFolder, ignored);
}

void Session::SetCalendarFromSeed() {
    // One day per seed, in milliseconds, wrapping at 100000: seeds 1 and 100001 share a date.
    platform->SetCalendarMillis(1'700'000'000'000LL + static_cast<int64_t>(seed % 100000) * 86'400'000LL);
}

}  // namespace md::playtest
