// bench title [--starts N] [--content DIR] [--baked DIR]: how long the game takes from its start
// to the title screen without a window. Each start is a new process, timed from before it is
// launched to the end of the title screen's first frame, so loading the program, reading and
// checking the content, the start scene and the switch to the title all count. The game starts
// as its own program does, on the test clock, which runs the start scene's frames as fast as
// they are made: the second the start scene holds the title back is sixty frames of work, not
// a second of waiting. A first start in the same data folder picks the language on the
// picker, as a new player does; the starts measured after it are those of a returning player.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Command.h"
#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/input/Input.h"
#include "engine/platform/TestPlatform.h"
#include "engine/scene/App.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "wiring/EmbeddedHost.h"

extern char** environ;

namespace md::bench {

namespace {

constexpr int DefaultStarts = 7;
constexpr int MaxFrames = 60 * 30;  // the title opens within half a minute of game time, or never
constexpr const char* Title = "StartScreen";
constexpr int Finger = 1;
constexpr int PickAfter = 10;  // frames

std::filesystem::path Program() { return std::filesystem::read_symlink("/proc/self/exe"); }

/// Taps the middle of a shown element, as a finger does; false when it is not shown.
bool Tap(App& app, TestPlatform& platform, Object* object) {
    UiRect* rect = object && object->IsActive() ? object->Get<UiRect>() : nullptr;
    if (!rect) return false;
    glm::vec2 at = app.Get<UiSystem>().CanvasToWindow(rect->CanvasBounds().Centre());
    platform.Touch(Finger, TouchPhase::Began, at);
    platform.Advance(Clock::FrameSeconds);
    app.Step();
    platform.Touch(Finger, TouchPhase::Ended, at);
    return true;
}

/// One start in this process, as the game's own program starts (without the window): the
/// seconds from `since` on the monotonic clock to the end of the title's first frame.
int StartOnce(const Options& options) {
    double since = std::stod(options.Text("since", "0"));
    bool pick = options.Int("pick", 0) != 0;
    std::filesystem::path data = options.Text("data", "");
    std::string content = options.Text("content", "");
    std::string baked = options.Text("baked", (Program().parent_path().parent_path() / "content").string());
    if (data.empty()) throw std::invalid_argument("--data is needed");
    Log::SetEcho(false);

    auto platform = std::make_shared<TestPlatform>(TestPlatformOptions{.dataFolder = data});
    AppConfig config;
    config.platform = platform;
    config.contentFolder = content;
    config.bakedFolder = baked;
    config.dataFolder = data;
    config.seed = static_cast<uint64_t>(platform->CalendarMillis());
    config.draw = false;
    App app(std::move(config));
    App::Scope scope(app);
    ConnectOnlineServices(app);
    Content& loaded = app.GetContent();
    std::vector<std::string> faults = loaded.CheckAll();
    for (const std::string& fault : faults) std::fprintf(stderr, "%s\n", fault.c_str());
    if (!faults.empty()) return 1;
    app.LoadScene(loaded.Setting<std::string>("startScene", ""));
    app.Get<Input>();
    app.Get<UiSystem>();

    int frames = 0;
    bool flagTapped = false;
    for (bool shown = false; frames < MaxFrames; frames++) {
        platform->Advance(Clock::FrameSeconds);
        app.Step();
        if (shown) break;  // the title has had its first frame
        shown = app.SceneName() == Title;
        // The picker, for a first start: a flag, then the button that goes on, a moment apart.
        if (shown || !pick || frames < PickAfter) continue;
        if (!flagTapped)
            flagTapped = Tap(app, *platform, app.FindByName("enUS"));
        else
            Tap(app, *platform, app.FindByName("next"));
    }
    double seconds = MonotonicSeconds() - since;
    if (app.SceneName() != Title) {
        std::fprintf(stderr, "bench title: no title screen after %d frames (scene %s)\n", frames,
                     app.SceneName().c_str());
        return 1;
    }
    std::printf("%.6f %d %.1f\n", seconds, frames, ResidentMegabytes());
    std::fflush(stdout);
    // The measure is taken: the game's end is not part of its start.
    ::_exit(Log::ExceptionCount() == 0 ? 0 : 1);
}

struct Start {
    double seconds = 0;
    int frames = 0;
    double megabytes = 0;
};

/// Launches this program for one start and reads what it measured.
Start Launch(std::vector<std::string> arguments) {
    int output[2];
    if (::pipe(output) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::string program = Program().string();
    arguments.insert(arguments.begin(), {program, "title"});
    arguments.insert(arguments.end(), {"--since", fmt::format("{:.6f}", MonotonicSeconds())});
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (failed != 0) throw std::runtime_error("could not start " + program);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
    ::close(output[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    Start start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str(), "%lf %d %lf", &start.seconds, &start.frames, &start.megabytes) != 3)
        throw std::runtime_error("a start did not reach the title screen");
    return start;
}

int RunTitle(const Options& options) {
    if (options.Text("since", "").size()) return StartOnce(options);
    int starts = std::max(1, options.Int("starts", DefaultStarts));
    std::vector<std::string> passed;
    for (const char* name : {"content", "baked"})
        if (std::string value = options.Text(name, ""); !value.empty())
            passed.insert(passed.end(), {"--" + std::string(name), value});
    if (auto unused = options.Unused(); !unused.empty()) throw std::invalid_argument("unknown option --" + unused[0]);

    auto data = std::filesystem::temp_directory_path() / fmt::format("md-bench-title-{}", ::getpid());
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), {"--data", data.string()});
        more.insert(more.end(), passed.begin(), passed.end());
        return more;
    };
    Start first = Launch(with({"--pick", "1"}));
    std::vector<double> times;
    Start last;
    for (int i = 0; i < starts; i++) {
        last = Launch(with({}));
        times.push_back(last.seconds * 1000);
    }
    std::filesystem::remove_all(data);
    std::sort(times.begin(), times.end());
    std::printf("starts=%d frames=%d first_start_ms=%.1f resident_mb=%.1f\n", starts, last.frames, first.seconds * 1000,
                last.megabytes);
    std::printf("min_ms=%.1f max_ms=%.1f\n", times.front(), times.back());
    std::printf("title_ms=%.1f\n", times[times.size() / 2]);
    return 0;
}

const BenchCommand title("title", "title [--starts N] [--content DIR] [--baked DIR]", RunTitle);

}  // namespace

}  // namespace md::bench
