/*
 * Checks how messages reach the player: toasts that queue behind the one on show, a modal window
 * whose buttons carry callbacks, and an item panel filled from plain strings. The toast tests
 * raise several messages, move the clock on and read the title, the waiting list and the sounds
 * played. A toast raised while nothing shows is displayed at once and never waits in the list,
 * which explains most of the expected sizes.
 */
#include "game/foundation/ui/AnnounceManager.h"

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/ui/PanelBase.h"
#include "support/GameFixture.h"

namespace md {
namespace {

// A running game with the messenger in it. Each test builds its own, so no toast or sound carries
// over to the next.
struct Messenger {
    GameFixture game;
    AnnounceManager* announce = nullptr;
    Messenger() {
        game.Spawn("core_data");
        // Sound is switched on before anything is announced, because the tests count toasts by the
        // sounds in the audio history.
        SoundManager::sfx = true;
        game.Spawn("announce_manager");
        announce = AnnounceManager::s();
    }
    std::string Title() { return announce->notiTit->text; }
    /// The sound ids played so far.
    std::vector<int> Sounds() {
        std::vector<int> ids;
        for (const std::string& line : game.GetApp().Get<Audio>().History())
            if (line.rfind("play ", 0) == 0) ids.push_back(std::stoi(line.substr(5)));
        return ids;
    }
};

TEST(AnnounceManager, ToastsRaisedWhileOneShowsComeNewestFirstTwoAndAHalfSecondsEach) {
    Messenger m;
    // This one takes the display at once, leaving A, B and C to wait. The list is served from its
    // newest end, so C comes next, and waiting toasts make no sound until they are shown.
    m.announce->NotiSlide("Showing", "now");
    m.announce->NotiSlide("A", "a");
    m.announce->NotiSlide("B", "b");
    m.announce->NotiSlide("C", "c");
    EXPECT_EQ(m.Title(), "Showing");
    EXPECT_EQ(m.Sounds(), std::vector<int>{AnnounceManager::NoticeSound});
    std::vector<std::string> seen;
    for (int i = 0; i < 3; i++) {
        // Each step is one display time, so the title is read just after each change: C at 2.5 s,
        // B at 5 s and A at 7.5 s.
        m.game.Run(2.5s);
        seen.push_back(m.Title());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"C", "B", "A"}));
    m.game.Run(2.6s);
    EXPECT_FALSE(m.announce->isRunningNotiSlide);
}

TEST(AnnounceManager, AToastIsDroppedWhenItsTitleOrDescriptionRepeatsTheLastQueued) {
    Messenger m;
    m.announce->NotiSlide("Showing", "now");
    // The first of the three to be queued, and the only one kept: the next repeats its title and
    // the last repeats its description. Matching either one is enough to be dropped.
    m.announce->NotiSlide("T", "X");
    m.announce->NotiSlide("T", "Y");
    m.announce->NotiSlide("U", "X");
    ASSERT_EQ(m.announce->stackNotiSlide.size(), 1u);
    EXPECT_EQ(m.announce->stackNotiSlide.front(), std::make_pair(std::string("T"), std::string("X")));
}

TEST(AnnounceManager, TheSameToastTwiceWhileNothingShowsIsShownTwice) {
    Messenger m;
    m.announce->NotiSlide("Saved", "ok");
    // The first toast went straight to the display, so the list is empty and there is nothing for
    // this one to repeat. It waits its turn and plays its own sound.
    m.announce->NotiSlide("Saved", "ok");
    EXPECT_EQ(m.announce->stackNotiSlide.size(), 1u);
    m.game.Run(2.5s);
    EXPECT_EQ(m.Title(), "Saved");
    EXPECT_TRUE(m.announce->isRunningNotiSlide);
    EXPECT_EQ(m.Sounds().size(), 2u);
}

TEST(AnnounceManager, TheToastWaitsOnRealTimeWhileTheGameIsPaused) {
    Messenger m;
    // With the scale at 0 game time stands still, so a toast timed by it would never leave. The
    // 160 frames have to cover its 2.5 seconds in real time.
    m.game.GetApp().Time().SetTimeScale(0);
    m.announce->NotiSlide("Paused", "");
    m.game.Frames(160);
    EXPECT_FALSE(m.announce->isRunningNotiSlide);
}

TEST(AnnounceManager, TheModalWindowRunsOnlyTheLatestCallsActions) {
    Messenger m;
    std::vector<std::string> ran;
    m.announce->ModalWindow(
        "First", "one", [&] { ran.push_back("confirm 1"); }, [&] { ran.push_back("cancel 1"); }, "Yes", "No");
    // Raised while the first window is still open, it takes over the texts and both callbacks, so
    // neither action of the first call may run any more.
    m.announce->ModalWindow("Second", "two", [&] { ran.push_back("confirm 2"); }, nullptr, "OK", "");
    ModalWindow* window = m.announce->modalWindow.Get();
    ASSERT_TRUE(window->IsOpen());
    EXPECT_EQ(window->title->text, "Second");
    EXPECT_EQ(window->confirmLabel->text, "OK");
    EXPECT_FALSE(window->cancelButton->GetObject().IsActiveSelf()) << "no cancel text, no cancel button";
    window->confirmButton->Click();
    EXPECT_EQ(ran, std::vector<std::string>{"confirm 2"});
    EXPECT_FALSE(window->IsOpen());
}

TEST(GeneralPanelInfo, FillsTheWidgetsItHasAndRunsOnlyBoundButtons) {
    GameFixture game;
    App& app = game.GetApp();
    Object* root = app.CreateObject("info");
    Object* panel = app.CreateObject("panel", root);
    // The panel starts hidden, so finding it active later proves that InitPanel opened it.
    panel->SetActive(false);
    auto* info = root->Add<GeneralPanelInfo>();
    info->panel = Ref<Object>(panel);
    info->icon = Ref<UiImage>(app.CreateObject("icon", panel)->Add<UiImage>());
    info->nameItem = Ref<UiText>(app.CreateObject("name", panel)->Add<UiText>());
    info->des = Ref<UiText>(app.CreateObject("des", panel)->Add<UiText>());
    info->InitPanel("icon_gem", "Gem", "Shiny", "Lv 2");
    EXPECT_TRUE(panel->IsActive());
    EXPECT_EQ(info->icon->image, "icon_gem");
    EXPECT_EQ(info->nameItem->text, "Gem");
    EXPECT_EQ(info->des->text, "Shiny");
    int used = 0;
    info->SetButton("useButton", [&] { used++; });
    // No action is bound under this name, so the click must pass without effect. The count of 1
    // comes from the bound button alone.
    info->OnButtonClick("sellButton");
    info->OnButtonClick("useButton");
    EXPECT_EQ(used, 1);
}

}  // namespace
}  // namespace md
