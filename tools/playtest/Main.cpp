// playtest: runs the real game without a window on the test clock, acting as a player does.
// Its last line is one JSON object; it exits 0 unless the game got stuck, logged an
// exception or, for `content`, found a fault.
#include <cstdio>

#include <fmt/format.h>

#include "tools/playtest/Command.h"

namespace md::playtest {

std::map<std::string_view, Command>& Commands() {
    static std::map<std::string_view, Command> commands;
    return commands;
}

Arguments::Arguments(int count, char** values, const std::vector<std::string_view>& switches) {
    for (int i = 0; i < count; i++) {
        std::string_view word = values[i];
        if (!word.starts_with("--")) {
            fault = fmt::format("unexpected \"{}\"", word);
            return;
        }
        std::string name(word.substr(2));
        if (std::find(switches.begin(), switches.end(), name) != switches.end()) {
            options[name] = "";
        } else if (i + 1 < count) {
            options[name] = values[++i];
        } else {
            fault = fmt::format("--{} needs a value", name);
            return;
        }
    }
}

std::optional<std::string> Arguments::Get(std::string_view name) const {
    auto found = options.find(name);
    if (found == options.end()) return std::nullopt;
    return found->second;
}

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
