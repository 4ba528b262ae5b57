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
#include "engine/scene/Type.h"
#include "engine/time/Routine.h"
#include "game/foundation/random/ObjectRate.h"

namespace md {

class PlatfomBlueprint;
class UnitID;
class Box;

/// One wave recipe of a theme, tagged by difficulty name + "_0" (ordinary) or "_1" (hard).
class WaveMonsterDesign {
public:
    std::string tag;
    int minNumTypeMonster = 2;
    int maxNumTypeMonster = 5;
    ObjectRate<const UnitID*> monster;
    ObjectRate<const UnitID*> chosenMonster;

    void DesignNewWave();
    const UnitID* GetMonster();
    int getNumTypeMonster();
};

class Dung : public Component {
public:
    static void Describe(Type<Dung>& type);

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

    /// A uniform point of the room's rectangle.
    glm::vec2 getSpawnPos();
    bool CheckInside(glm::vec2 pos) const;
    bool CheckHardRoom() const;
    void SetupHardRoom();
    bool hardRoom() const;
    void SetUpBossRoom(const UnitID& boss);
    void StartSpawnMonster();
    void DestroyAllMonster();
    /// Spawns one unit at the roaming point for this room (bosses summon through it).
    Object* SpawnMonster(const UnitID& unit);
    void SpawnRoomMonster();
    bool CheckWave();
    void LvFinish();
    void SetWall(bool isOn);
    virtual void SpawnPrizeLvFinish();
    void TryColiderTrue();
    void PlayerEnterGate(Object& go, int gate);

    void OnContactEnter(const Contact& contact) override;
    void OnDisable() override;
};

/// The one roaming spawn point of a dungeon scene.
class SpawnPointMonster : public Component {
public:
    static void Describe(Type<SpawnPointMonster>& type);

    static inline AppLocal<Ref<SpawnPointMonster>> s{};
    const UnitID* m_tmpGameOb = nullptr;

    void ChangePoint();
    /// One wave, spawned over time into monsterList.
    Routine Spawn(bool isHardRoom, std::vector<Ref<Object>>& monsterList);
    /// One unit at a fresh point; null in co-op, where the network spawns it.
    Object* Spawn(const UnitID& spawn);

    void OnCreate() override;
    void OnContactEnter(const Contact& contact) override;
};

}  // namespace md
