// playtest run: a player from the title screen into the hub and down through the dungeon's
// levels to the game-over screen, played by the Bot. The last line is one JSON object.
#include <chrono>
#include <cstdio>

#include <fmt/format.h>

#include "base/Log.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/dungeon/layout/MapBluePrint.h"
#include "game/dungeon/run/PlatManager.h"
#include "tools/playtest/Bot.h"
#include "tools/playtest/Command.h"
#include "tools/playtest/Session.h"

namespace md::playtest {
namespace {

constexpr double StuckSeconds = 180;

}  // namespace
}  // namespace md::playtest

PLAYTEST_COMMAND(run, "--seed N [--mode Normal|Hard] [--immortal] [--verbose] [--data DIR]   title screen to game over",
                 "immortal", "verbose") {
    using namespace md;
    using namespace md::playtest;
    Log::SetEcho(false);
    auto cpuStart = std::chrono::steady_clock::now();
    Session session(arguments);
    bool hard = arguments.Get("mode", "Normal") == "Hard";
    Bot player(session,
               {.immortal = arguments.Has("immortal"), .hard = hard, .verbose = arguments.Has("verbose"), .label = ""});
    App& app = session.GetApp();
    Digest digest;
    int exceptionsAtStart = Log::ExceptionCount();
    std::string result = "stuck";
    double lastProgress = 0;
    std::string lastPlace;
    if (hard) PlayerInfo::CompleteNormal(true);  // the Hard button opens only after a Normal run

    session.SetCalendarFromSeed();
    app.LoadScene("StartScreen");
    while (true) {
        player.Step();
        std::string place = player.Place();
        if (place != lastPlace) {
            digest.Add(place + "@" + std::to_string(player.FrameCount()));
            if (place.starts_with("Dung1:") && place.ends_with(":0")) digest.Add(MapBluePrint::PrintMaxtrix());
            if (arguments.Has("verbose")) std::fprintf(stderr, "%.1f %s\n", player.GameSeconds(), place.c_str());
            lastPlace = place;
            lastProgress = player.GameSeconds();
        }
        if (app.SceneName() == "GameOver") {
            result = PlatManager::Level() >= 13 ? "completed" : "died";
            break;
        }
        if (player.GameSeconds() - lastProgress > StuckSeconds) break;
    }
    double cpu = std::chrono::duration<double>(std::chrono::steady_clock::now() - cpuStart).count();
    int exceptions = Log::ExceptionCount() - exceptionsAtStart;
    std::printf(
        "{\"result\":\"%s\",\"level\":%d,\"gameSeconds\":%.1f,\"cpuSeconds\":%.1f,\"exceptions\":%d,"
        "\"digest\":\"%016llx\"}\n",
        result.c_str(), PlatManager::Level(), player.GameSeconds(), cpu, exceptions,
        static_cast<unsigned long long>(digest.value));
    return result == "stuck" || exceptions > 0 ? 1 : 0;
}
