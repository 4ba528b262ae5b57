/*
 * Opens a playtest session for a bench, plays whole runs in it and sums up the measures taken.
 * Bench options are turned into playtest arguments and run options, which a RunPlayer then plays
 * through the session. Spread sorts its measures once when built, and its quantiles, maximum and
 * shares rely on that order.
 */
#include "Play.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "base/Log.h"
#include "tools/playtest/Command.h"

namespace md::bench {

std::unique_ptr<playtest::Session> OpenSession(const Options& options, bool window) {
    std::vector<std::string> words;
    for (const char* name : {"seed", "content", "baked"})
        if (std::string value = options.Text(name, ""); !value.empty())
            words.insert(words.end(), {"--" + std::string(name), value});
    // Pointers are taken only once words is complete, because a growing vector would move its
    // strings.
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    playtest::Arguments arguments(static_cast<int>(pointers.size()), pointers.data(), {});
    Log::SetEcho(false);
    playtest::SessionOptions session;
    session.window = window;
    return std::make_unique<playtest::Session>(arguments, session);
}

playtest::RunOptions PlayerOptions(const Options& options) {
    playtest::RunOptions run;
    run.seed = static_cast<uint64_t>(options.Int("seed", 1));
    run.levels = std::clamp(options.Int("levels", playtest::LastLevel), 1, playtest::LastLevel);
    run.immortal = true;
    return run;
}

bool PlayRun(playtest::Session& session, const playtest::RunOptions& options) {
    // The count carries on from run to run, so only the difference belongs to this one.
    int exceptions = Log::ExceptionCount();
    playtest::RunPlayer player(session, options);
    std::string result = player.Play();
    exceptions = Log::ExceptionCount() - exceptions;
    if (result == "completed" && exceptions == 0) return true;
    std::fprintf(stderr, "bench: the run ended %s at level %d with %d exceptions\n", result.c_str(),
                 player.Result().level, exceptions);
    return false;
}

Spread::Spread(std::vector<double> measures) : values(std::move(measures)) { std::sort(values.begin(), values.end()); }

double Spread::Quantile(double share) const {
    if (values.empty()) return 0;
    // Takes the nearest rank, counted from 1: the median of 5 values is ceil(2.5) = 3, at index 2.
    // The clamp keeps a share of 0 on the first value.
    auto at = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(at, 1, values.size()) - 1];
}

double Spread::Mean() const {
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double Spread::ShareUnder(double limit) const {
    if (values.empty()) return 1;
    // upper_bound steps past values equal to the limit: for 10, 16, 20 and a limit of 16 the share
    // is 2/3.
    auto under = std::upper_bound(values.begin(), values.end(), limit) - values.begin();
    return static_cast<double>(under) / static_cast<double>(values.size());
}

}  // namespace md::bench
