// The body kinds of monsters: each changes how a monster enters the fight, moves or dies, and
// keeps the rest of EnemyAI.
#pragma once

#include "game/dungeon/monsters/EnemyAI.h"

namespace md {

/// Splits on death into `amount` monsters of unit `spawnDeath`, local copies on each client.
class SlimeAI : public EnemyAI {
public:
    static void Describe(Type<SlimeAI>& type);

    int spawnDeath = -1;
    int amount = 0;

    void ResetBody() override;
    void Death() override;
    void RpcDameMultiplay(float dame) override { EnemyAI::RpcDameMultiplay(dame); }
    void RpcDeath() override { EnemyAI::RpcDeath(); }

protected:
    void SendRemote(RpcTarget target, std::string_view method, const float* dame) override {
        SendAs<SlimeAI>(target, method, dame);
    }
};

/// Emerges from the ground ("Spawn", then "Spawn2") before its tick starts.
class FlowerAI : public EnemyAI {
public:
    static void Describe(Type<FlowerAI>& type) { type.Extends<EnemyAI>(); }
    void StartAI() override;

private:
    Routine Emerge();
};

/// Never walks: its own tick only faces the hero.
class PirahaAI : public EnemyAI {
public:
    static void Describe(Type<PirahaAI>& type) { type.Extends<EnemyAI>(); }
    Routine IEUpdate() override;
    void Move() override {}
};

/// Hops: at most one move every 1.5 to 2.5 s.
class RobotMinion1Ai : public EnemyAI {
public:
    static void Describe(Type<RobotMinion1Ai>& type);
    bool moveBot = false;
    void ResetBody() override;
    void Move() override;
};

/// Rises from the floor: its spawn animation plays for the last 0.6 s of `delayOnStart`, then
/// its tick starts.
class ShotgunMachineBotAI : public EnemyAI {
public:
    static void Describe(Type<ShotgunMachineBotAI>& type);
    float delayOnStart = 1.5f;
    void StartAI() override;
};

}  // namespace md
