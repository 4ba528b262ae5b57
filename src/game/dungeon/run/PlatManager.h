// The run controller of the dungeon scene: twelve levels played in one scene that is loaded
// again for each. It keeps the level and the difficulty in the save store, picks the level's
// theme, builds the level (a generated room graph, or the boss room on levels 4, 8 and 12),
// starts it (save, music, the co-op ready report, the players placed), keeps monsters inside
// the current room, revives a fallen co-op player when a room is cleared, and moves on to the
// next level or to the game-over screen.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/AppLocal.h"
#include "engine/scene/FieldCodec.h"
#include "engine/time/Routine.h"
#include "game/dungeon/rooms/Platform.h"
#include "game/dungeon/run/Dung.h"
#include "game/foundation/core/Singleton.h"
#include "game/foundation/store/DataManager.h"

namespace md {

class Dung;
class MapBuilder;
class UnitID;

class PlatManager : public Singleton<PlatManager> {
public:
    static void Describe(Type<PlatManager>& type);

    enum class HardMode : int { Easy = 0, Normal = 1, Hard = 2, Extream = 3, Master = 4 };
    static const char* ModeName(HardMode mode);

    static constexpr int LastLevel = 12;
    static constexpr int BossMusic = 2;
    static constexpr float LoadedDelay = 2;
    static constexpr int EscapeCheckSteps = 61;

    // Editor values.
    Ref<MapBuilder> mapBuilder;
    TemplateRef Portal;
    int numberOfHardRoom = 1;
    bool generateOnStart = true;
    /// The theme names indexed by `GenerateMapId`.
    std::vector<std::string> mapData{MapGenerate::Platform::Themes};

    // State.
    bool loaded = false;
    int skip = 0;

    static inline AppLocal<bool> loadFromSave{false};
    /// The room the local player is in.
    static inline AppLocal<Ref<Dung>> CurrentDung{};
    static inline AppLocal<Ref<Object>> MyPortal{};
    static inline AppLocal<std::vector<std::string>> playerReadyNames{};
    /// The portal was taken and the level is being left: further entries do nothing until the
    /// next level starts.
    static inline AppLocal<bool> leavingLevel{false};
    /// The next level start plays the arrival portal.
    static inline AppLocal<bool> arrivalPending{false};
    /// The themes as read once per process; their wave recipes keep their draws across levels.
    static inline AppLocal<std::map<std::string, MapGenerate::Platform>> themes{};

    static Dung* currentDung() { return CurrentDung->Get(); }

    /// The dungeon level: 1 to 12 in a run, 13 once the last portal is taken; 0 on a read error.
    static int Level() { return DataManager::Load("platmanager.level", 0); }
    /// Saves the level and shows it as the room number on the HUD.
    static void SetLevel(int value);
    /// The difficulty: the local choice, or in co-op the room's own.
    static HardMode mode();
    static void SetMode(HardMode value) { DataManager::Save("HardMode", static_cast<int>(value)); }
    static bool IsBossLevel(int level) { return level == 4 || level == 8 || level == 12; }
    /// The theme index of the current level.
    static int GenerateMapId();
    static int GenerateMapId(int level, HardMode mode);
    static void ChangeNewDung();
    /// Loads a scene through the loading screen when there is one, else at once.
    static void LoadThroughLoading(const std::string& scene);
    static void LoadScene(const std::string& scene);
    /// Tells the parts built before the run how to read the level, the difficulty and the room.
    static void InstallSeams();
    static int playerReady();
    /// The players of the room who have not reported ready in this level.
    static std::vector<std::string> listPlayerNMotReady();
    static void AddPlayerReady(const std::string& name);
    static void ResetPlayerNameReady();
    /// A theme's record, read on first use; null after logging when it cannot be read.
    static MapGenerate::Platform* Theme(const std::string& name);

    MapGenerate::Platform& CurrPlat() const;
    int MonsterNum();
    int GetRandomWave();
    /// A unit of the current recipe; -1 when the theme has none for this difficulty.
    int getRandomMonster(bool isHardRoom);
    void ChangeWave(bool isHardRoom);
    /// Revives a fallen co-op avatar with a fifth of its health; every cleared room calls it.
    void LvFinish();
    Object* SpawnPortal(glm::vec2 pos);
    /// The arrival effect, once the next level has loaded.
    void Loaded();
    /// The boss room of a boss level; built by the level start.
    Dung* bossDung() const { return bossRoom.Get(); }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

protected:
    virtual void Create();
    /// Single-player: keeps the run on disk, so that the title screen can continue it.
    virtual void KeepRun();
    /// The level's rooms: the theme's boss room on a boss level, else a generated layout.
    virtual void BuildLevel();
    /// The console's way out of a level: as if the portal were taken.
    void EnterNextLevel();
    Routine LevelStart();

private:
    std::string RecipeTag(bool isHardRoom) const;
    void BuildBossLevel();
    void BuildOrdinaryLevel();
    Ref<Dung> bossRoom;
};

}  // namespace md
