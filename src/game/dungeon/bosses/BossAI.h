// The body of a boss: a monster body that stands still until it is released (by the room when a
// player walks in, or by itself 3 s after it appears), plays its intro, and on death counts the
// kill, drops its clocks, clears the room, shrinks away and, when it was the last boss of the
// room, leaves the exit portal and a top-level chest. Its attack part (a BossAIAtk) carries the
// boss's own schedule. The boss's remote calls arrive here, on the body's network view, and go
// on to the attack part.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "game/dungeon/monsters/EnemyAI.h"

namespace md {

class BossAIAtk;

/// What the room tells a boss when a player walks in.
class BossEvent {
public:
    virtual ~BossEvent() = default;
    virtual void PlayerEnterDungeon() = 0;
};

class BossAI : public EnemyAI, public BossEvent {
public:
    static void Describe(Type<BossAI>& type);

    static constexpr int ClockItem = 165;
    static constexpr float ReleaseDelay = 3;
    static constexpr glm::vec2 PortalOffset{0, 0.75f};
    static constexpr glm::vec2 ChestOffset{0, -0.4f};
    static constexpr int ChestLevel = 3;
    static constexpr float PortalOpenDelay = 2;

    // Editor values.
    bool spawnAnimation = true;
    int minClockDrop = 2;
    int maxClockDrop = 4;

    // State.
    bool PlayerEnter = false;
    /// The end step has run: the portal question is settled for this boss.
    bool ended = false;

    /// The boss's attack part; null for a boss without one.
    BossAIAtk* Attack() const;

    void OnCreate() override;
    void SpawnEff() override {}
    void Death() override;
    void DestroyGameOb() override {}
    void RpcDameMultiplay(float dame) override { EnemyAI::RpcDameMultiplay(dame); }
    void RpcDeath() override { EnemyAI::RpcDeath(); }
    void StartAI() override;
    Routine IEUpdate() override;
    /// Releases the boss once; a second release (the room and the timer both call) is ignored.
    void PlayerEnterDungeon() override;

    // The boss calls, sent by the master through this body's view; each goes to the attack part.
    void RpcSheild();
    void RpcPlayerAnimatonATK(const std::string& name);
    void RpcSpawnSword(glm::vec2 pos);
    void RpcSkill1();
    void RpcSpawnEff();

    /// Answers the room's call to release its boss from now on; safe to call again.
    static void Install();

protected:
    void SendRemote(RpcTarget target, std::string_view method, const float* dame) override {
        SendAs<BossAI>(target, method, dame);
    }
    /// The call being delivered comes from the room's master (always true outside a room).
    bool FromMaster(std::string_view call) const;

private:
    Routine DeathEvent();
    void StartMonsterLoop();
    void EndStep();
    void SpawnChest(glm::vec2 at);
    bool LastBoss() const;
    RoutineId intro = 0;
};

/// A boss that ignores all damage, heals included, while its shield object is shown.
class VegefulBossAI : public BossAI {
public:
    static void Describe(Type<VegefulBossAI>& type);

    Ref<Object> shield;

    void Damage(float dame, bool isCritical, int fromPlayer) override;
    void RpcDameMultiplay(float dame) override;
    void RpcDeath() override { BossAI::RpcDeath(); }

protected:
    void SendRemote(RpcTarget target, std::string_view method, const float* dame) override {
        SendAs<VegefulBossAI>(target, method, dame);
    }
};

}  // namespace md
