// The bench's commands: each file registers one with a static BenchCommand, and Main picks it
// by its name. Every command prints its measures and ends with one line `name=NUMBER`.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace md::bench {

/// `--name value` options after the command's name.
class Options {
public:
    Options(int count, char** values);
    /// The value of --name as a whole number, or fallback when absent; throws on a bad value.
    int Int(const std::string& name, int fallback) const;
    /// The value of --name as it stands, or fallback when absent.
    std::string Text(const std::string& name, const std::string& fallback) const;
    /// Options that no command asked for, for the usage message.
    std::vector<std::string> Unused() const;

private:
    std::map<std::string, std::string> values;
    mutable std::map<std::string, bool> used;
};

/// CPU seconds of this process: what the program costs, however busy the machine is.
double CpuSeconds();
/// CPU seconds of the calling thread.
double ThreadCpuSeconds();
/// Seconds on the monotonic clock, which every process of the machine shares.
double MonotonicSeconds();
/// The resident memory of this process now, and the most it has held, in MB.
double ResidentMegabytes();
double PeakResidentMegabytes();

struct BenchCommand {
    using Run = int (*)(const Options& options);
    BenchCommand(const char* name, const char* usage, Run run);

    const char* name;
    const char* usage;
    Run run;

    static const std::vector<const BenchCommand*>& All();
};

}  // namespace md::bench
