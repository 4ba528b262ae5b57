// The run controller of the dungeon scene: twelve levels played in one scene that is loaded
// again for each. It keeps the level and the difficulty in the save store, picks the level's
// theme, builds the level (a generated room graph, or the boss room on levels 4, 8 and 12),
// starts it (save, music, the co-op ready report, the players placed), keeps monsters inside
// the current room, revives a fallen co-op player when a room is cleared, and moves on to the
// next level or to the game-over screen.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/AppLocal.h"
#include "engine/scene/FieldCodec.h"
#include "engine/time/Routine.h"
#include "game/foundation/core/Singleton.h"
#include "game/foundation/store/DataManager.h"

namespace md {

class Dung;
class MapBuilder;
class UnitID;
namespace MapGenerate {
class Platform;
}

class PlatManager : public Singleton<PlatManager> {
public:
    static void Describe(Type<PlatManager>& type);

    enum class HardMode : int { Easy = 0, Normal = 1, Hard = 2, Extream = 3, Master = 4 };
    static const char* ModeName(HardMode mode);

    // Editor values.
    Ref<MapBuilder> mapBuilder;
    TemplateRef Portal;
    int numberOfHardRoom = 1;
    bool generateOnStart = true;

    // State.
    bool loaded = false;
    int skip = 0;

    static inline AppLocal<bool> loadFromSave{false};
    /// The room the local player is in.
    static inline AppLocal<Ref<Dung>> CurrentDung{};
    static inline AppLocal<Ref<Object>> MyPortal{};
    static inline AppLocal<std::vector<std::string>> playerReadyNames{};

    static Dung* currentDung() { return CurrentDung->Get(); }

    /// The dungeon level: 1 to 12 in a run, 13 once the last portal is taken; 0 on a read error.
    static int Level() { return DataManager::Load("platmanager.level", 0); }
    /// Saves the level and shows it as the room number on the HUD.
    static void SetLevel(int value);
    static HardMode mode() { return static_cast<HardMode>(DataManager::Load("HardMode", 1)); }
    static void SetMode(HardMode value) { DataManager::Save("HardMode", static_cast<int>(value)); }
    /// The theme index of the current level.
    static int GenerateMapId();
    static void ChangeNewDung();
    static int playerReady();
    static std::vector<std::string> listPlayerNMotReady();
    static void AddPlayerReady(const std::string& name);
    static void ResetPlayerNameReady();

    const MapGenerate::Platform& CurrPlat() const;
    int MonsterNum();
    int GetRandomWave();
    const UnitID* getRandomMonster(bool isHardRoom);
    void ChangeWave(bool isHardRoom);
    /// Revives a fallen co-op avatar with a fifth of its health; every cleared room calls it.
    void LvFinish();
    Object* SpawnPortal(glm::vec2 pos);
    /// The arrival effect, once the loading screen has loaded the next level.
    void Loaded();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

protected:
    virtual void Create();
    Routine LevelStart();
};

}  // namespace md
