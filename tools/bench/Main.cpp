// bench COMMAND [--option value]...: measures the engine under load. See Command.h.
#include <cstdio>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Command.h"

namespace md::bench {

namespace {
std::vector<const BenchCommand*>& Registry() {
    // Commands register while static objects of other source files are being built, in no fixed
    // order between files. A local static is built on the first call, so the list exists whichever
    // file comes first.
    static std::vector<const BenchCommand*> commands;
    return commands;
}
}  // namespace

BenchCommand::BenchCommand(const char* name, const char* usage, Run run) : name(name), usage(usage), run(run) {
    // Keeps the address, not a copy, so a command must live as long as the program does.
    Registry().push_back(this);
}

const std::vector<const BenchCommand*>& BenchCommand::All() { return Registry(); }

Options::Options(int count, char** arguments) {
    for (int i = 0; i < count; ++i) {
        std::string key = arguments[i];
        // Names and values come strictly in pairs: `--rate 20` stores "20" under "rate", and a
        // name with nothing after it is refused.
        if (key.rfind("--", 0) != 0 || i + 1 >= count) throw std::invalid_argument("expects --name value, not " + key);
        values[key.substr(2)] = arguments[++i];
        used[key.substr(2)] = false;
    }
}

int Options::Int(const std::string& name, int fallback) const {
    auto found = values.find(name);
    if (found == values.end()) return fallback;
    used[name] = true;
    size_t end = 0;
    int value = std::stoi(found->second, &end);
    // stoi stops at the first character that is not a digit: "12x" leaves end at 2 while the size
    // is 3, so it is refused. Text without digits and numbers too large for an int throw from stoi
    // itself.
    if (end != found->second.size() || value < 0) throw std::invalid_argument("--" + name + ": expects a whole number");
    return value;
}

std::string Options::Text(const std::string& name, const std::string& fallback) const {
    auto found = values.find(name);
    if (found == values.end()) return fallback;
    // Asking for an option is what marks it as known, so a command must read all its options
    // before it calls Unused().
    used[name] = true;
    return found->second;
}

std::vector<std::string> Options::Unused() const {
    std::vector<std::string> result;
    for (const auto& [name, wasUsed] : used)
        if (!wasUsed) result.push_back(name);
    return result;
}

double CpuSeconds() {
    timespec now{};
    // This clock adds up all threads, so it can advance faster than wall time.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

namespace {
/// A "Vm...:" line of /proc/self/status, in MB.
double StatusMegabytes(std::string_view key) {
    // The kernel gives the figure in kB, and stod skips the blanks before it and stops at the
    // unit: 2048 kB becomes 2. A missing file or line gives 0.
    std::ifstream file("/proc/self/status");
    for (std::string line; std::getline(file, line);)
        if (line.starts_with(key)) return std::stod(line.substr(key.size())) / 1024;
    return 0;
}
}  // namespace

double ResidentMegabytes() { return StatusMegabytes("VmRSS:"); }
double PeakResidentMegabytes() { return StatusMegabytes("VmHWM:"); }

}  // namespace md::bench

int main(int argc, char** argv) {
    using md::bench::BenchCommand;
    auto usage = [] {
        std::fprintf(stderr, "usage:\n");
        for (const BenchCommand* command : BenchCommand::All()) std::fprintf(stderr, "  bench %s\n", command->usage);
        return 2;
    };
    if (argc < 2) return usage();
    for (const BenchCommand* command : BenchCommand::All()) {
        // The std::string makes this compare characters; two plain char pointers would compare
        // addresses.
        if (argv[1] != std::string(command->name)) continue;
        try {
            md::bench::Options options(argc - 2, argv + 2);
            int result = command->run(options);
            return result;
        } catch (const std::exception& error) {
            // Bad options and failures thrown inside a command both end here, with the usage text
            // and exit code 2.
            std::fprintf(stderr, "bench %s: %s\n", command->name, error.what());
            return usage();
        }
    }
    return usage();
}
