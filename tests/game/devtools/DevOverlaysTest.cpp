// The developer overlays: the log mirror keeps the newest 500 entries in order; the line stack
// fills from the top and then scrolls up.
#include <gtest/gtest.h>

#include "engine/ui/UiText.h"
#include "game/devtools/DevOverlays.h"
#include "support/GameFixture.h"

namespace md {
namespace {

TEST(DevOverlays, TheLogMirrorShowsEachLineAndKeepsTheNewest500) {
    GameFixture game;
    Object* holder = game.GetApp().CreateObject("log");
    auto* text = holder->Add<UiText>();
    auto* mirror = holder->Add<MyLog>();
    // The mirror writes into whatever text it is given, so the two are joined before the first
    // frame runs.
    mirror->text = Ref<UiText>(text);
    game.Frame();

    Log::Info("{}", "first line");
    game.Frame();
    EXPECT_EQ(text->text, "\n [Log] : first line");
    // Called directly to pass a stack trace, which goes on a line of its own below the message.
    mirror->HandleLog("it broke", "at Spawn()", "Exception");
    game.Frame();
    EXPECT_NE(text->text.find("\n [Exception] : it broke\nat Spawn()"), std::string::npos);

    for (int i = 0; i < 600; i++) Log::Info("line {}", i);
    game.Frame();
    EXPECT_EQ(mirror->Count(), MyLog::MaxEntries);
    EXPECT_EQ(text->text.find("first line"), std::string::npos) << "the oldest entries went";
    // The 20 characters run into the start of the next entry, which proves that the number ends
    // after 100.
    EXPECT_EQ(text->text.substr(0, 20), "\n [Log] : line 100\n ");
    EXPECT_TRUE(text->text.ends_with("line 599"));

    mirror->clearLog();
    game.Frame();
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(mirror->Count(), 0u);
}

TEST(DevOverlays, TheLineStackFillsFromTheTopThenScrollsUp) {
    GameFixture game;
    Object* holder = game.GetApp().CreateObject("dev_log");
    Object* panel = game.GetApp().CreateObject("panel", holder);
    for (int i = 0; i < 4; i++) game.GetApp().CreateObject(fmt::format("line{}", i), panel)->Add<UiText>();
    auto* stack = holder->Add<DevLog>();
    stack->panel = Ref<Object>(panel);
    // Four slots take t1 to t4; t5 then pushes t1 out and moves the rest up. No frame runs before
    // the texts are read, so setText must write them at once.
    for (const char* line : {"t1", "t2", "t3", "t4", "t5"}) stack->setText(line);
    std::vector<std::string> shown;
    for (int i = 0; i < 4; i++) shown.push_back(stack->getTextAt(i)->text);
    EXPECT_EQ(shown, (std::vector<std::string>{"t2", "t3", "t4", "t5"}));
}

}  // namespace
}  // namespace md
