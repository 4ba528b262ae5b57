// bench memory [--runs R] [--seed N]: the player of `playtest run` plays R whole runs (5 by
// default) one after another in one game without drawing, as a player who stays. After each
// run, back in the hub, the memory the process holds is read (with freed memory handed back to
// the system first, so that what is read is what is in use); the peak is the most it ever held.
// Growth is the last run's reading less the first's. Run k plays seed N+k-1; a run where the
// player got stuck still counts as played (the next starts from the title all the same), and is
// named.
#include <malloc.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "Command.h"
#include "Play.h"
#include "base/Log.h"

namespace md::bench {

namespace {

constexpr int DefaultRuns = 5;

int RunMemory(const Options& options) {
    int runs = std::max(1, options.Int("runs", DefaultRuns));
    playtest::RunOptions player = PlayerOptions(options);
    // Each run goes to the game-over screen and back to the hub, and the next starts from the title.
    player.levels = playtest::LastLevel;
    auto session = OpenSession(options, false);
    if (auto unused = options.Unused(); !unused.empty()) throw std::invalid_argument("unknown option --" + unused[0]);
    std::vector<double> after;
    int unfinished = 0;
    uint64_t firstSeed = player.seed;
    for (int run = 1; run <= runs; run++) {
        player.seed = firstSeed + static_cast<uint64_t>(run - 1);
        int exceptions = Log::ExceptionCount();
        if (!PlayRun(*session, player)) unfinished++;
        if (Log::ExceptionCount() != exceptions) return 1;
        ::malloc_trim(0);
        after.push_back(ResidentMegabytes());
        std::printf("run=%d resident_mb=%.1f\n", run, after.back());
        std::fflush(stdout);
    }
    std::printf("unfinished_runs=%d growth_mb=%.1f\n", unfinished, after.back() - after.front());
    std::printf("peak_mb=%.1f\n", PeakResidentMegabytes());
    return 0;
}

const BenchCommand memory("memory", "memory [--runs R] [--seed N]", RunMemory);

}  // namespace

}  // namespace md::bench
