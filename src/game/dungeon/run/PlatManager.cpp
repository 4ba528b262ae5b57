/*
 * Runs one dungeon level from scene start to departure. Create installs the hooks other systems
 * call and restores a saved run when asked; LevelStart then builds the level, plays the arrival
 * effect and places the players. Leaving goes through ChangeNewDung, which raises the stored level
 * and loads the scene again, so whatever must outlive a level sits in the save store or in the
 * static AppLocal values. The theme for the current level and difficulty supplies the rooms,
 * bosses and wave recipes.
 */
#include "game/dungeon/run/PlatManager.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/App.h"
#include "engine/time/Tween.h"
#include "game/combat/controls/CameraFollowPlayer.h"
#include "game/combat/controls/ControllUiPanel.h"
#include "game/combat/perks/LevelBuffPanel.h"
#include "game/combat/perks/SkillSystem.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSystem.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/combat/run/PlayerStatistics.h"
#include "game/dungeon/layout/MapBluePrint.h"
#include "game/dungeon/minimap/MiniMap.h"
#include "game/dungeon/monsters/MonsterSystem.h"
#include "game/dungeon/rooms/MapBuilder.h"
#include "game/dungeon/rooms/RoomAssembly.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/DungeonSeams.h"
#include "game/dungeon/run/LevelRooms.h"
#include "game/dungeon/run/Portal.h"
#include "game/dungeon/run/RoomFloor.h"
#include "game/dungeon/run/RunLinks.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/core/Process.h"
#include "game/foundation/core/SceneIndex.h"
#include "game/foundation/startup/AssetLoader.h"
#include "game/items/model/ItemSeams.h"
#include "game/online/screens/LeaderboardManager.h"

namespace md {

// The method exposed as "ChangeNewDung" is EnterNextLevel, which goes through Portal::Enter and so
// also gives the last level's credit and runs the curse check. The static ChangeNewDung alone does
// neither.
void PlatManager::Describe(Type<PlatManager>& type) {
    type.Field("mapBuilder", &PlatManager::mapBuilder)
        .Field("Portal", &PlatManager::Portal)
        .Field("numberOfHardRoom", &PlatManager::numberOfHardRoom)
        .Field("generateOnStart", &PlatManager::generateOnStart)
        .Field("mapData", &PlatManager::mapData)
        .Method("ChangeNewDung", &PlatManager::EnterNextLevel);
}
MD_COMPONENT(PlatManager);

// These strings are lookup keys as well as labels: RecipeTag and BossesOf use them to find entries
// in the theme, so their spelling has to match the theme data. A value out of range reads as
// "Normal".
const char* PlatManager::ModeName(HardMode mode) {
    static constexpr const char* names[] = {"Easy", "Normal", "Hard", "Extream", "Master"};
    int index = static_cast<int>(mode);
    return index >= 0 && index < 5 ? names[index] : "Normal";
}

// Level() reads the store, while ControllPlayer::level and the HUD hold what they were last given,
// so a level change has to come through here to keep the three in step.
void PlatManager::SetLevel(int value) {
    DataManager::Save("platmanager.level", value);
    ControllPlayer::level = value;
    DungeonSeams::roomNumberShown->Emit(value);
}

PlatManager::HardMode PlatManager::mode() {
    // Every player of a co-op room fights the room's difficulty, whatever each one last chose.
    if (*GamePlay::isMultiplay && *DungeonSeams::roomHardMode)
        if (int room = (*DungeonSeams::roomHardMode)(); room >= 0 && room <= 4) return static_cast<HardMode>(room);
    // A stored value outside 0 to 4 counts as Normal, so callers get a valid mode.
    int saved = DataManager::Load("HardMode", 1);
    return saved >= 0 && saved <= 4 ? static_cast<HardMode>(saved) : HardMode::Normal;
}

int PlatManager::GenerateMapId() { return GenerateMapId(Level(), mode()); }

// Returns an index into mapData. Only Hard selects the alternative themes, and only up to level 8:
// level 6 gives 4 on Hard and 1 on any other mode, while levels 9 to 12 give 2 for every mode.
int PlatManager::GenerateMapId(int level, HardMode mode) {
    bool hard = mode == HardMode::Hard;
    if (level <= 4) return hard ? 3 : 0;
    if (level <= 8) return hard ? 4 : 1;
    if (level <= 12) return 2;
    return 0;
}

// Falls back in two stages: without a loading screen hook it calls LoadScene, which uses its own
// hook or else the App directly.
void PlatManager::LoadThroughLoading(const std::string& scene) {
    if (*DungeonSeams::loadThroughLoading)
        (*DungeonSeams::loadThroughLoading)(scene);
    else
        LoadScene(scene);
}

void PlatManager::LoadScene(const std::string& scene) {
    if (*DungeonSeams::loadScene)
        (*DungeonSeams::loadScene)(scene);
    else
        App::Current().LoadScene(scene);
}

void PlatManager::ChangeNewDung() {
    // The flag blocks a second departure while the scene is still changing, which would otherwise
    // raise the level twice. Create clears it when the next level starts.
    if (*leavingLevel) return;
    *leavingLevel = true;
    // Cleared on leaving rather than on arrival, so reports that come in while this client loads
    // count for the next level.
    ResetPlayerNameReady();
    SetLevel(Level() + 1);
    // Leaving level 12 stores 13, which exceeds LastLevel and leads to the game-over scene instead
    // of another dungeon.
    if (Level() > LastLevel) {
        LoadScene(std::string(SceneName(sceneIndex::GameOver)));
        return;
    }
    App::Current().Start(PlayerSystem::TpAllPlayerToStartPoint({0, 0}, 0.1f));
    LoadThroughLoading(std::string(SceneName(sceneIndex::Dung1)));
}

int PlatManager::playerReady() { return static_cast<int>(playerReadyNames->size()); }

std::vector<std::string> PlatManager::listPlayerNMotReady() {
    std::vector<std::string> waiting;
    if (*DungeonSeams::roomPlayerNames) waiting = (*DungeonSeams::roomPlayerNames)();
    // Each report removes one matching entry, so players who share a name need one report each: a
    // room of A, B, B with one report from B still waits for A and B. A report that matches nobody
    // is ignored.
    for (const std::string& ready : *playerReadyNames)
        if (auto found = std::find(waiting.begin(), waiting.end(), ready); found != waiting.end()) waiting.erase(found);
    return waiting;
}

void PlatManager::AddPlayerReady(const std::string& name) {
    playerReadyNames->push_back(name);
    std::vector<std::string> waiting = listPlayerNMotReady();
    // Nothing is emitted from here once the last player has reported.
    if (*GamePlay::isMultiplay && !waiting.empty()) DungeonSeams::waitPanelShown->Emit(true, waiting);
}

void PlatManager::ResetPlayerNameReady() { playerReadyNames->clear(); }

// The map never moves its entries, so a returned pointer stays valid as other themes are added. A
// failed read is not stored and is tried again on the next call.
MapGenerate::Platform* PlatManager::Theme(const std::string& name) {
    auto found = themes->find(name);
    if (found != themes->end()) return &found->second;
    auto read = MapGenerate::Platform::FromContent(name);
    if (!read) return nullptr;
    return &themes->emplace(name, std::move(*read)).first->second;
}

// An index beyond mapData falls back to the first theme. An empty mapData or an unreadable theme
// throws, so callers never get a null theme. The reference is to the shared cached record, and
// changes to its recipes persist.
MapGenerate::Platform& PlatManager::CurrPlat() const {
    int index = GenerateMapId();
    const std::string& name =
        index >= 0 && index < static_cast<int>(mapData.size()) ? mapData[static_cast<size_t>(index)] : mapData.at(0);
    MapGenerate::Platform* theme = Theme(name);
    if (!theme) throw std::runtime_error("no theme " + name);
    return *theme;
}

int PlatManager::MonsterNum() {
    const auto& theme = CurrPlat();
    return RandV2::EngineRange(theme.monsterNumMin, theme.MonsterNumMax);
}

int PlatManager::GetRandomWave() {
    const auto& theme = CurrPlat();
    return RandV2::EngineRange(theme.minWave, theme.maxWave);
}

// Joins the difficulty and the room kind into the recipe key, for example "Hard_1" for a hard room
// on Hard and "Normal_0" for an ordinary room on Normal.
std::string PlatManager::RecipeTag(bool isHardRoom) const {
    return std::string(ModeName(mode())) + (isHardRoom ? "_1" : "_0");
}

int PlatManager::getRandomMonster(bool isHardRoom) {
    WaveMonsterDesign* recipe = CurrPlat().Recipe(RecipeTag(isHardRoom));
    if (!recipe) {
        Log::Warn("no wave recipe {} in the theme {}", RecipeTag(isHardRoom), CurrPlat().NameMap);
        return -1;
    }
    return recipe->GetMonster();
}

// Redraws the same cached recipe that getRandomMonster takes units from, so both need the same
// isHardRoom value for the new wave to matter. A missing recipe is passed over silently here.
void PlatManager::ChangeWave(bool isHardRoom) {
    if (WaveMonsterDesign* recipe = CurrPlat().Recipe(RecipeTag(isHardRoom))) recipe->DesignNewWave();
}

void PlatManager::LvFinish() {
    if (!*GamePlay::isMultiplay) return;
    ControllPlayer* avatar = ControllPlayer::s();
    // Only a living avatar ends the call; a missing one is treated like a fallen one and goes on
    // to the revive hook.
    if (avatar && avatar->isStillAlive()) return;
    if (*DungeonSeams::revive) (*DungeonSeams::revive)(0.2f);
    if (CameraFollowPlayer* camera = CameraFollowPlayer::s()) camera->FollowMainPlayer();
}

Object* PlatManager::SpawnPortal(glm::vec2 pos) {
    if (!Portal) return nullptr;
    Object* portal = GetApp().Instantiate(*Portal.target, pos);
    glm::vec2 full = portal->Local().scale;
    // The portal starts at zero size and grows to its template's scale, so that scale has to be
    // read before this line.
    portal->SetLocalScale({0, 0});
    TweenSpec grow;
    grow.duration = 0.3f;
    grow.delay = 0.01f;
    grow.ease = Ease::OutQuad;
    // The tween holds a Ref rather than a raw pointer, so a portal destroyed while still growing
    // is skipped.
    Ref<Object> held(portal);
    grow.update = [held, full](float t) {
        if (Object* alive = held.Get()) alive->SetLocalScale(full * t);
    };
    GetApp().GetTweens().Start(portal, std::move(grow));
    return portal;
}

// Shows the arrival portal where the players are placed. It keeps full size for one second,
// shrinks over the next and is then destroyed; a quarter of the way through the shrink it stands
// at 75% of its scale.
void PlatManager::Loaded() {
    *arrivalPending = false;
    if (Portal) {
        Object* portal = GetApp().Instantiate(*Portal.target, GetObject().Position());
        *MyPortal = Ref<Object>(portal);
        glm::vec2 scale = portal->Local().scale;
        TweenSpec shrink;
        shrink.duration = 1;
        shrink.delay = 1;
        shrink.ease = Ease::Linear;
        Ref<Object> held(portal);
        shrink.update = [held, scale](float t) {
            if (Object* alive = held.Get()) alive->SetLocalScale(scale * (1 - t));
        };
        shrink.complete = [held] {
            if (Object* alive = held.Get()) App::Current().Destroy(alive);
        };
        GetApp().GetTweens().Start(portal, std::move(shrink));
    }
    if (MiniMap* minimap = MiniMap::s()) minimap->TurnPanel(true);
    DungeonSeams::moneyIconsRefreshed->Emit();
}

// Each hook reads the level, mode or room when it is called, not when it is installed, so the
// values stay current after a level change.
void PlatManager::InstallSeams() {
    RunLinks::Install();
    *GamePlay::dungeonLevel = [] { return Level(); };
    *GamePlay::dungeonMode = [] {
        // GamePlay's scale is capped at Extream here, so Master is reported as Extream.
        int value = std::min(static_cast<int>(mode()), static_cast<int>(GamePlay::Mode::Extream));
        return static_cast<GamePlay::Mode>(value);
    };
    *RunSeams::setDungeonLevel = [](int level) { SetLevel(level); };
    *PerkChoiceSeams::dungeonLevel = [] { return Level(); };
    // The leaderboard's start button goes down as the hub's gate does.
    *LeaderboardManager::startRun = [] { LoadThroughLoading(std::string(SceneName(sceneIndex::Dung1))); };
    *PerkChoiceSeams::avatarExists = [] { return ControllPlayer::s() != nullptr; };
    // The camera shows the room the player stands in, walls and all, and not the dark beyond.
    *CameraFollowPlayer::viewArea = []() -> std::optional<std::pair<glm::vec2, glm::vec2>> {
        MapBuilder* builder = MapBuilder::s();
        PlatfomBlueprint* room = builder ? builder->curPlatActive() : nullptr;
        Dung* fight = room ? room->GetObject().Get<Dung>() : nullptr;
        if (!fight) return std::nullopt;
        glm::vec2 topLeft = fight->TopLeft(), bottomRight = fight->BottomRight();
        glm::vec2 wall{RoomMap::Tile, RoomMap::Tile};
        // The corners are regrouped into lowest and highest, then pushed out by one tile. With a
        // tile of 1, a top left of (0, 10) and a bottom right of (20, 0) give (-1, -1) and (21,
        // 11).
        return std::pair{glm::vec2(topLeft.x, bottomRight.y) - wall, glm::vec2(bottomRight.x, topLeft.y) + wall};
    };
    *ItemSeams::floorNear = [](glm::vec2 point) {
        Dung* room = currentDung();
        PlatfomBlueprint* plat = room ? room->platfomBlueprint.Get() : nullptr;
        // Without a current room, or for a point outside it, the point comes back unchanged.
        if (!plat || !plat->templ || !room->CheckInside(point)) return point;
        glm::vec2 origin = room->GetObject().Position();
        // The room map works in coordinates local to the room, so the origin is taken off for the
        // search and added back to the result.
        return origin + RoomFloor::NearestPlace(plat->templ->map, point - origin);
    };
    *ItemSeams::insideRoom = [](glm::vec2 point) {
        Dung* room = currentDung();
        // With no current room, every point counts as inside.
        return !room || room->CheckInside(point);
    };
}

void PlatManager::OnCreate() { Create(); }

void PlatManager::Create() {
    // Installed before the save is loaded, so that restoring a run can already reach the dungeon
    // level through these hooks.
    InstallSeams();
    *leavingLevel = false;
    // A one-time request: it is cleared after use, since otherwise each level's scene load would
    // restore the save again.
    if (!*GamePlay::isMultiplay && *loadFromSave) {
        PlayerInfo::s().LoadFromSave(true);
        *loadFromSave = false;
    }
    *GameManager::curScence = sceneIndex::Dung1;
    PlayerStatistics& statistics = PlayerStatistics::s();
    // Create runs for every level, so the timed flag keeps the start time from being overwritten
    // at each one.
    if (!statistics.timed) {
        statistics.start = GetApp().GetPlatform().CalendarMillis();
        statistics.timed = true;
    }
    // Published after the restore above, so that the avatar and the HUD get the level the run
    // resumes at.
    ControllPlayer::level = Level();
    DungeonSeams::roomNumberShown->Emit(Level());
}

void PlatManager::OnFirstFrame() { Start(LevelStart()); }

void PlatManager::EnterNextLevel() { Portal::Enter(); }

void PlatManager::KeepRun() {
    PlayerInfo::s().Save(false);
    SkillSystem::s().Save();
}

void PlatManager::BuildLevel() {
    if (IsBossLevel(Level())) {
        BuildBossLevel();
        return;
    }
    BuildOrdinaryLevel();
    MapBluePrint::mapMultiplayGenerated = false;
}

void PlatManager::BuildBossLevel() {
    DungeonSeams::moneyPanelShown->Emit(false);
    MapGenerate::Platform& theme = CurrPlat();
    Dung* room = LevelRooms::BuildBossRoom(theme, GetObject());
    // A theme without a boss room ends the build here, before the boss and the music.
    if (!room) return;
    bossRoom = Ref<Dung>(room);
    *CurrentDung = Ref<Dung>(room);
    std::vector<int> bosses = theme.BossesOf(ModeName(mode()));
    // Without a boss for this mode the room still stands and the music still plays; only
    // SetUpBossRoom is skipped.
    if (bosses.empty()) {
        Log::Warn("the theme {} has no boss for {}", theme.NameMap, ModeName(mode()));
    } else {
        room->SetUpBossRoom(bosses[static_cast<size_t>(RandV2::EngineRange(0, static_cast<int>(bosses.size())))]);
    }
    if (SoundManager* sound = SoundManager::s()) sound->PlayBackground(BossMusic);
}

void PlatManager::BuildOrdinaryLevel() {
    // Comes before the generateOnStart check, so the level has music even when no rooms are
    // generated.
    if (SoundManager* sound = SoundManager::s()) sound->PlaySoundRandBackground();
    if (!generateOnStart) return;
    MapBuilder* builder = mapBuilder.Get();
    if (!builder) {
        Log::Error("cant set map data to map builder");
        return;
    }
    MapGenerate::Platform& theme = CurrPlat();
    // The room limit and the theme have to be in place before BuildAll, and arming has to follow
    // it because it walks the rooms the builder made.
    MapBluePrint::maxRoom = theme.mapNum();
    builder->theme = theme.NameMap;
    builder->mapData = theme;
    Log::Info("start generate map");
    builder->BuildAll();
    LevelRooms::Arm(*builder);
    Log::Info("map generated");
}

Routine PlatManager::LevelStart() {
    bool coop = *GamePlay::isMultiplay;
    if (coop) {
        // The ready reports of this level were counted from the moment the last one was left,
        // so that a faster player's report is not lost while this client still loads.
        std::vector<std::string> waiting = listPlayerNMotReady();
        if (!waiting.empty()) DungeonSeams::waitPanelShown->Emit(true, waiting);
    } else {
        // Saved before any room is built, so a continued run begins this level from its start.
        KeepRun();
    }
    DungeonSeams::moneyIconsRefreshed->Emit();
    Start(ControllPlayer::RefeshPet());
    if (ControllUiPanel* panel = ControllUiPanel::s()) panel->RefeshStackCooldownIcon();
    // A client that is not the master waits here for the map flag before building. Boss levels
    // skip the wait because their room comes from the theme, not from a generated layout.
    if (coop && !DungeonSeams::Master() && !IsBossLevel(Level()))
        co_await Until([] { return *MapBluePrint::mapMultiplayGenerated; });
    BuildLevel();
    // Only Portal::Enter sets the flag, so a level entered from the hub shows no arrival portal.
    if (*arrivalPending) Loaded();
    // Runs beside this routine: a single player is placed without waiting for it, while co-op
    // waits the same two seconds below before reporting ready.
    Delay(LoadedDelay, [this] {
        loaded = true;
        DungeonSeams::levelLoaded->Emit();
    });
    if (coop) {
        co_await Seconds(LoadedDelay);
        if (*DungeonSeams::cmdPlayerReadyDung) (*DungeonSeams::cmdPlayerReadyDung)();
    }
    // The boss room is built at this same position, so one call places the players on both kinds
    // of level.
    co_await PlayerSystem::TpAllPlayerToStartPoint(GetObject().Position(), 0.1f);
}

void PlatManager::OnPhysicsStep() {
    // The counter lets 61 steps pass, for values 0 to 60, and the check runs on the step after
    // them. This keeps the walk over all monsters off most physics steps.
    if (skip <= EscapeCheckSteps - 1) {
        skip++;
        return;
    }
    skip = 0;
    Dung* room = currentDung();
    if (!room) return;
    // Dead references and inactive monsters are skipped; a monster outside the current room is set
    // straight onto one of that room's spawn positions.
    for (const Ref<Object>& entry : *MonsterSystem::monster)
        if (Object* monster = entry.Get(); monster && monster->IsActive() && !room->CheckInside(monster->Position()))
            monster->SetPosition(room->getSpawnPos());
}

}  // namespace md
