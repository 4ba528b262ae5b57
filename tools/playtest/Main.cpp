// playtest: runs the real game without a window on the test clock, acting as a player does.
// Its last line is one JSON object; it exits 0 unless the game got stuck, logged an
// exception or, for `content`, found a fault.
#include <cstdio>

#include <fmt/format.h>

#include "tools/playtest/Command.h"

namespace md::playtest {

namespace {

int Usage() {
    std::fputs("usage: playtest COMMAND [options]\n", stderr);
    for (auto& [name, command] : Commands()) std::fputs(fmt::format("  {} {}\n", name, command.usage).c_str(), stderr);
    return 2;
}

}  // namespace
}  // namespace md::playtest

int main(int count, char** values) {
    using namespace md::playtest;
    if (count < 2) return Usage();
    auto found = Commands().find(values[1]);
    if (found == Commands().end()) return Usage();
    Arguments arguments(count - 2, values + 2, found->second.switches);
    if (!arguments.Fault().empty()) {
        std::fprintf(stderr, "playtest %s: %s\n", values[1], arguments.Fault().c_str());
        return Usage();
    }
    return found->second.run(arguments);
}
