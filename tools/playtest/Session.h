// The game as playtest runs it: an App on the test platform and the test clock, without a
// window, in a fresh data folder (removed afterwards) unless --data names one.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/platform/TestPlatform.h"
#include "engine/scene/App.h"
#include "tools/playtest/Command.h"

namespace md::playtest {

class Session {
public:
    /// Reads --data, --content and --seed.
    explicit Session(const Arguments& arguments);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    App& GetApp() { return *app; }
    TestPlatform& Platform() { return *platform; }

private:
    std::filesystem::path dataFolder;
    bool ownsDataFolder = false;
    std::shared_ptr<TestPlatform> platform;
    std::unique_ptr<App> app;
    std::unique_ptr<App::Scope> scope;
};

}  // namespace md::playtest
