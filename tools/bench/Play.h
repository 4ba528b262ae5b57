// What the benches of whole runs share: the game as playtest plays it, its player, and the
// spread of a set of measures.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Command.h"
#include "tools/playtest/RunPlayer.h"
#include "tools/playtest/Session.h"

namespace md::bench {

/// The game on the test clock in a fresh data folder, with --seed, --content and --baked passed
/// on; with `window`, an offscreen window of 1280×720 that the App draws into when asked.
std::unique_ptr<playtest::Session> OpenSession(const Options& options, bool window);

/// The player of `playtest run` for --seed and --levels. Immortal, so that every run meets every
/// level and boss and the figures of one seed compare from one change to the next.
playtest::RunOptions PlayerOptions(const Options& options);

/// Plays one run; false (said on stderr) when it got stuck or logged an exception.
bool PlayRun(playtest::Session& session, const playtest::RunOptions& options);

/// A set of measures, sorted.
class Spread {
public:
    explicit Spread(std::vector<double> values);
    bool Empty() const { return values.empty(); }
    size_t Count() const { return values.size(); }
    /// The value that `share` of the measures do not exceed (0.5: the median).
    double Quantile(double share) const;
    double Max() const { return values.empty() ? 0 : values.back(); }
    double Mean() const;
    /// The share of the measures at or under `limit`.
    double ShareUnder(double limit) const;

private:
    std::vector<double> values;
};

}  // namespace md::bench
