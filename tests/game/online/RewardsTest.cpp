// Rewards outside a run: the seven-day login ladder, in-game mails and the currency exchange.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/combat/run/Characters.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/online/backend/BackendManager.h"
#include "game/online/mail/DailyRewardPanel.h"
#include "game/online/mail/EmailPanel.h"
#include "game/online/shop/GemExchange.h"
#include "support/GameFixture.h"

namespace md {
namespace {

using namespace std::chrono;

/// A login panel with its button and a ladder of seven days, and a server time to move.
struct Ladder {
    GameFixture game;
    DailyRewardPanel* daily = nullptr;
    Ladder() {
        // Needed before the static server time on the next line is set, as it belongs to the
        // current app.
        App::Scope scope(game.GetApp());
        *BackendManager::timeServer = sys_days(2024y / March / 5) + 7h;
        Object* root = game.GetApp().CreateObject("daily");
        Object* button = game.GetApp().CreateObject("button", root);
        Object* panel = game.GetApp().CreateObject("panel", root);
        daily = root->Add<DailyRewardPanel>();
        daily->button = Ref<Object>(button);
        daily->panel = Ref<Object>(panel);
        for (int day = 0; day < DailyRewardPanel::Days; day++)
            daily->canvasGroups.emplace_back(game.GetApp().CreateObject("day", panel)->Add<CanvasGroup>());
        // Comes last, because whether the button shows depends on the server time and the
        // references set above.
        daily->TrySetButtonOn();
    }
    // Moves server time alone, without running a frame, then has the button decide again.
    void Later(hours by) {
        *BackendManager::timeServer += by;
        daily->TrySetButtonOn();
    }
    int Highlighted() {
        // Finds the first day at full opacity, so it relies on the panel dimming the others; -1
        // means that no day is highlighted.
        for (size_t i = 0; i < daily->canvasGroups.size(); i++)
            if (daily->canvasGroups[i]->alpha == 1) return static_cast<int>(i);
        return -1;
    }
};

// Follows the ladder from 5 March 07:00 to its end. The wait is counted in elapsed hours, not by
// calendar date: after 23 hours it is already 6 March 06:00 and nothing is paid, while one hour
// more makes the next reward due.
TEST(DailyReward, OneRewardADayOfServerTimeAndADoublePressPaysOnce) {
    Ladder ladder;
    App::Scope scope(ladder.game.GetApp());
    DailyRewardPanel& daily = *ladder.daily;
    ASSERT_TRUE(daily.button->IsActiveSelf()) << "never collected: the button shows";
    daily.SetPanel(true);
    EXPECT_EQ(ladder.Highlighted(), 0);
    daily.Collect();
    daily.Collect();  // the second press of a double tap
    EXPECT_EQ(SaveData::gem(), 200);
    // The combo counts rewards taken and is also the index of the next day to highlight: 0 before
    // the first, 1 after it.
    EXPECT_EQ(DailyRewardPanel::colectCombo(), 1);
    EXPECT_FALSE(daily.button->IsActiveSelf());
    EXPECT_FALSE(daily.panel->IsActiveSelf());
    EXPECT_EQ(ladder.game.Platform().Device().Calls().empty(), false) << "a notice for tomorrow";

    ladder.Later(23h);
    EXPECT_FALSE(daily.button->IsActiveSelf());
    daily.Collect();
    EXPECT_EQ(DailyRewardPanel::colectCombo(), 1) << "not a day yet";
    ladder.Later(1h);
    EXPECT_TRUE(daily.button->IsActiveSelf());
    daily.SetPanel(true);
    EXPECT_EQ(ladder.Highlighted(), 1);
    for (int day = 2; day <= 7; day++) {
        daily.Collect();
        // 25 hours keeps each pass clear of the one-day limit. It also runs after the seventh
        // reward, so the button checked below is hidden because the ladder is finished, not
        // because a wait is running.
        ladder.Later(25h);
    }
    const auto& players = Characters::players();
    // Day one paid 200, so the six later days add 2000 between them, besides the 10 ethernal, a
    // character and a skill.
    EXPECT_EQ(SaveData::gem(), 2200);
    EXPECT_EQ(SaveData::ethernal(), 10);
    EXPECT_TRUE(players[1].isBought());
    EXPECT_TRUE(players[0].GetBoughSkill(1));
    EXPECT_EQ(DailyRewardPanel::colectCombo(), 7);
    EXPECT_FALSE(daily.button->IsActiveSelf()) << "after the seventh, never again";
    daily.Init();
    // The combo of 7 is past the last index, 6, so no day is lit.
    EXPECT_EQ(ladder.Highlighted(), -1);
}

TEST(DailyReward, WithoutAServerTimeTheButtonStaysHidden) {
    GameFixture game;
    App::Scope scope(game.GetApp());
    // With no server time set, collecting is refused, even for a player who has never collected.
    EXPECT_FALSE(DailyRewardPanel::CanCollect());
}

TEST(Mail, AMailPaysItsRewardsOnceAndIsMarkedRead) {
    GameFixture game;
    App::Scope scope(game.GetApp());
    Object* root = game.GetApp().CreateObject("mail");
    auto* panel = root->Add<EmailSys::EmailPanel>();
    // Only the collect button is wired; the panel's other references stay unset, and the calls
    // below have to work without them.
    panel->collectButton = Ref<Object>(game.GetApp().CreateObject("collect", root));
    auto mail = std::make_shared<EmailSys::EmailGame>(
        EmailSys::EmailGame{"mail.welcome", "Welcome", "A gift", true, {{800, 50}, {801, 2}}});
    // The list and SetMail share one mail object, so what Collect changes is seen when the mail is
    // opened again.
    EmailSys::EmailPanel::emailGames->push_back(mail);
    panel->SetPanel(true);
    panel->SetMail(mail);
    EXPECT_TRUE(panel->collectButton->IsActiveSelf());
    panel->Collect();
    panel->Collect();
    // The second Collect adds nothing: one payment of 50 and 2 is the whole balance.
    EXPECT_EQ(SaveData::gem(), 50);
    EXPECT_EQ(SaveData::ethernal(), 2);
    panel->SetMail(mail);
    EXPECT_FALSE(panel->collectButton->IsActiveSelf()) << "collected: no button when reopened";
}

// Tier 0 trades 5 ethernal for 100 gems and tier 1 trades 10 for 250. A purchase that the balance
// cannot cover changes neither currency.
TEST(GemExchange, EachTierTakesItsPriceOrNothing) {
    GameFixture game;
    App::Scope scope(game.GetApp());
    auto* exchange = game.GetApp().CreateObject("exchange")->Add<GemExchange>();
    SaveData::ethernal(5);
    exchange->PurchaseGem(0);
    EXPECT_EQ(SaveData::ethernal(), 0) << "a balance equal to the price goes to 0";
    EXPECT_EQ(SaveData::gem(), 100);
    SaveData::ethernal(19);
    // 19 is too little for tier 2, and no part of it is taken.
    exchange->PurchaseGem(2);
    EXPECT_EQ(SaveData::ethernal(), 19);
    EXPECT_EQ(SaveData::gem(), 100);
    SaveData::ethernal(20);
    exchange->PurchaseGem(1);
    // Two purchases use up exactly 20, taking the gems from 100 to 600.
    exchange->PurchaseGem(1);
    EXPECT_EQ(SaveData::ethernal(), 0);
    EXPECT_EQ(SaveData::gem(), 600);
    // The ad pays 70 gems and needs no ethernal, as the balance is 0 here.
    exchange->OnAdComplete();
    EXPECT_EQ(SaveData::gem(), 670);
}

}  // namespace
}  // namespace md

namespace md {
namespace {

void Picture(GameFixture& game, const char* name) {
    App::Scope scope(game.GetApp());
    // Draws even when no picture is asked for, so a plain run still renders each screen. The game
    // must have been made with a window.
    game.GetApp().Draw();
    if (const char* shots = std::getenv("MORROWDEEP_TEST_SHOTS"))
        game.GetApp().Get<Renderer>().CaptureFrame().SavePng(std::filesystem::path(shots) / name);
}

// One balance runs through the three screens: day 3 pays 10 ethernal, tier 1 turns them into 250
// gems, and the mail adds 50 for the final 300. A changed reward or price in one step therefore
// shows up in the later ones.
TEST(RewardScreens, TheLadderTheExchangeAndTheMailOpenFromTheirTemplates) {
    GameFixture game{GameOptions().WithWindow()};
    {
        App::Scope scope(game.GetApp());
        game.GetApp().Get<UiSystem>();
        *BackendManager::timeServer = sys_days(2024y / March / 5) + 7h;
        // Two rewards count as taken but no time of collection is set, so the third is due at
        // once.
        DailyRewardPanel::colectCombo(2);
        auto mail = std::make_shared<EmailSys::EmailGame>(EmailSys::EmailGame{
            "mail.welcome", "Welcome back", "A small gift for the road.", true, {{800, 50}, {801, 2}}});
        EmailSys::EmailPanel::emailGames->push_back(mail);
    }
    game.Spawn("core_data");
    auto* daily = game.Spawn("daily_reward")->Get<DailyRewardPanel>();
    game.Frames(2);
    App::Scope scope(game.GetApp());
    EXPECT_TRUE(daily->button->IsActiveSelf());
    daily->SetPanel(true);
    game.Frames(2);
    Picture(game, "daily_reward.png");
    daily->Collect();
    EXPECT_EQ(SaveData::ethernal(), 10) << "day 3 of the ladder";
    // Removed so that the next picture shows the exchange alone.
    game.GetApp().Destroy(&daily->GetObject());

    auto* exchange = game.Spawn("gem_exchange")->Get<GemExchange>();
    exchange->SetPanel(true);
    game.Frames(2);
    Picture(game, "gem_exchange.png");
    exchange->PurchaseGem(1);
    EXPECT_EQ(SaveData::ethernal(), 0);
    game.GetApp().Destroy(&exchange->GetObject());

    auto* mails = game.Spawn("mail_panel")->Get<EmailSys::EmailPanel>();
    mails->SetPanel(true);
    game.Frames(1);
    Object* row = nullptr;
    // Inactive children are passed over; the one mail listed gives the row wanted.
    for (Object* child : mails->sideBarPoint->Children())
        if (child->IsActiveSelf()) row = child;
    ASSERT_NE(row, nullptr);
    // Touching the row selects its mail, which hides the unread dot and gives Collect below
    // something to pay.
    row->Get<EmailSys::HeadMailbar>()->Touch();
    game.Frames(2);
    Picture(game, "mail_panel.png");
    EXPECT_FALSE(row->Get<EmailSys::HeadMailbar>()->readDot->IsActiveSelf());
    mails->Collect();
    EXPECT_EQ(SaveData::gem(), 300);
}

// An empty mailbox says so, and the line goes once a mail is listed.
TEST(RewardScreens, AnEmptyMailboxSaysSo) {
    GameFixture game;
    auto* mails = game.Spawn("mail_panel")->Get<EmailSys::EmailPanel>();
    App::Scope scope(game.GetApp());
    mails->SetPanel(true);
    game.Frames(2);
    Object* line = mails->GetObject().Find("panel/frame/emptyNote/line");
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->IsActive());
    EXPECT_EQ(line->Get<UiText>()->text, CorvixLocal::GetStringData("Online", "noMail"));
    // The comparison above would also hold if both texts were empty, so the line must be shown to
    // have words.
    EXPECT_FALSE(line->Get<UiText>()->text.empty());
    EmailSys::EmailPanel::emailGames->push_back(
        std::make_shared<EmailSys::EmailGame>(EmailSys::EmailGame{"mail.hello", "Hello", "A line.", true, {}}));
    // The panel is already open; calling this again makes it list the mail just added. That mail
    // has no rewards and still counts.
    mails->SetPanel(true);
    game.Frames(2);
    EXPECT_FALSE(line->IsActive());
}

}  // namespace
}  // namespace md
