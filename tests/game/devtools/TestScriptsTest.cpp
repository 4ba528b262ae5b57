// The test scripts of the test area: the balance and betting calculators, the language switcher,
// the catalogue tools and the function call on an emulator, which reaches a real server over a
// loopback socket and never touches the game's own backend.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/ui/UiText.h"
#include "game/devtools/TestAreaSupport.h"
#include "game/devtools/TestScripts.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/items/catalogue/ItemManager.h"
#include "server/SocketServer.h"

namespace md {
namespace {

TEST(TestScripts, TheBalanceCalculatorFollowsItsFormulas) {
    TestArea area;
    GamePlayTest& balance = *GamePlayTest::s->Get();
    // The defaults, with a damage to divide.
    balance.AtkRate = 0;
    balance.Lv = 0;
    // The damage must not be 0: dividing it by a rate of 0 gives infinity, but 0 / 0 would give
    // NaN and fail the check.
    balance.Dame = 10;
    balance.UpdateValue();
    EXPECT_TRUE(std::isinf(balance.dps)) << "an attack interval of 0";
    EXPECT_EQ(balance.Montotal, 100);
    EXPECT_EQ(balance.KillMonNumToUpdate, 10);
    const float curve[] = {1, 1.25f, 1.5625f, 2.2031f, 2.6914f, 3.3018f, 4.3147f, 5.2684f, 6.4605f, 8.2006f};
    // The expected values are rounded to four decimals, hence the tolerance.
    for (size_t i = 0; i < 10; i++) EXPECT_NEAR(balance.p[i], curve[i], 1e-4f) << i;

    balance.AtkRate = 0.5f;
    balance.MaxLv = 3;
    // The results are fields that change only when UpdateValue runs, so it follows each change of
    // input. Here 100 / 3 is cut to 33, and a rate of 0.5 doubles the damage per second.
    balance.UpdateValue();
    EXPECT_FLOAT_EQ(balance.dps, balance.Truedame * 2);
    EXPECT_EQ(balance.KillMonNumToUpdate, 33) << "whole numbers";
    EXPECT_FLOAT_EQ(balance.HeathMonEstimate, 60 * balance.dps) << "10 minutes a room, a minute a monster";
}

TEST(TestScripts, TheBettingCalculatorWinsBackEveryLoss) {
    TestArea area;
    AutoBet& bets = *area.game.GetApp().FindAny<AutoBet>();
    bets.curLost = 0;
    bets.bet = 100;
    bets.StartCalculate();
    // Said also empties the record, so each call sees only what was logged since the one before.
    EXPECT_EQ(area.Said(), (std::vector<std::string>{"bet: 100", "expect: 1"}));
    EXPECT_TRUE(bets.lostHistory.empty() && bets.betHistory.empty() && bets.lostTotalHistory.empty());
    EXPECT_EQ(bets.lostTotal, 0);

    bets.curLost = 2;
    bets.StartCalculate();
    // The three histories run in step: the second entry has a bet of 300, a loss of 6 and a total
    // of 2 + 6 = 8, which is also the final lostTotal.
    EXPECT_EQ(bets.betHistory, (std::vector<float>{100, 300}));
    EXPECT_EQ(bets.lostHistory, (std::vector<float>{2, 6}));
    EXPECT_EQ(bets.lostTotalHistory, (std::vector<float>{2, 8}));
    EXPECT_EQ(bets.lostTotal, 8);

    std::set<std::string> drawn;
    // If both words are equally likely, 20 draws miss one of them about twice in a million runs.
    for (int i = 0; i < 20; i++) {
        bets.CreateNextBet();
        drawn.insert(bets.nextBet);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"tai", "xiu"}));
}

TEST(TestScripts, TheLanguageSwitcherWrapsAroundBothEnds) {
    TestArea area;
    App& app = area.game.GetApp();
    CorvixPluginExample& switcher = *app.FindAny<CorvixPluginExample>();
    Corvix::Project& project = Corvix::Project::singleton();
    size_t count = project.langSupports.size();
    ASSERT_EQ(count, 12u);
    UiText* leave = app.FindByName("leave")->GetInChildren<UiText>();
    // A copy, taken before any switch, because the label itself changes with the language.
    std::string english = leave->text;

    // Starting on the last index, 11, makes a single step forward wrap to 0; the step back then
    // wraps from 0 to 11.
    switcher.index = static_cast<int>(count) - 1;
    switcher.NextLanguage();
    EXPECT_EQ(switcher.index, 0);
    EXPECT_EQ(switcher.codeText->text, "enUS");
    switcher.PreviousLanguage();
    EXPECT_EQ(switcher.index, static_cast<int>(count) - 1);
    std::string last(NameOf(project.langSupports.back().languagesSuport));
    EXPECT_EQ(switcher.codeText->text, last);
    EXPECT_EQ(project.targetLanguage()->languagesSuport, project.langSupports.back().languagesSuport);
    EXPECT_NE(leave->text, english) << "the scene's texts are re-translated";
}

TEST(TestScripts, TheCatalogueToolsCountRenameAndClear) {
    TestArea area;
    App& app = area.game.GetApp();
    Testscript& tools = *app.FindAny<Testscript>();
    // Counted here independently of the tool, skipping empty entries, so the total it logs is
    // compared with a second result.
    int spawnable = 0;
    for (const TemplateRef& entry : ItemManager::s()->itemPrefs)
        if (entry && entry.target->Get<ItemPref>()->GetSpawnable()) spawnable++;
    tools.CheckItemDataBase();
    std::vector<std::string> said = area.Said();
    // Stops the test if lines are missing, since the first and the fifth are read by index below.
    ASSERT_EQ(said.size(), 5u);
    EXPECT_TRUE(said[0].starts_with("i:0 typeRare: ")) << said[0];
    EXPECT_EQ(said[4], "total: " + std::to_string(spawnable));

    Object& scripts = tools.GetObject();
    Object* shelf = app.CreateObject("shelf", &scripts);
    // A copy two levels below the scripts object, so Rename has to search deeper than the direct
    // children, and the catalogue's own template keeps its name.
    Object* copy = app.Instantiate(*ItemManager::s()->itemPrefs[0].target, shelf);
    copy->SetName("gun_spare");
    tools.Rename();
    // Rename works in both directions: the item takes the object's name, and the object then gets
    // the id in front. With an id of 7 it would be called 7_gun_spare.
    EXPECT_EQ(copy->Get<ItemPref>()->nameItem, "gun_spare");
    EXPECT_EQ(copy->Name(), std::to_string(copy->Get<ItemPref>()->id) + "_gun_spare");

    glm::vec2 home = scripts.Position();
    // The object jumps by 0.5 at once and goes back after three seconds, so it is looked at after
    // two seconds and again after four.
    tools.test();
    EXPECT_FLOAT_EQ(scripts.Position().x, home.x + 0.5f);
    area.game.Run(std::chrono::seconds(2));
    EXPECT_FLOAT_EQ(scripts.Position().x, home.x + 0.5f) << "three seconds out";
    area.game.Run(std::chrono::seconds(2));
    EXPECT_FLOAT_EQ(scripts.Position().x, home.x);
    EXPECT_EQ(area.Said(), (std::vector<std::string>{"hello 1", "hello2"}));

    tools.GenerateItem();
    area.game.Frames(2);
    EXPECT_TRUE(ItemManager::s()->itemPrefs.empty());
    // The shelf made above is gone as well: GenerateItem leaves a single child. The two frames
    // before this let the removals take effect.
    ASSERT_EQ(scripts.Children().size(), 1u);
    EXPECT_EQ(scripts.Children()[0]->Name(), "items");
}

/// The test area with the emulator's address set.
class EmulatorContent : public EditorContent {
public:
    // The base class has already switched the editor on in this file. Reading it back and changing
    // one more value keeps both settings. 19 is the length of the text being replaced, with its
    // two quotes.
    explicit EmulatorContent(const std::string& address) {
        std::ifstream in(Path() / "settings.yaml");
        std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        settings.replace(settings.find("emulatorAddress: \"\""), 19, "emulatorAddress: \"" + address + "\"");
        Write("settings.yaml", settings);
    }
};

TEST(TestScripts, TheFunctionCallReachesTheEmulatorAndReportsItsAnswer) {
    {
        // Without an address the call ends with one log line. The block closes this game before
        // the next one starts.
        TestArea area;
        area.game.GetApp().FindAny<Testscript>()->StartLink();
        std::vector<std::string> said = area.Said();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0], "StartLink: no emulator address in the setting devtools.emulatorAddress");
    }
    SocketServer server(SocketServerOptions{});
    EmulatorContent content("ws://127.0.0.1:" + std::to_string(server.Port()));
    GameFixture game(GameOptions().WithContent(content.Path()).WithScene("testArea"));
    game.Frames(2);
    std::vector<std::string> said;
    int sink = Log::AddSink([&](const LogLine& line) {
        if (line.text == "done" || line.text == "error") said.push_back(line.text);
    });
    game.GetApp().FindAny<Testscript>()->StartLink();
    int rounds = 0;
    // Server and game take turns on this one thread, so both must step in each round or the
    // exchange stops. The limit of 3000 rounds keeps a lost answer from hanging the test.
    for (; rounds < 3000 && said.empty(); rounds++) {
        server.Step(0.001);
        game.Frame();
    }
    Log::RemoveSink(sink);
    // The server has no function "TestCode": its refusal is the answer, well before the client's
    // time-out of ten seconds (600 frames), which an unreachable emulator would take.
    EXPECT_EQ(said, (std::vector<std::string>{"error"}));
    // Half of the 600 frames of the time-out, so an answer that came only from waiting fails here
    // whatever its word.
    EXPECT_LT(rounds, 300);
}

}  // namespace
}  // namespace md
