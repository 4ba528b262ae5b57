// The game: wiring only. Opens the window, checks the content, opens the start scene and runs
// frames at the display's pace until the player closes the window.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/content/Content.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/scene/App.h"
#include "engine/ui/UiSystem.h"
#include "game/devtools/TestScene.h"
#include "wiring/EmbeddedHost.h"

namespace {

/// The program sits in <build>/bin; the bake writes to <build>/content, and the sources are in
/// the repository the build was made from, or the working folder.
struct Folders {
    std::filesystem::path content, baked;
};

Folders FindFolders() {
    std::error_code error;
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    auto build = error ? std::filesystem::current_path() : program.parent_path().parent_path();
    Folders folders{"content", build / "content"};
    for (const auto& candidate : {build.parent_path().parent_path() / "content", build.parent_path() / "content"})
        if (std::filesystem::exists(candidate / "settings.yaml")) folders.content = candidate;
    return folders;
}

}  // namespace

int main() {
    std::string error;
    std::shared_ptr<md::SdlPlatform> platform = md::SdlPlatform::Create({}, error);
    if (!platform) {
        std::fprintf(stderr, "morrowdeep: %s\n", error.c_str());
        return 1;
    }
    Folders folders = FindFolders();
    md::AppConfig config;
    config.platform = platform;
    config.contentFolder = folders.content;
    config.bakedFolder = folders.baked;
    config.dataFolder = platform->DataFolder();
    config.seed = static_cast<uint64_t>(platform->CalendarMillis());
    md::App app(config);
    md::App::Scope scope(app);
    md::ConnectOnlineServices(app);

    md::Content& content = app.GetContent();
    std::vector<std::string> faults = content.CheckAll();
    for (const std::string& fault : faults) std::fprintf(stderr, "%s\n", fault.c_str());
    if (!faults.empty()) return 1;

    auto start = content.Setting<std::string>("startScene", "");
    if (!start.empty())
        app.LoadScene(start);
    else
        md::BuildTrainingRoom(app);

    // Input takes the platform's events at the start of each frame (closing the window quits),
    // and the UI routes them.
    app.Get<md::Input>();
    app.Get<md::UiSystem>();
    double last = platform->RealSeconds();
    while (!app.QuitRequested()) {
        double now = platform->RealSeconds();
        app.Advance(now - last);
        last = now;
        // The swap waits for the display where there is one; without, this keeps to 60 a second.
        double spent = platform->RealSeconds() - now;
        platform->Sleep(md::Clock::FrameSeconds - spent - 0.001);
    }
    return 0;
}
