// bench run [--seed N] [--levels L]: the player of `playtest run` plays a whole run without
// drawing, from the title screen through every level to the game-over screen and back to the
// hub (immortal, so that every run meets every level and boss). Every frame of the game is
// timed: the CPU time of the thread, which a busy machine does not stretch, and the wall time.
// The player's own thinking between frames is not counted.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "Command.h"
#include "Play.h"

namespace md::bench {

namespace {

constexpr double FrameBudgetMs = 2;
constexpr size_t SlowestShown = 5;

struct Frame {
    double cpuMs, wallMs;
    std::string scene;
};

void PrintSpread(const char* name, const Spread& spread) {
    std::printf("%s median=%.3f p99=%.3f p999=%.3f max=%.3f under_%.0fms=%.3f%%\n", name, spread.Quantile(0.5),
                spread.Quantile(0.99), spread.Quantile(0.999), spread.Max(), FrameBudgetMs,
                100 * spread.ShareUnder(FrameBudgetMs));
}

int RunRun(const Options& options) {
    playtest::RunOptions player = PlayerOptions(options);
    auto session = OpenSession(options, false);
    if (auto unused = options.Unused(); !unused.empty()) throw std::invalid_argument("unknown option --" + unused[0]);
    std::vector<Frame> frames;
    frames.reserve(150'000);
    session->SetFrameRunner([&frames](App& app) {
        double cpu = ThreadCpuSeconds();
        auto wall = std::chrono::steady_clock::now();
        app.Step();
        frames.push_back({(ThreadCpuSeconds() - cpu) * 1000,
                          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count(),
                          app.SceneName()});
    });
    bool played = PlayRun(*session, player);

    std::vector<double> cpu, wall;
    for (const Frame& frame : frames) {
        cpu.push_back(frame.cpuMs);
        wall.push_back(frame.wallMs);
    }
    Spread cpuSpread(cpu), wallSpread(wall);
    std::printf("seed=%llu levels=%d frames=%zu game_minutes=%.1f\n", static_cast<unsigned long long>(player.seed),
                player.levels, frames.size(), static_cast<double>(frames.size()) / 60 / 60);
    PrintSpread("cpu_ms", cpuSpread);
    PrintSpread("wall_ms", wallSpread);
    std::sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.cpuMs > b.cpuMs; });
    std::printf("slowest:");
    for (size_t i = 0; i < std::min(SlowestShown, frames.size()); i++)
        std::printf(" %.1fms(%s)", frames[i].cpuMs, frames[i].scene.c_str());
    std::printf("\n");
    std::printf("p999_ms=%.3f\n", cpuSpread.Quantile(0.999));
    return played ? 0 : 1;
}

const BenchCommand run("run", "run [--seed N] [--levels L]", RunRun);

}  // namespace

}  // namespace md::bench
