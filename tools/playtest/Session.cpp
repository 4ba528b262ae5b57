#include "tools/playtest/Session.h"

#include <cstdlib>

#include <unistd.h>

#include <fmt/format.h>

#include "engine/content/Content.h"
#include "wiring/EmbeddedHost.h"

namespace md::playtest {

Session::Session(const Arguments& arguments, bool window) {
    if (std::optional<std::string> data = arguments.Get("data")) {
        dataFolder = *data;
    } else {
        dataFolder = std::filesystem::temp_directory_path() / fmt::format("morrowdeep-playtest-{}", ::getpid());
        std::filesystem::remove_all(dataFolder);
        ownsDataFolder = true;
    }
    std::filesystem::create_directories(dataFolder);
    TestPlatformOptions options;
    options.dataFolder = dataFolder;
    if (window) {
        // Pictures need no display: the window is drawn offscreen unless a driver is named.
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        options.window = true;
        options.windowSize = {1280, 720};
    }
    platform = std::make_shared<TestPlatform>(options);
    ready = !window || platform->GetWindow();
    AppConfig config;
    config.platform = platform;
    config.contentFolder = arguments.Get("content", "");
    // The bake's output beside this program's folder in the build, unless --baked names it.
    std::error_code noLink;
    auto program = std::filesystem::read_symlink("/proc/self/exe", noLink);
    config.bakedFolder = arguments.Get("baked", (program.parent_path().parent_path() / "content").string());
    config.dataFolder = dataFolder;
    config.seed = std::stoull(arguments.Get("seed", "1"));
    config.draw = window;
    app = std::make_unique<App>(std::move(config));
    scope = std::make_unique<App::Scope>(*app);
    ConnectOnlineServices(*app);  // as the game does: its own server unless the settings name one
}

std::string Session::WindowError() const { return platform->WindowError(); }

Session::~Session() {
    scope.reset();
    app.reset();
    platform.reset();
    std::error_code ignored;
    if (ownsDataFolder) std::filesystem::remove_all(dataFolder, ignored);
}

}  // namespace md::playtest
