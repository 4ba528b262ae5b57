// A room's fight: when the local player first walks in, the doors shut, every player is pulled
// in and the master (or a lone player) spawns the room's waves at the roaming spawn point, each
// after the last is dead. The last wave's death opens the doors, shows the cleared banner and
// drops a chest where the last monster fell. One room a level may be hard: bigger waves, a
// stronger recipe, a better chest. A boss room spawns its boss instead of waves.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Signal.h"
#include "engine/scene/Type.h"
#include "engine/time/Routine.h"
#include "game/dungeon/rooms/WaveMonsterDesign.h"

namespace md {

class PlatfomBlueprint;
class UnitID;
class Box;

class Dung : public Component {
public:
    static void Describe(Type<Dung>& type);

    static constexpr int SellRoomMusic = 63;
    static constexpr float EntryDelay = 1;
    static constexpr float ChestDelay = 1;
    /// How far from the hero the cleared room's chest stands.
    static constexpr float ChestClearance = 0.3f;
    /// How far inside the entry trigger the players are gathered, in tiles.
    static constexpr float GatherInset = 1.5f;

    // Editor values and parts.
    Ref<Object> Wall;
    Ref<PlatfomBlueprint> platfomBlueprint;
    Ref<Box> boxcollider2D;
    Ref<Object> hardModeLogo;
    bool disableDung = false;

    // State.
    int Wave = 0;
    std::vector<Ref<Object>> SpawnedMonster;
    bool _bossRoom = false;
    bool lvFinish = false;
    bool StartSpawn = false;
    bool entered = false;
    int curMusicBackGround = 0;
    /// The boss unit of a boss room, and whether a boss of the room was beaten.
    int bossUnit = -1;
    bool bossDefeated = false;

    /// The cleared banner; the screen that shows it listens.
    static inline AppLocal<Signal<>> roomCleared{};
    /// A room's fight began: its doors shut.
    static inline AppLocal<Signal<Dung*>> fightStarted{};

    /// The room's rectangle in world coordinates: its top-left and bottom-right corners.
    glm::vec2 TopLeft() const;
    glm::vec2 BottomRight() const;
    /// A point of the room's floor where something may stand: never in a wall or over a pit.
    glm::vec2 getSpawnPos();
    bool CheckInside(glm::vec2 pos) const;
    bool CheckHardRoom() const;
    void SetupHardRoom();
    bool hardRoom() const;
    void SetUpBossRoom(int boss);
    void StartSpawnMonster();
    /// In co-op the master runs a room's fight; a client that becomes the master while it stands
    /// in a fight that is not over carries on its waves, or its boss.
    void TakeOverFight();
    void DestroyAllMonster();
    /// Spawns one unit at the roaming point for this room (bosses summon through it).
    Object* SpawnMonster(const UnitID& unit);
    Object* SpawnMonster(int unit);
    void SpawnRoomMonster();
    bool CheckWave();
    void LvFinish();
    void SetWall(bool isOn);
    virtual void SpawnPrizeLvFinish();
    /// In the tutorial: its own chest where the last monster fell, in place of the prize.
    void SpawnTutorialChest();
    void TryColiderTrue();
    void PlayerEnterGate(Object& go, int gate);
    /// The entry: a player's avatar met the entry trigger.
    void PlayerEntered(Object& avatar);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The floor place nearest to a world point, where a dropped thing may stand.
    glm::vec2 FloorPlaceNear(glm::vec2 at) const;
    /// Where the players are gathered when `at` walks in: a floor place well inside the entry
    /// trigger, so that each one pulled in meets it, even when pushed aside by the others.
    glm::vec2 GatherPoint(glm::vec2 at) const;
    Routine Entry(Ref<Object> avatar);
    Routine WaveRoutine();
    Routine StartWhenLoaded();
    void CarryOnBoss();
    bool firstActivation = true;
};

/// Relays the entry trigger's contacts to the room it belongs to.
class DungEntry : public Component {
public:
    static void Describe(Type<DungEntry>& type);
    Ref<Dung> dung;
    void OnContactEnter(const Contact& contact) override;
};

/// The one roaming spawn point of a dungeon scene.
class SpawnPointMonster : public Component {
public:
    static void Describe(Type<SpawnPointMonster>& type);

    static constexpr int SpawnEffect = 128;
    static inline AppLocal<Ref<SpawnPointMonster>> s{};
    int m_tmpGameOb = -1;

    void ChangePoint();
    /// One wave monster, spawned over half a second; a lone player's copy joins the room's
    /// SpawnedMonster.
    Routine Spawn(bool isHardRoom, Ref<Dung> room);
    /// One unit at a fresh point; null in co-op, where the network spawns it.
    Object* Spawn(int unit);

    void OnCreate() override;
};

}  // namespace md
