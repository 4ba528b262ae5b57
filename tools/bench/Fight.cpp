// bench fight [--frames F] [--seed N] [--levels L]: fights drawn at 1280×720 in an offscreen
// window, by whatever renderer the machine has (llvmpipe without a GPU). The player of
// `playtest run` plays the first level; each frame of a fight (three monsters or more about) is
// drawn, the first F of them (600) timed. A frame is the game's step and its drawing, on the wall
// clock with the driver's work finished: without a GPU the driver's threads draw, so the
// process's CPU time counts them several times over. That CPU time of a drawing is shown too,
// as the work a frame asks of the machine, which a busy machine does not stretch.
#include <GLES3/gl3.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "Command.h"
#include "Play.h"
#include "game/dungeon/monsters/MonsterSystem.h"

namespace md::bench {

namespace {

constexpr int DefaultFrames = 600;
constexpr int FightMonsters = 3;
constexpr const char* Dungeon = "Dung1";

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int RunFight(const Options& options) {
    int wanted = std::max(1, options.Int("frames", DefaultFrames));
    playtest::RunOptions player = PlayerOptions(options);
    if (options.Text("levels", "").empty()) player.levels = 1;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto session = OpenSession(options, true);
    if (auto unused = options.Unused(); !unused.empty()) throw std::invalid_argument("unknown option --" + unused[0]);
    if (!session->Ready()) {
        std::fprintf(stderr, "bench fight: %s\n", session->WindowError().c_str());
        return 1;
    }
    std::vector<double> frames, draws, drawWork;
    bool warm = false;
    session->SetFrameRunner([&](App& app) {
        bool fight = app.SceneName() == Dungeon && MonsterSystem::MonCount() >= FightMonsters;
        if (!fight || static_cast<int>(frames.size()) >= wanted) return app.Step();
        if (!warm) {
            // The driver compiles its shaders on first use.
            app.Draw();
            glFinish();
            warm = true;
        }
        auto start = std::chrono::steady_clock::now();
        app.Step();
        auto drawing = std::chrono::steady_clock::now();
        double work = CpuSeconds();
        app.Draw();
        glFinish();
        draws.push_back(MsSince(drawing));
        drawWork.push_back((CpuSeconds() - work) * 1000);
        frames.push_back(MsSince(start));
    });
    bool played = PlayRun(*session, player);
    if (frames.empty()) {
        std::fprintf(stderr, "bench fight: no fight met\n");
        return 1;
    }
    Spread frame(frames), draw(draws), work(drawWork);
    std::printf("window=1280x720 frames=%zu renderer=%s\n", frame.Count(),
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("draw_ms median=%.2f p90=%.2f p99=%.2f max=%.2f\n", draw.Quantile(0.5), draw.Quantile(0.9),
                draw.Quantile(0.99), draw.Max());
    std::printf("draw_cpu_ms median=%.2f (every thread of the process)\n", work.Quantile(0.5));
    std::printf("frame_ms median=%.2f p90=%.2f p99=%.2f max=%.2f under_16ms=%.1f%%\n", frame.Quantile(0.5),
                frame.Quantile(0.9), frame.Quantile(0.99), frame.Max(), 100 * frame.ShareUnder(16));
    std::printf("ms_per_frame=%.2f\n", frame.Mean());
    return played ? 0 : 1;
}

const BenchCommand fight("fight", "fight [--frames F] [--seed N] [--levels L]", RunFight);

}  // namespace

}  // namespace md::bench
