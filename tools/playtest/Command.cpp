// The command registry and the options of playtest's commands; see Command.h.
#include "tools/playtest/Command.h"

#include <algorithm>

#include <fmt/format.h>

namespace md::playtest {

// Commands register themselves into one map during static initialisation, and the words after a
// command's name become its options. The map is a function-local static, so it exists whichever
// registration runs first.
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
            // The empty value marks presence, which is all Has() looks at.
            options[name] = "";
        } else if (i + 1 < count) {
            // Takes the next word even if it starts with dashes; `++i` keeps it from being parsed
            // as an option.
            options[name] = values[++i];
        } else {
            fault = fmt::format("--{} needs a value", name);
            return;
        }
    }
}

std::optional<std::string> Arguments::Get(std::string_view name) const {
    // The map's std::less<> lets a string_view be looked up without building a string.
    auto found = options.find(name);
    if (found == options.end()) return std::nullopt;
    return found->second;
}

}  // namespace md::playtest
