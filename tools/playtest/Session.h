// The game as playtest runs it: an App on the test platform and the test clock, in a fresh data
// folder (removed afterwards) unless --data names one. It draws only when asked to, into an
// offscreen window, for the pictures a command saves.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/TestPlatform.h"
#include "engine/scene/App.h"
#include "tools/playtest/Command.h"

namespace md::playtest {

/// One frame of the test clock the players step by.
inline constexpr double Frame = 1.0 / 60;
/// Game seconds without progress after which a player calls the game stuck.
inline constexpr double StuckSeconds = 180;

/// What tells the games of one playtest apart, when it runs several.
struct SessionOptions {
    /// Added to the data folder's name.
    std::string name;
    std::string deviceId = "playtest-device";
    /// Settings for the data folder's settings.yaml (YAML text), such as a `server`.
    std::string settings;
    /// Leaves this game's App current for the session's life; with several games, each caller
    /// makes the one it drives current.
    bool current = true;
    /// Draws into an offscreen window of 1280×720, for pictures.
    bool window = false;
};

class Session {
public:
    /// Reads --data, --content, --baked and --seed.
    explicit Session(const Arguments& arguments, const SessionOptions& options = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    App& GetApp() { return *app; }
    TestPlatform& Platform() { return *platform; }
    /// A new run reseeds the game's generator from the calendar, so the seed sets the day too.
    void SetCalendarFromSeed();
    /// False when a window was asked for and none could open; the reason is in WindowError.
    bool Ready() const { return ready; }
    std::string WindowError() const;
    /// Quits the game and starts it again on the same data folder, as a player who comes back
    /// (the calendar goes on where it was).
    void Restart();

    /// One frame of the game, as every player of the session steps it.
    void Step();
    /// Steps each later frame in place of a plain `App::Step`, which it must call once: the
    /// bench measures the players' frames with one. Empty: the plain step.
    void SetFrameRunner(std::function<void(App&)> runner) { frameRunner = std::move(runner); }

private:
    void Open();
    void Close();

    SessionOptions options;
    std::string contentFolder, bakedFolder;
    std::filesystem::path dataFolder;
    bool ownsDataFolder = false;
    uint64_t seed = 1;
    bool ready = true;
    std::shared_ptr<TestPlatform> platform;
    std::unique_ptr<App> app;
    std::unique_ptr<App::Scope> scope;
    std::function<void(App&)> frameRunner;
};

}  // namespace md::playtest
