// Pictures of the hub and its character window at the three window sizes.
#include <gtest/gtest.h>

#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/dungeon/hub/HubPeople.h"
#include "game/dungeon/hub/PlayerEnterPrison.h"
#include "game/dungeon/run/DungeonSeams.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/store/DataManager.h"
#include "game/screens/LookSupport.h"
#include "game/screens/character/Win1.h"
#include "game/screens/character/Win3.h"
#include "support/GameFixture.h"

namespace md {
namespace {

// Each size gets a game of its own, so the character, page and effects chosen for one set of
// pictures do not carry over into the next.
TEST(HubLook, TheYardAndTheCharacterWindow) {
    for (glm::ivec2 size : LookSizes) {
        GameFixture game(GameOptions().WithWindow(size));
        {
            // The UI system is fetched before the hub loads, within a scope that makes this game
            // the current one.
            App::Scope scope(game.GetApp());
            game.GetApp().Get<UiSystem>();
        }
        *DungeonSeams::loadThroughLoading = [](const std::string&) {};
        DataManager::Save(PlayerEnterPrison::enterCountKey, 5);
        // A fixed sum keeps the gem counter the same in every picture.
        PlayerInfo::Gem(620);
        game.GetApp().LoadScene("Prison");
        game.Run(2.5s);
        Look(game.GetApp(), "hub-character", size);
        Win1::s()->NextChar();
        game.Run(0.5s);
        Look(game.GetApp(), "hub-character-knight", size);
        // The effects page, with two effects worn together and a third on view.
        for (const char* name : {"Wave", "Fire2"}) DataManager::SetIsUse(Win3::FindEff(name)->BoughtKey(), true);
        UpdatePlayerPanel::s()->SetPage(1);
        game.Run(0.5s);
        Look(game.GetApp(), "hub-effects", size);
        // Goes back to the first page before closing, then waits 3 seconds so that the yard is
        // pictured without the window.
        UpdatePlayerPanel::s()->SetPage(0);
        UpdatePlayerPanel::s()->SetPanel(false);
        game.Run(3s);
        Look(game.GetApp(), "hub-yard", size);
        Object* chef = game.FindByName("trainer");
        // Puts the hero 0.13 units from the trainer, sqrt(0.12² + 0.05²), close enough for the
        // talk to be pictured.
        ControllPlayer::s()->GetObject().SetPosition(chef->Position() + glm::vec2{0.12f, -0.05f});
        game.Run(0.8s);
        Look(game.GetApp(), "hub-talk", size);
    }
}

TEST(HubLook, ACoopVisitOffersNoLobbyAndItsPingStandsClear) {
    GameFixture game(GameOptions().WithWindow({1280, 720}));
    *DungeonSeams::loadThroughLoading = [](const std::string&) {};
    DataManager::Save(PlayerEnterPrison::enterCountKey, 5);
    *GamePlay::isMultiplay = true;
    game.GetApp().LoadScene("Prison");
    game.Run(2.5s);
    // The window opens at a co-op entry too and would cover the HUD.
    UpdatePlayerPanel::s()->SetPanel(false);
    game.Run(1s);
    Object* lobby = game.FindByName("coop_open");
    ASSERT_TRUE(lobby);
    EXPECT_FALSE(lobby->Find("button")->IsActive()) << "a co-op visit has no lobby to open";
    Object* ping = game.FindByName("coop_hud")->Find("panel/ping");
    ASSERT_TRUE(ping && ping->IsActive());
    App::Scope scope(game.GetApp());
    // Lays the UI out once more so that the bounds read below belong to the current positions.
    game.GetApp().Get<UiSystem>().Layout();
    Rect pingBounds = ping->Get<UiRect>()->CanvasBounds();
    for (const char* corner : {"bag", "settings"}) {
        Rect other = game.FindByName("hud")->Find(corner)->Get<UiRect>()->CanvasBounds();
        // On each axis this is the smaller far edge less the larger near edge. Spans 0 to 10 and 8
        // to 20 give 2, an overlap; 0 to 10 and 12 to 20 give -2, a gap. The boxes meet only if
        // both axes are positive, and touching edges, which give 0, pass.
        glm::vec2 overlap = glm::min(pingBounds.max, other.max) - glm::max(pingBounds.min, other.min);
        EXPECT_FALSE(overlap.x > 0 && overlap.y > 0) << "the ping overlaps the " << corner << " button";
    }
    Look(game.GetApp(), "hub-coop", {1280, 720});
}

}  // namespace
}  // namespace md
