// The chat screen: rows follow the board, a badge counts what came while it was closed, and
// sending is throttled and checked for bad words.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/online/TwoGames.h"
#include "game/online/screens/GlobalChatManager.h"

namespace md {
namespace {

// A post time holds month, day, hour and minute, but no year. The age is the distance from now:
// 3/5/7/4 lies 5 minutes before 07:09, and 3/5/7/14 lies 5 minutes ahead and so reads as minus 5.
TEST(ChatScreen, AgesReadAsThePlayerExpects) {
    const int64_t now = 1709622540000;  // 5 March 2024, 07:09 UTC
    const std::pair<const char*, const char*> cases[] = {
        {"3/5/7/9", "now"},     {"3/5/7/4", "5m ago"},   {"3/5/4/9", "3h ago"}, {"3/3/7/9", "2d ago"},
        {"2/24/7/9", "7d ago"}, {"3/5/7/14", "-5m ago"}, {"3/6/8/0", ""},       {"12/31/23/0", ""},
    };
    for (auto [posted, shown] : cases) EXPECT_EQ(PlayerGlobalChat::AgeText(posted, now), shown) << posted;
    // Too few fields, a letter, a month 13 and too many fields. These give no value at all, which
    // lets the caller show the post without an age.
    for (const char* unreadable : {"3/5/7", "a/5/7/9", "13/5/7/9", "3/5/7/9/1"})
        EXPECT_FALSE(PlayerGlobalChat::AgeText(unreadable, now).has_value()) << unreadable;
}

// The phone shows the chat screen while the tablet writes to the same board as Bob. The phone's
// rows thus come from the server and not from its own sending.
struct Chat {
    TwoGames games{nullptr, GameOptions().WithWindow()};
    GlobalChatManager* screen = nullptr;

    Chat() {
        {
            App::Scope scope(games.phone.GetApp());
            games.phone.GetApp().Get<UiSystem>();
            // Ages are worked out against the phone's calendar, so it is set to the server's
            // clock; otherwise fresh posts would look old or lie in the future.
            games.phone.Platform().SetCalendarMillis(*games.serverMillis);
        }
        games.phone.Spawn("core_data");
        games.phone.Spawn("announce_manager");
    }
    // Opens the screen and takes the first delivery from the board. Posts made before this call
    // belong to that delivery, and later ones count as new.
    void Show() {
        screen = games.phone.Spawn("chat_screen")->Get<GlobalChatManager>();
        games.Step();
    }
    // Moves the server's clock on by 5 seconds, then posts from the tablet and steps both games so
    // that the phone's rows are up to date on return. When a room is given an invite is sent, and
    // text is not used.
    void Post(const std::string& text, const std::string& room = "") {
        *games.serverMillis += 5000;
        App::Scope scope(games.tablet.GetApp());
        PlayerInfo::PlayerName("Bob");
        if (room.empty())
            BackendManager::SendMessageToGlobal("enUS", text);
        else
            BackendManager::SendInviteToGlobal("enUS", room, "eu");
        games.Step();
    }
    // Reads the rows in the order they have on the screen. Rows that are switched off or marked as
    // destroyed may still be children of the list, so they are skipped.
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (Object* row : screen->point->Children())
            if (row->IsActiveSelf() && !row->IsDestroyed())
                texts.push_back(row->Get<PlayerGlobalChat>()->messageUI->text);
        return texts;
    }
    // Drawing happens on every run, so the screen is rendered even where no picture is wanted. A
    // file is saved only if the environment variable names a folder.
    void Shot(const char* name) {
        App::Scope scope(games.phone.GetApp());
        games.phone.GetApp().Draw();
        if (const char* shots = std::getenv("MORROWDEEP_TEST_SHOTS"))
            games.phone.GetApp().Get<Renderer>().CaptureFrame().SavePng(std::filesystem::path(shots) / name);
    }
};

TEST(ChatScreen, RowsFollowTheBoardTheBadgeCountsAndSendingIsChecked) {
    Chat chat;
    chat.Post("first");
    chat.Show();  // the first delivery of the run holds "first", and never counts
    for (const char* text : {"one", "two", "three"}) chat.Post(text);
    App::Scope scope(chat.games.phone.GetApp());
    GlobalChatManager& screen = *chat.screen;
    EXPECT_EQ(chat.Messages(), (std::vector<std::string>{"first", "one", "two", "three"}));
    // Four rows but a count of 3: "first" was already on the board when the screen opened.
    EXPECT_EQ(screen.countAdd, 3);
    EXPECT_TRUE(screen.countChat->GetObject().Parent()->IsActiveSelf());
    EXPECT_EQ(screen.countChat->text, "3");
    chat.Shot("chat_badge.png");

    screen.SetPanel();
    EXPECT_FALSE(screen.countChat->GetObject().Parent()->IsActiveSelf()) << "opening clears the badge";
    chat.Post("", "Den");
    std::vector<std::string> texts = chat.Messages();
    // The four messages and the invite. The assertion also stops the test before it looks for a
    // row that never came.
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(screen.countAdd, 0) << "nothing counts while the panel is open";
    PlayerGlobalChat* invite = nullptr;
    for (Object* row : screen.point->Children())
        if (row->IsActiveSelf() && row->Get<PlayerGlobalChat>()->roomName == "Den")
            invite = row->Get<PlayerGlobalChat>();
    ASSERT_NE(invite, nullptr);
    EXPECT_TRUE(invite->copyRoomNameButton->GetObject().IsActive());
    invite->OnCopyButtonPress();
    EXPECT_EQ(chat.games.phone.Platform().Device().Clipboard(), "Den");
    EXPECT_TRUE(chat.games.phoneToasts.Has("Copied", "Room name:Den"));

    // A post whose time cannot be read shows without its age, and the others stay.
    chat.games.server->GetBackend().Docs().Add(
        {"GlobalChat", "enUS", "players"},
        {{"name", "Old"}, {"skinPath", "Knight;Knight"}, {"postTime", "soon"}, {"message", "from an old server"}});
    chat.Post("after it");
    texts = chat.Messages();
    // Five rows from before, the one with the unreadable time and the one posted after it. The bad
    // record must neither vanish nor hold up those behind it.
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts.back(), "after it");

    // Written in capitals to show that the check for bad words does not depend on case.
    screen.inputField->SetText("You IDIOT");
    screen.Send();
    chat.games.Step();
    EXPECT_TRUE(chat.games.phoneToasts.Has("Error", "Bad word"));
    EXPECT_EQ(screen.inputField->text, "You IDIOT") << "the input keeps its text";
    // Gets past the 3 second gap between two sends, so the next message is not dropped by the
    // throttle.
    chat.games.phone.Run(3.1s);
    *chat.games.serverMillis += 5000;
    screen.inputField->SetText("Hello from Ann");
    screen.Send();
    screen.inputField->SetText("again at once");
    screen.Send();  // within 3 s: nothing
    chat.games.Step();
    EXPECT_EQ(chat.Messages().back(), "Hello from Ann");
    // The second press came too early and was ignored, and the text stays in the field for another
    // try. Had it been sent, it would be the last message on the board.
    EXPECT_EQ(screen.inputField->text, "again at once");
    chat.games.Step(200);
    chat.Shot("chat_open.png");
}

}  // namespace
}  // namespace md
