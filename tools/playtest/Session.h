// The game as playtest runs it: an App on the test platform and the test clock, in a fresh data
// folder (removed afterwards) unless --data names one. It draws only when asked to, into an
// offscreen window, for the pictures a command saves.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/TestPlatform.h"
#include "engine/scene/App.h"
#include "tools/playtest/Command.h"

namespace md::playtest {

class Session {
public:
    /// Reads --data, --content, --baked and --seed; `window` draws into an offscreen window of
    /// 1280×720.
    explicit Session(const Arguments& arguments, bool window = false);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    App& GetApp() { return *app; }
    TestPlatform& Platform() { return *platform; }
    /// False when a window was asked for and none could open; the reason is in WindowError.
    bool Ready() const { return ready; }
    std::string WindowError() const;

private:
    std::filesystem::path dataFolder;
    bool ownsDataFolder = false;
    bool ready = true;
    std::shared_ptr<TestPlatform> platform;
    std::unique_ptr<App> app;
    std::unique_ptr<App::Scope> scope;
};

}  // namespace md::playtest
