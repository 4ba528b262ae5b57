// The player's companions: the pet that follows the avatar and never fights, the allied knight
// summoned for a limited life, and the homing charge that flies to the monster under aim and
// bursts there. The pet's looks and price are a record of the master data.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/FieldCodec.h"
#include "game/combat/damage/Damage.h"
#include "game/dungeon/monsters/EnemyAI.h"

namespace md {

/// A pet of the master data's `pets` table.
struct Pet {
    std::string name;  // also the key of its bought flag; "Fox" has the fox's head-back
    std::string icon;
    std::string controller;  // the pet's animations
    int idMoney = 0;
    int MoneyAmount = 0;
    std::string des;

    static std::vector<Pet> FromJson(const nlohmann::json& json);
    std::string GetBoughtKey() const { return "pet." + name; }
    bool Bought() const;
    void Bought(bool value) const;
};

class PetAI : public EnemyAI {
public:
    static void Describe(Type<PetAI>& type);
    static constexpr float TeleportDistance = 2;
    static constexpr float SleepSeconds = 5;

    bool fox = false;
    bool headBack = false;

    bool LateStart() override;
    glm::vec2 GetValibleTarget() override;
    void OtherUpdate() override;
    void Freeze(bool isOn) override;
    void Damage(float, bool, int) override {}
    void EnemyAiATKUpdate() override {}

private:
    DelayedCall sleep;
};

class knightAI : public EnemyAI {
public:
    static void Describe(Type<knightAI>& type) { type.Extends<EnemyAI>(); }
    static constexpr int PerkHeath = 18;
    static constexpr int PerkLife = 19;
    static constexpr int PerkBlast = 20;
    static constexpr int BlastUnit = 29;
    static constexpr float LifeSeconds = 17;
    static constexpr float FreezeSeconds = 1.033f;

    float getHeathScale() override;
    float TimeToDeath() const;
    bool LateStart() override;
    void Death() override;
    void RpcDameMultiplay(float dame) override { EnemyAI::RpcDameMultiplay(dame); }
    void RpcDeath() override { EnemyAI::RpcDeath(); }

protected:
    void SendRemote(RpcTarget target, std::string_view method, const float* dame) override {
        SendAs<knightAI>(target, method, dame);
    }

private:
    Routine KillMe();
    RoutineId life = 0;
};

class AutoFindMonster : public Component, public ISetDame {
public:
    static void Describe(Type<AutoFindMonster>& type);
    static constexpr float FlySeconds = 2;

    bool FindMonster = true;
    float time = 1;
    TemplateRef SpawnExpode;
    float Dame = 0;
    int player = OwnerId::Nobody;

    void SetDame(float dame, int fromPlayer) override {
        Dame = dame;
        player = fromPlayer;
    }
    void OnFirstFrame() override;
    /// Bursts here: a copy of SpawnExpode with the damage, then the charge is gone.
    void Destroy();

private:
    Routine Timed();
};

}  // namespace md
