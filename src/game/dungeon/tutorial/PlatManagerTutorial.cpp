#include "game/dungeon/tutorial/PlatManagerTutorial.h"

#include "base/Log.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/dungeon/layout/MapBluePrint.h"
#include "game/dungeon/layout/MapRecord.h"
#include "game/dungeon/rooms/MapBuilder.h"
#include "game/dungeon/run/LevelRooms.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/items/bag/MyBag.h"
#include "game/items/potions/Potions.h"

namespace md {

void PlatManagerTutorial::Describe(Type<PlatManagerTutorial>& type) {
    type.Extends<PlatManager>()
        .Field("tutorialChest", &PlatManagerTutorial::tutorialChest)
        .Field("layout", &PlatManagerTutorial::layout);
}
MD_COMPONENT(PlatManagerTutorial);

void PlatManagerTutorial::KeepRun() {
    // The hero starts as on the first level of a run: full bars, no coins, the starting bag. A
    // level of 1 also keeps the portal's last-level bookkeeping out of the tutorial.
    PlayerInfo::NewPlayerInFo();
    SetLevel(1);
    Start(ReadyHero());
}

Routine PlatManagerTutorial::ReadyHero() {
    co_await Until([] { return MyBag::s() != nullptr; });
    MyBag::s()->SetDefaultItem();
    MyBag::s()->RefeshPlayerItemSkill();
    co_await Until([] { return ControllPlayer::s() != nullptr; });
    PlayerInfo::s().UpdateAllStat();
}

void PlatManagerTutorial::OnFrame() {
    ControllPlayer* hero = ControllPlayer::s();
    PlayerInfo& run = PlayerInfo::s();
    if (!hero || !hero->isStillAlive() || run.Heath() >= MercyShare * PlayerInfo::MaxHeath()) return;
    run.HealFull();
    glm::vec2 at = hero->GetObject().Position();
    PotionEffAction::HealEff(at.x, at.y);
}

void PlatManagerTutorial::BuildLevel() {
    if (SoundManager* sound = SoundManager::s()) sound->PlaySoundRandBackground();
    MapBuilder* builder = mapBuilder.Get();
    if (!builder) {
        Log::Error("cant set map data to map builder");
        return;
    }
    std::string error;
    auto rooms = MapRecord::Decode(layout, &error);
    if (!rooms) {
        Log::Error("the tutorial's layout: {}", error);
        return;
    }
    // Built as a layout received from the master is: the rooms of these nodes, no generation.
    MapBluePrint::StartGenerate(*rooms);
    MapGenerate::Platform& theme = CurrPlat();
    builder->theme = theme.NameMap;
    builder->mapData = theme;
    builder->BuildAll();
    LevelRooms::Arm(*builder);
    MapBluePrint::mapMultiplayGenerated = false;
}

}  // namespace md
