// The developer console, driven through its input line as a developer types: the guarded
// commands wait for the access code, the others run at once; a wrong name, count or type gets a
// usage line; a command whose target is missing logs an error and the game goes on.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/Choosers.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/devtools/DevConsole.h"
#include "game/devtools/TestGameAuto.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/bag/MyBag.h"
#include "game/screens/ScreensFixture.h"

namespace md {
namespace {

const std::string ConsoleScene = DungeonScene(R"(
dev_console:
  template: dev_console
)");

class ConsoleContent : public ContentOverlay {
public:
    // The scene goes in as a file laid over the content, so Dung1 has the console object from the
    // moment it loads.
    ConsoleContent() : ContentOverlay({{"scenes/Dung1.yaml", ConsoleScene}}) {}
};

// One running game with its console and a record of the log. The order of the members matters: the
// game is built from the path of the content, so content must stand before it.
struct Console {
    ConsoleContent content;
    GameFixture game{GameOptions().WithContent(content.Path()).WithScene("Dung1")};
    std::vector<LogLine> logged;
    int sink;

    Console() {
        game.Frames(3);
        // Added after the three opening frames, so start-up lines are not recorded. The sink holds
        // this, so a Console must stay where it was built.
        sink = Log::AddSink([this](const LogLine& line) { logged.push_back(line); });
        DevConsoleControl::SetEnable(true);
    }
    // The body of a destructor runs before the members go, so nothing the game logs while it shuts
    // down can reach a vector that is already destroyed.
    ~Console() { Log::RemoveSink(sink); }

    DevConsoleControl& Control() { return *DevConsoleControl::s(); }
    /// Types a line into the console's input and presses Enter.
    void Type(const std::string& line) {
        // The line takes the way of real typing: focus, text, end of edit. The frame at the end
        // gives the game a turn before the caller looks at the result.
        TextField& field = *Control().input;
        field.Focus();
        field.SetText(line);
        field.EndEdit();
        game.Frame();
    }
    // Needs the whole text and the level to match, so a usage line logged as an error would not
    // count. It searches everything since the caller last cleared the record.
    bool Logged(const std::string& text, LogLevel level) {
        for (const LogLine& line : logged)
            if (line.level == level && line.text == text) return true;
        return false;
    }
};

// One console line and its proof. The before step puts the game in a state where the command has
// not yet worked, and done tells whether it has.
struct Case {
    const char* line;
    bool guarded;
    std::function<void()> before;
    std::function<bool()> done;
};

// Each starting value differs from the one the command sets, as with SetHeath, which goes from 5
// to 3; otherwise done would hold without the command. AddBuff reads nothing back, so its row
// rests on the absence of the refusal line.
std::vector<Case> Cases() {
    return {
        {"SetGem 500", true, [] { PlayerInfo::Gem(0); }, [] { return PlayerInfo::Gem() == 500; }},
        {"SetEthernal 40", true, [] { SaveData::ethernal(0); }, [] { return SaveData::ethernal() == 40; }},
        {"SetClock 7", true, [] { SaveData::clock(0); }, [] { return SaveData::clock() == 7; }},
        {"SetCoint 30", true, [] { PlayerInfo::s().Money(0); }, [] { return PlayerInfo::s().Money() == 30; }},
        {"SetHeath 3", true, [] { PlayerInfo::s().Heath(5); }, [] { return PlayerInfo::s().Heath() == 3; }},
        {"SetElementStone 12", true, [] { PlayerInfo::s().UpdateRock(0); },
         [] { return PlayerInfo::s().UpdateRock() == 12; }},
        {"PassBackend \"dev@example.org\"", true, [] { *DevConsole::emailTest = ""; },
         [] { return *DevConsole::emailTest == "dev@example.org"; }},
        {"SetHardMode", false, [] { PlatManager::SetMode(PlatManager::HardMode::Normal); },
         [] { return PlatManager::mode() == PlatManager::HardMode::Hard; }},
        {"DeleteKey probe", false, [] { DataManager::Store().Save("probe", 1); },
         [] { return !DataManager::Store().Exists("probe"); }},
        {"AddBuff 3", false, [] {}, [] { return true; }},
    };
}

TEST(DevConsole, GuardedCommandsWaitForTheAccessCodeAndTheOthersRunAtOnce) {
    Console console;
    ASSERT_TRUE(console.Control().IsShown());
    // Two rounds with the guard closed: first with no code typed at all, then after a wrong one.
    // In both, SetGem 500 must leave the 0 from before, while SetHardMode must reach Hard.
    for (const char* code : {"", "SetSecCode 1234"}) {
        if (*code) console.Type(code);
        for (const Case& c : Cases()) {
            c.before();
            // Without this, the refusals of the guarded rows would still be on record when the
            // unguarded rows check that there is none.
            console.logged.clear();
            console.Type(c.line);
            EXPECT_EQ(c.done(), !c.guarded) << c.line << " before the access code";
            EXPECT_EQ(console.Logged("you are not allow to use this command", LogLevel::Info), c.guarded) << c.line;
        }
    }
    console.Type("SetSecCode 90475");
    // Resetting through before matters here too: SetHardMode already ran in the earlier rounds,
    // and its old result would pass for a new one.
    for (const Case& c : Cases()) {
        c.before();
        console.Type(c.line);
        EXPECT_TRUE(c.done()) << c.line << " with the access code";
    }
    // By now both a wrong and a right code have gone through SetSecCode, and neither may have
    // replaced the stored one.
    EXPECT_EQ(DevConsole::AccessCode(), 90475) << "the setting keeps its value";
}

TEST(DevConsole, AddItemWithACountAddsSeparateItemsAndLeaves99Stones) {
    Console console;
    console.Type("SetSecCode 90475");
    // Counted just before the command, so the check holds whatever the bag contains at the start.
    size_t before = MyBag::items->size();
    console.Type("AddItem 50 3");
    EXPECT_EQ(MyBag::items->size(), before + 3);
    EXPECT_EQ(PlayerInfo::s().UpdateRock(), 99);
}

TEST(DevConsole, AWrongNameCountOrTypeGetsAUsageLine) {
    Console console;
    // The guard has to be open first, or a guarded command could answer with the refusal instead
    // of its usage line.
    console.Type("SetSecCode 90475");
    // A mark shared by all the rows: if "SetGem 5 6" ran with its first number, the balance would
    // end at 5 instead of 1.
    PlayerInfo::Gem(1);
    struct Wrong {
        const char* line;
        // A list, because a command with several forms answers with one line for each: AddItem
        // with three numbers fits neither the form with one nor the form with two.
        std::vector<std::string> answer;
    };
    std::vector<Wrong> cases = {
        {"Nope 1", {"unknown command \"Nope\""}},
        {"setgem 5", {"unknown command \"setgem\""}},
        {"SetGem", {"usage: SetGem <int i>"}},
        {"SetGem many", {"usage: SetGem <int i>"}},
        {"SetGem 1.5", {"usage: SetGem <int i>"}},
        {"SetGem 5 6", {"usage: SetGem <int i>"}},
        {"AddItem 1 2 3", {"usage: AddItem <int id>", "usage: AddItem <int id> <int amount>"}},
        {"DameBoss lots", {"usage: DameBoss <float atk>"}},
    };
    for (const Wrong& c : cases) {
        console.logged.clear();
        console.Type(c.line);
        for (const std::string& answer : c.answer)
            EXPECT_TRUE(console.Logged(answer, LogLevel::Warning)) << c.line << " -> " << answer;
    }
    EXPECT_EQ(PlayerInfo::Gem(), 1) << "nothing ran";
}

TEST(DevConsole, ACommandWhoseTargetIsMissingLogsAnErrorAndTheGameGoesOn) {
    Console console;
    console.Type("SetSecCode 90475");
    struct Missing {
        const char* line;
        const char* error;
    };
    for (const Missing& c :
         std::vector<Missing>{{"DameBoss 10", "DameBoss: no boss in the scene"},
                              {"AddItem 9999", "AddItem: no item 9999"},
                              {"AddRewardChest 2", "AddRewardChest: no reward chests in this game"}}) {
        console.logged.clear();
        console.Type(c.line);
        EXPECT_TRUE(console.Logged(c.error, LogLevel::Error)) << c.line;
    }
    EXPECT_EQ(PlayerInfo::s().UpdateRock(), 99) << "AddItem set the stones before it stopped";
    console.Type("exitPortal");  // no portal: ignored
    // A whole second rather than one frame, so that trouble put off by the failed commands has
    // time to show before the last command.
    console.game.Run(1s);
    console.Type("SetGem 77");
    EXPECT_EQ(PlayerInfo::Gem(), 77) << "the console and the game go on";
}

TEST(DevConsole, TheInputKeepsAHistoryAndTheViewShowsTheLog) {
    Console console;
    console.Type("CurScene");
    console.Type("PrintMoney");
    console.Type("   ");
    DevConsoleControl& control = console.Control();
    // The oldest line comes first, and the line of blanks has left no entry.
    ASSERT_EQ(control.history, (std::vector<std::string>{"CurScene", "PrintMoney"}));
    // Recall counts back from the newest line: 1 is PrintMoney, 2 is CurScene, and 9 goes past the
    // start and stops at the oldest.
    control.Recall(1);
    EXPECT_EQ(control.input->text, "PrintMoney");
    control.Recall(2);
    EXPECT_EQ(control.input->text, "CurScene");
    control.Recall(9);
    EXPECT_EQ(control.input->text, "CurScene") << "the oldest line stays";
    console.game.Frame();
    std::string view = control.logView->text;
    EXPECT_NE(view.find("> CurScene"), std::string::npos);
    EXPECT_NE(view.find("[Log] Dung1"), std::string::npos);
    size_t gem = view.find("[Log] Gem "), ethernal = view.find("[Log] Ethernal ");
    // npos is the largest size_t, so without this stop a missing gem line would show up only as a
    // wrong order.
    ASSERT_NE(gem, std::string::npos);
    EXPECT_LT(gem, ethernal) << "the gem balance comes first";
}

TEST(DevConsole, InsideTheEditorTheGuardIsOpenAndTheTestAreaChecksFindNothing) {
    Console console;
    console.Type("TestArea");
    console.game.Frames(2);
    EXPECT_EQ(console.game.GetApp().SceneName(), "Dung1") << "outside the editor";

    ConsoleContent content;
    std::ifstream in(content.Path() / "settings.yaml");
    std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 13 is the length of "editor: false". If the setting is not found, find gives npos and
    // replace throws, so the test cannot go on with the editor off.
    settings.replace(settings.find("editor: false"), 13, "editor: true");
    content.Write("settings.yaml", settings);
    // The changed settings must be written before this game starts. The first console lives on
    // beside it with its own sink, so the final check reads only the vector below.
    GameFixture editor(GameOptions().WithContent(content.Path()).WithScene("StartScreen"));
    std::vector<LogLine> logged;
    int sink = Log::AddSink([&](const LogLine& line) { logged.push_back(line); });
    DevConsole::Execute("TestArea");
    editor.Frames(3);
    EXPECT_EQ(editor.GetApp().SceneName(), "testArea");
    ASSERT_NE(TestGameAuto::s(), nullptr);
    EXPECT_TRUE(DevConsoleControl::s()->IsShown());
    // No access code has been typed in this game. Execute returns true for a line that ran and
    // false for one that was refused.
    EXPECT_TRUE(DevConsole::Execute("SetGem 5")) << "inside the editor the guard is open";
    EXPECT_EQ(PlayerInfo::Gem(), 5);
    *DevConsole::Disable = true;
    EXPECT_FALSE(DevConsole::Execute("SetGem 6")) << "unless the editor disables it";
    *DevConsole::Disable = false;
    TestGameAuto::s()->CheckNullItem();
    TestGameAuto::s()->CheckTexts();
    Log::RemoveSink(sink);
    std::vector<std::string> said;
    // Keeps errors of any wording along with the lines of the two checks, so the exact comparison
    // below also shows that no step since the sink was added logged an error.
    for (const LogLine& line : logged)
        if (line.level == LogLevel::Error || line.text.starts_with("check")) said.push_back(line.text);
    EXPECT_EQ(said, (std::vector<std::string>{"checking null item", "check done", "checked texts"}));
}

}  // namespace
}  // namespace md
