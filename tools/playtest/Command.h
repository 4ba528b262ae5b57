// The commands of playtest. Each lives in a file of its own and registers itself:
//     PLAYTEST_COMMAND(content, "content", "load and cross-check all content") { ... }
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace md::playtest {

/// `--name value` options and `--flag` switches after the command's name.
class Arguments {
public:
    /// Parses; a fault (an option without its value, a stray word) is kept in Fault().
    Arguments(int count, char** values, const std::vector<std::string_view>& switches);
    std::optional<std::string> Get(std::string_view name) const;
    std::string Get(std::string_view name, std::string fallback) const { return Get(name).value_or(fallback); }
    bool Has(std::string_view name) const { return Get(name).has_value(); }
    const std::string& Fault() const { return fault; }

private:
    std::map<std::string, std::string, std::less<>> options;
    std::string fault;
};

struct Command {
    std::string_view name;
    std::string_view usage;                  // the options, for the help text
    std::vector<std::string_view> switches;  // options that take no value
    int (*run)(const Arguments& arguments);
};

/// Every command, in the order of their names.
std::map<std::string_view, Command>& Commands();

struct CommandRegistration {
    explicit CommandRegistration(Command command) { Commands().emplace(command.name, std::move(command)); }
};

}  // namespace md::playtest

#define PLAYTEST_COMMAND(identifier, usage, ...)                                        \
    static int Run_##identifier(const ::md::playtest::Arguments& arguments);            \
    static const ::md::playtest::CommandRegistration registration_##identifier{         \
        ::md::playtest::Command{#identifier, usage, {__VA_ARGS__}, &Run_##identifier}}; \
    static int Run_##identifier(const ::md::playtest::Arguments& arguments)
