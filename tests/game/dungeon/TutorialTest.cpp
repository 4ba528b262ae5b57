// The tutorial as a new player meets it: offered on the title screen before the first run,
// played through with keys (walk, dash, strike, fight, open the chest, take the loot, open the
// bag), left through its portal to the hub with the tutorial marked passed; and its portal,
// which leads to the hub whatever its own click did.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/ui/Button.h"
#include "game/combat/attack/PlayerAttack.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/dungeon/rooms/MapBuilder.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/DungeonSeams.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/dungeon/tutorial/PlatManagerTutorial.h"
#include "game/dungeon/tutorial/PortalTutorial.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/store/PlayerData.h"
#include "game/items/bag/MyBag.h"
#include "game/items/chests/Chest.h"
#include "game/items/ui/BagScreen.h"
#include "game/items/world/ItemMono.h"
#include "game/screens/panels/SetDifficultPanel.h"
#include "game/screens/title/MenuStartScreen.h"
#include "support/GameFixture.h"

namespace md {
namespace {

/// A player at the keyboard: taps what the screen shows, walks with W A S D and presses keys.
struct Player {
    Player() : game(GameOptions().WithScene("StartScreen")), errorsAtStart(Log::ErrorCount()) {}
    ~Player() { EXPECT_EQ(Log::ErrorCount(), errorsAtStart) << "errors were logged"; }

    /// Taps the shown element of that name; false when none is shown.
    bool Tap(std::string_view name) {
        Object* object = game.FindByName(name);
        if (!object || !object->IsActive()) return false;
        game.Tap(*object);
        return true;
    }
    void Press(Key key) {
        game.Platform().PressKey(key);
        game.Frames(2);
        game.Platform().ReleaseKey(key);
        game.Frame();
    }
    bool ReachScene(const std::string& name) {
        for (int second = 0; second < 30 && game.GetApp().SceneName() != name; second++) game.Run(1s);
        game.Run(1s);
        return game.GetApp().SceneName() == name;
    }
    ControllPlayer& Hero() { return *ControllPlayer::s(); }
    glm::vec2 At() { return Hero().GetObject().Position(); }

    /// Holds the keys that lead towards a point, a frame at a time, until `done` or a time-out.
    bool WalkUntil(const std::function<glm::vec2()>& target, const std::function<bool()>& done,
                   std::chrono::duration<double> limit = 20s) {
        std::vector<Key> held;
        bool reached = false;
        for (int frame = 0; frame < static_cast<int>(limit.count() * 60); frame++) {
            if (ControllPlayer::s() && done()) {
                reached = true;
                break;
            }
            std::vector<Key> wanted;
            if (ControllPlayer::s()) {
                glm::vec2 to = target() - At();
                if (to.x > 0.02f) wanted.push_back(Key::D);
                if (to.x < -0.02f) wanted.push_back(Key::A);
                if (to.y > 0.02f) wanted.push_back(Key::W);
                if (to.y < -0.02f) wanted.push_back(Key::S);
            }
            for (Key key : held)
                if (std::find(wanted.begin(), wanted.end(), key) == wanted.end()) game.Platform().ReleaseKey(key);
            for (Key key : wanted)
                if (std::find(held.begin(), held.end(), key) == held.end()) game.Platform().PressKey(key);
            held = wanted;
            game.Frame();
        }
        for (Key key : held) game.Platform().ReleaseKey(key);
        game.Frame();
        return reached;
    }
    bool WalkTo(glm::vec2 point, float near = 0.05f) {
        return WalkUntil([point] { return point; }, [&] { return glm::distance(At(), point) < near; });
    }
    /// Walks up to a thing until the pick-up button shows for it, as a player waits to see it.
    bool WalkUpTo(Object& thing) {
        Ref<Object> held(&thing);
        return WalkUntil([held] { return held ? held->Position() : glm::vec2(0, 0); },
                         [&] { return held && PickUpShown() && glm::distance(At(), held->Position()) < 0.16f; });
    }
    bool PickUpShown() {
        Object* button = game.FindByName("pickUp");
        return button && button->IsActive();
    }

    /// The guide shown now, by name; empty when none is.
    std::string Guide() {
        Tutorial* tutorial = Tutorial::s();
        if (!tutorial) return "";
        for (const Ref<Object>& guide : tutorial->guide)
            if (guide && guide->IsActiveSelf()) return std::string(guide->Name());
        return "";
    }
    bool WaitForGuide(const std::string& name, std::chrono::duration<double> limit = 5s) {
        for (int frame = 0; frame < static_cast<int>(limit.count() * 60) && Guide() != name; frame++) game.Frame();
        return Guide() == name;
    }
    PlatfomBlueprint* Room(const std::string& kind) {
        for (const auto& room : MapBuilder::s()->allPlats)
            if (room->tagNode == kind) return room.Get();
        return nullptr;
    }
    bool InRoom(const std::string& kind) {
        PlatfomBlueprint* room = Room(kind);
        return room && room->GetObject().IsActive();
    }

    GameFixture game;
    int errorsAtStart;
};

TEST(Tutorial, ANewPlayerLearnsTheControlsAndReachesTheHubWithTheTutorialPassed) {
    Player player;
    player.game.Frames(3);
    ASSERT_TRUE(player.Tap("accept"));
    ASSERT_TRUE(player.Tap("newGame"));
    ASSERT_TRUE(player.game.FindByName("tutorial_offer")->IsActive()) << "a new player is offered the tutorial";
    ASSERT_TRUE(player.Tap("play"));
    ASSERT_TRUE(player.ReachScene("Tutorial"));
    ASSERT_TRUE(ControllPlayer::s());
    EXPECT_FALSE(PlayerInfo::exitSave()) << "the tutorial leaves no run to continue";
    EXPECT_EQ(PlayerInfo::s().Money(), 0);

    ASSERT_EQ(player.Guide(), "move");
    EXPECT_TRUE(DataManager::Load(Tutorial::key, false));
    glm::vec2 start = player.At();
    ASSERT_TRUE(player.WalkTo(start + glm::vec2(0.5f, 0)));
    ASSERT_TRUE(player.WaitForGuide("dash"));
    player.Press(Key::F);
    ASSERT_TRUE(player.WaitForGuide("attack"));
    player.Press(Key::Space);
    ASSERT_TRUE(player.WaitForGuide("door"));

    // Up through the start room's open door; the fight shuts the doors behind.
    PlatfomBlueprint* startRoom = player.Room("Start");
    glm::vec2 door = startRoom->doorways[0]->Position();
    ASSERT_TRUE(player.WalkUntil([door] { return door + glm::vec2(0, 0.3f); }, [&] { return player.InRoom("Fight"); }));
    Dung* fight = player.Room("Fight")->GetObject().Get<Dung>();
    glm::vec2 middle = fight->GetObject().Position();
    ASSERT_TRUE(player.WalkUntil([middle] { return middle; }, [&] { return fight->entered; }));
    ASSERT_TRUE(player.WaitForGuide("fight"));

    // The monsters come to the hero; it strikes until the room is clear.
    player.game.Platform().PressKey(Key::Space);
    for (int second = 0; second < 90 && !fight->lvFinish; second++) player.game.Run(1s);
    player.game.Platform().ReleaseKey(Key::Space);
    ASSERT_TRUE(fight->lvFinish) << "the fight room was cleared";
    ASSERT_TRUE(player.WaitForGuide("chest"));

    // The chest dropped where the last monster fell: open it, and take what it held.
    player.game.Run(1.2s);
    ChestTutorial* chest = player.game.Find<ChestTutorial>();
    ASSERT_TRUE(chest);
    Ref<ChestTutorial> held(chest);
    ASSERT_TRUE(player.WalkUpTo(chest->GetObject()));
    player.Press(Key::E);
    ASSERT_TRUE(!held || held->broke) << "E beside the chest opens it";
    ASSERT_TRUE(player.WaitForGuide("loot"));
    int stones = PlayerInfo::s().UpdateRock();
    player.game.Run(1.5s);  // the loot scatters
    std::vector<ItemMono*> potions;
    for (ItemMono* loot : player.game.FindAll<ItemMono>())
        if (loot->item && loot->item->id == ChestTutorial::Material) potions.push_back(loot);
    ASSERT_EQ(potions.size(), 2u) << "the chest held two potions";
    Ref<ItemMono> potion(potions.front());
    ASSERT_TRUE(player.WalkUpTo(potion->GetObject()));
    player.Press(Key::E);
    player.game.Run(1.5s);
    EXPECT_TRUE(MyBag::GetItem(ChestTutorial::Material)) << "E on the potion puts it in the bag";
    EXPECT_EQ(PlayerInfo::s().UpdateRock(), stones + 2) << "the two stones flew to the hero";
    ASSERT_TRUE(player.WaitForGuide("bag"));
    player.Press(Key::Tab);
    EXPECT_TRUE(BagScreen::s()->isOn);
    ASSERT_TRUE(player.WaitForGuide("portal"));
    player.Press(Key::Tab);
    EXPECT_FALSE(BagScreen::s()->isOn);

    // Up into the exit room and through its portal.
    glm::vec2 upper = player.Room("Fight")->doorways[0]->Position();
    ASSERT_TRUE(player.WalkUntil([upper] { return upper + glm::vec2(0, 0.3f); }, [&] { return player.InRoom("End"); }));
    Portal* portal = player.game.Find<PortalTutorial>();
    ASSERT_TRUE(portal);
    ASSERT_TRUE(player.WalkUpTo(portal->GetObject()));
    player.Press(Key::E);
    ASSERT_TRUE(player.ReachScene("Prison"));
    EXPECT_TRUE(PlayerData::s().passTutorial);
    PlayerAttack* attack = ControllPlayer::s()->playerAttack();
    EXPECT_TRUE(attack && attack->weaponInUse()) << "the hub's fresh bag put a weapon in the hero's hand";
    EXPECT_FALSE(MenuStartScreen::OfferTutorial()) << "the next new game goes straight to the hub";

    // Back in the tutorial, as the console or a second start might bring a player: no guide.
    player.game.GetApp().LoadScene("Tutorial");
    player.game.Run(2s);
    EXPECT_EQ(player.Guide(), "");
}

TEST(Tutorial, AHeroBroughtLowThereIsHealedInFull) {
    GameFixture game(GameOptions().WithScene("Tutorial"));
    game.Run(1s);
    ASSERT_TRUE(ControllPlayer::s());
    PlayerInfo::s().Heath(PlayerInfo::MaxHeath() * 0.5f);
    game.Frame();
    EXPECT_FLOAT_EQ(PlayerInfo::s().Heath(), PlayerInfo::MaxHeath() * 0.5f);
    PlayerInfo::s().Heath(PlayerInfo::MaxHeath() * 0.2f);
    game.Frame();
    EXPECT_FLOAT_EQ(PlayerInfo::s().Heath(), PlayerInfo::MaxHeath());
}

TEST(Tutorial, APlayerWhoSkipsItGoesToTheHubAndIsOfferedItAgainNextTime) {
    Player player;
    player.game.Frames(3);
    ASSERT_TRUE(player.Tap("accept"));
    ASSERT_TRUE(player.Tap("newGame"));
    ASSERT_TRUE(player.Tap("skip"));
    ASSERT_TRUE(player.ReachScene("Prison"));
    EXPECT_TRUE(MenuStartScreen::OfferTutorial()) << "skipping is not playing it";
}

TEST(Tutorial, ItsPortalLeadsToTheHubAndMarksItPassedEvenWhenItsOwnClickIsRefused) {
    GameFixture game;
    std::vector<std::string> scenes;
    *DungeonSeams::loadThroughLoading = [&](const std::string& name) { scenes.push_back(name); };
    *DungeonSeams::loadScene = [&](const std::string& name) { scenes.push_back(name); };
    auto* portal = game.Spawn("portal_tutorial")->Get<PortalTutorial>();
    ASSERT_TRUE(portal);

    portal->Click();  // not yet usable: the portal's own click does nothing
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back(), "Prison");
    EXPECT_TRUE(PlayerData::s().passTutorial);

    PlayerData::s().passTutorial = false;
    portal->InPortal = true;
    portal->Click();
    portal->Click();  // within the click gap: refused by the portal itself
    EXPECT_EQ(scenes.back(), "Prison");
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "Dung1"), 1) << "the level changed once";
    EXPECT_TRUE(PlayerData::s().passTutorial);
    PlayerData::Load();
    EXPECT_TRUE(PlayerData::s().passTutorial) << "and saved";
}

}  // namespace
}  // namespace md
