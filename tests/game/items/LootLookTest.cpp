// Pictures of the loot panels at the three window sizes, on a phone so that the ad pedestal
// offers its ad: the item under the player with its scroll, the bag's detail panel with its
// merge book, and a skill book of the character window.
#include <gtest/gtest.h>

#include <fstream>

#include "game/combat/player/ControllPlayer.h"
#include "game/dungeon/hub/PlayerEnterPrison.h"
#include "game/dungeon/run/DungeonSeams.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/bag/MyBag.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/items/recipes/BookDetailUI.h"
#include "game/items/ui/BagScreen.h"
#include "game/items/ui/DetailUI.h"
#include "game/screens/LookSupport.h"
#include "game/screens/character/Win1.h"
#include "support/GameFixture.h"

namespace md {
namespace {

TEST(LootLook, TheItemUnderThePlayerTheDetailPanelAndASkillBook) {
    for (glm::ivec2 size : LookSizes) {
        GameFixture game(GameOptions().WithWindow(size));
        std::ofstream(game.DataFolder() / "settings.yaml") << "platform: android\n";
        game.Restart();
        {
            App::Scope scope(game.GetApp());
            game.GetApp().Get<UiSystem>();
        }
        *DungeonSeams::loadThroughLoading = [](const std::string&) {};
        DataManager::Save(PlayerEnterPrison::enterCountKey, 5);
        game.GetApp().LoadScene("Prison");
        game.Run(2.5s);
        UpdatePlayerPanel::s()->SetPanel(false);
        game.Run(1s);

        glm::vec2 at = ControllPlayer::s()->thisPos() + glm::vec2(0.3f, 0);
        ItemManager::SpawnNewItem(at, 141);
        game.Frames(3);
        ControllPlayer::s()->GetObject().SetPosition(at);
        game.Run(0.3s);
        Look(game.GetApp(), "loot-item-under-player", size);

        BagScreen::s()->SetActiveBag(true);
        game.Frame();
        DetailUI::s()->Setpanel(true);
        DetailUI::s()->InitializeUI(MyBag::Items().front());
        game.Run(0.5s);
        Look(game.GetApp(), "loot-bag-detail", size);
        BagScreen::s()->ExitButtonClick();
        game.Run(1s);

        UpdatePlayerPanel::s()->SetPanel(true);
        game.Run(0.5s);
        Win1::s()->BookButton(1);
        BookDetailUI::s()->ShowDetailSkill(0);
        game.Run(0.3s);
        Look(game.GetApp(), "loot-skill-book", size);
    }
}

}  // namespace
}  // namespace md
