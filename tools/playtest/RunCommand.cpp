// playtest run: one player's run, from the title screen to the game-over screen and back to the
// hub (RunPlayer plays it). The last line is one JSON object.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "base/Log.h"
#include "game/combat/run/Characters.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/screens/character/Win1.h"
#include "tools/playtest/Command.h"
#include "tools/playtest/Profile.h"
#include "tools/playtest/RunPlayer.h"
#include "tools/playtest/Session.h"

namespace md::playtest {
namespace {

/// What is wrong with the character and book asked for; empty when they exist.
std::string CheckChoice(const RunOptions& options) {
    if (!options.character) return options.book && *options.book < 0 ? "--book counts from 0" : "";
    std::string known;
    for (const InternalData::Player& character : Characters::players()) {
        if (character.id != *options.character) {
            known += " " + character.id;
            continue;
        }
        int books = static_cast<int>(character.skills.size());
        if (options.book && (*options.book < 0 || *options.book >= books))
            return fmt::format("{} has books 0 to {}", character.id, books - 1);
        return "";
    }
    return fmt::format("no character {}; the characters are{}", *options.character, known);
}

}  // namespace
}  // namespace md::playtest

PLAYTEST_COMMAND(run,
                 "--seed N [--character ID] [--book K] [--mode Normal|Hard] [--profile fresh|maxed] [--levels N]"
                 " [--immortal] [--shots DIR] [--verbose] [--data DIR]   title screen to game over",
                 "immortal", "verbose") {
    using namespace md;
    using namespace md::playtest;
    RunOptions options;
    try {
        options.seed = std::stoull(arguments.Get("seed", "1"));
        options.levels = std::stoi(arguments.Get("levels", std::to_string(LastLevel)));
        if (std::optional<std::string> book = arguments.Get("book")) options.book = std::stoi(*book);
    } catch (const std::exception&) {
        std::fputs("playtest run: --seed, --levels and --book take a number\n", stderr);
        return 2;
    }
    std::optional<Profile> profile = ProfileNamed(arguments.Get("profile", "fresh"));
    if (!profile) {
        std::fputs("playtest run: --profile is fresh or maxed\n", stderr);
        return 2;
    }
    options.character = arguments.Get("character");
    std::string mode = arguments.Get("mode", "Normal");
    if ((mode != "Normal" && mode != "Hard") || options.levels < 1 || options.levels > LastLevel) {
        std::fputs("playtest run: --mode is Normal or Hard, --levels from 1 to 12\n", stderr);
        return 2;
    }
    options.hard = mode == "Hard";
    options.immortal = arguments.Has("immortal");
    options.verbose = arguments.Has("verbose");
    if (std::optional<std::string> shots = arguments.Get("shots")) {
        options.shots = *shots;
        std::filesystem::create_directories(*options.shots);
    }
    Log::SetEcho(false);
    // An exception is a defect: it is told, whatever else the log keeps to itself.
    Log::AddSink([](const LogLine& line) {
        if (line.level == LogLevel::Exception) std::fprintf(stderr, "playtest run: %s\n", line.text.c_str());
    });
    auto cpuStart = std::chrono::steady_clock::now();
    SessionOptions drawing;
    drawing.window = options.shots.has_value();
    Session session(arguments, drawing);
    if (!session.Ready()) {
        std::fprintf(stderr, "playtest run: no window for the pictures: %s\n", session.WindowError().c_str());
        return 1;
    }
    // Hard opens only to a profile that has completed Normal: such a profile is set up in the
    // save before the title screen, and the difficulty panel then offers Hard to the player.
    if (options.hard) PlayerInfo::CompleteNormal(true);
    if (*profile == Profile::Maxed) WriteMaxedProfile();
    if (std::string fault = CheckChoice(options); !fault.empty()) {
        std::fprintf(stderr, "playtest run: %s\n", fault.c_str());
        return 2;
    }
    int exceptionsAtStart = Log::ExceptionCount();
    RunPlayer run(session, options);
    std::string result = run.Play();
    double cpu = std::chrono::duration<double>(std::chrono::steady_clock::now() - cpuStart).count();
    int exceptions = Log::ExceptionCount() - exceptionsAtStart;
    const Outcome& outcome = run.Result();
    if (options.verbose) std::fprintf(stderr, "%s\n", outcome.Text().c_str());
    if (!run.Refusal().empty()) std::fprintf(stderr, "playtest run: %s\n", run.Refusal().c_str());
    // What the run was played with, and what the profile holds after it (the run's reward in gems).
    const InternalData::Player* character = Win1::SaveChar();
    std::printf(
        "{\"result\":\"%s\",\"mode\":\"%s\",\"level\":%d,\"rooms\":%d,\"kills\":%d,\"coins\":%d,\"items\":%zu,"
        "\"perks\":%zu,\"bosses\":%zu,\"shots\":%d,\"gameSeconds\":%.1f,\"cpuSeconds\":%.1f,\"speed\":%.0f,"
        "\"exceptions\":%d,\"character\":\"%s\",\"book\":%d,\"health\":%.0f,\"gems\":%d,\"digest\":\"%016llx\"}\n",
        result.c_str(), outcome.mode.c_str(), outcome.level, outcome.RoomCount(), outcome.kills, outcome.coins,
        outcome.items.size(), outcome.perks.size(), outcome.bosses.size(), run.Shots(), run.GameSeconds(), cpu,
        cpu > 0 ? run.GameSeconds() / cpu : 0.0, exceptions, character ? character->id.c_str() : "",
        Win1::curSkillIndex(), character ? character->Heath() : 0.0f, PlayerInfo::Gem(),
        static_cast<unsigned long long>(outcome.Digest()));
    return result == "stuck" || result == "refused" || exceptions > 0 ? 1 : 0;
}
