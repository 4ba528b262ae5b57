// The hidden developer console: commands that change balances, items, the run and the saved data
// on a running build. Each command has typed arguments; a wrong name, count or type gets a usage
// line. Most commands are guarded: they run once the access code has been entered with
// SetSecCode, or, inside the editor (the `editor` setting), unless Disable is set.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Signal.h"
#include "engine/scene/Type.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class TextField;
class UiText;

enum class ArgType { Int, Float, Text };
using ConsoleArg = std::variant<int, float, std::string>;

struct ConsoleCommand {
    std::string name;
    std::vector<std::pair<ArgType, std::string>> params;
    bool guarded = false;
    std::function<void(const std::vector<ConsoleArg>&)> run;

    /// "usage: AddItem <int id> <int amount>".
    std::string Usage() const;
};

class DevConsole {
public:
    static inline AppLocal<int> secCode{0};
    static inline AppLocal<bool> Disable{false};
    static inline AppLocal<bool> passBackend{false};
    /// Starts as the developer's address (a setting) on first use.
    static inline AppLocal<std::string> emailTest{};

    /// The settings: the code word that reveals the console, the access code, the developer's
    /// address and the emulator's.
    static std::string CodeWord();
    static int AccessCode();
    static std::string DeveloperAddress();
    static std::string EmulatorAddress();

    static bool CommandAllow();
    /// Every command, in the order the class declares them.
    static const std::vector<ConsoleCommand>& Commands();
    /// Runs one typed line: the name, then its arguments, separated by spaces ("double quotes"
    /// keep spaces in a text). False when nothing ran (unknown, wrong arguments or refused).
    static bool Execute(const std::string& line);
    /// Splits a line into words, keeping quoted texts whole.
    static std::vector<std::string> Split(const std::string& line);

    // The commands that other tools call.
    static void PassBackend(const std::string& email);
    static void AddItem(int id);
    static void AddItem(int id, int amount);
    static void AddEnergy();
    static void SetElementStone(int i);
    static void SetKillBossTotal(int value);

    /// The reward chests and the achievements, installed by their screens; unset, the commands
    /// that need them report that they are missing.
    static inline AppLocal<std::function<void(int)>> addRewardChest{};
    static inline AppLocal<std::function<void(int, int)>> achievementUnlock{};
};

/// Holds the console, its first child, which stays hidden until the code word is entered. The
/// console shows the log and an input line with a history (Up and Down walk it).
class DevConsoleControl : public Singleton<DevConsoleControl> {
public:
    static void Describe(Type<DevConsoleControl>& type);

    Ref<TextField> input;
    Ref<UiText> logView;
    /// Lines the view keeps.
    int keepLines = 200;

    std::vector<std::string> history;

    static void SetEnable(bool isOn);
    bool IsShown() const;
    /// Runs a line as if typed and entered.
    void Submit(const std::string& line);
    /// The line `steps` back in the history (1 is the last one entered), clamped.
    void Recall(int steps);
    std::string LogText() const;

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    void Append(const std::string& line);
    int sink = -1;
    int recalled = 0;
    mutable std::mutex lock;
    std::deque<std::string> lines;
    bool dirty = false;
    std::vector<Connection> connections;
};

}  // namespace md
