// Things that hurt what touches them: the trigger area that hits each body of its target tag
// once per entry (with an optional delay, periodic re-hit and self-destruction) and its kinds,
// the one-shot overlap blast, the fixed shock wave and its decorative ring, the damage setter
// and the breakable shield. A spawner hands damage and owner over through ISetDame in the
// frame it spawns the area; the area works from the next frame on.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "game/combat/bodies/PhysicalBody.h"
#include "game/combat/damage/Damage.h"

namespace md {

class DamageArea : public Component, public ISetDame {
public:
    static void Describe(Type<DamageArea>& type);

    enum class Target : int { enemy = 0, Player = 1 };
    static constexpr int ShockWaveEffect = 21;

    std::vector<Ref<Object>> ListMonster;
    float Dame = 0;
    float dameP = -1;
    float delay = 0;
    bool allowDame = true;
    float UpdateRate = 0;
    bool ShockWaveSpawn = false;
    bool CauseDameAndDestroy = false;
    Target target = Target::enemy;
    bool DamePercent = false;
    float finalDame = 0;
    int player = OwnerId::Environment;

    void SetDame(float dame, int owner) override;
    void SetDame(float dame, bool damePercent);
    virtual bool StartLate();
    virtual void ActionEnterArea(Object& collison) {}

    void OnEnable() override;
    void OnContactEnter(const Contact& contact) override { Touch(contact); }
    void OnContactStay(const Contact& contact) override { Touch(contact); }

    static const char* TagOf(Target target) { return target == Target::Player ? "Player" : "enemy"; }

private:
    void Touch(const Contact& contact);
    bool started = false;  // StartLate has fixed the damage: contacts before it are not hits
    Routine ClearEvery(float seconds);
};

/// A cloud that slows and poisons what it hits.
class PosionArea : public DamageArea {
public:
    static void Describe(Type<PosionArea>& type);
    float SlowP = 0.5f;
    void ActionEnterArea(Object& collison) override;
};

/// A flame of a trail: hands its damage to the next flame and lights a copy of it halfway.
class FireFoot : public DamageArea {
public:
    static void Describe(Type<FireFoot>& type);
    Ref<Object> Child;
    bool StartLate() override;
};

/// The sword enchantment's wave, which slides forward as it starts.
class ShockWaveEnchantment : public DamageArea {
public:
    static void Describe(Type<ShockWaveEnchantment>& type) { type.Extends<DamageArea>(); }
    bool StartLate() override;
};

/// One blast against what overlaps its collider now.
class DameAreaV2 : public Component {
public:
    static void Describe(Type<DameAreaV2>& type);
    enum class TargetType : int { Player = 0, enemy = 1 };
    static constexpr int MAX_OB = 10;

    float dame = 0;
    TargetType target = TargetType::Player;
    Ref<Collider> coll2D;
    bool triggerDameOnSpawn = false;
    float force = 0;

    void OnEnable() override;
    void TriggerDame();
};

/// A ring that hits each monster it meets once, for 25, and is gone after a second.
class ShockWave : public Component {
public:
    static void Describe(Type<ShockWave>&) {}
    static constexpr float Dame = 25;
    std::vector<Ref<Object>> monster;
    void OnEnable() override { monster.clear(); }
    void OnFirstFrame() override;
    void OnContactEnter(const Contact& contact) override;
};

/// The decorative ring of a small shock wave.
class SmallShockWave : public Component {
public:
    static void Describe(Type<SmallShockWave>&) {}
    void OnEnable() override;
};

/// Gives the area on its object a fixed damage owned by the environment.
class AutoSetDame : public Component {
public:
    static void Describe(Type<AutoSetDame>& type) { type.Field("dame", &AutoSetDame::dame); }
    float dame = 0;
    void OnFirstFrame() override;
};

/// A shield that can be broken: it plays its death and is hidden, never destroyed, and drops
/// nothing.
class ShieldPhysic : public PhysicalBody {
public:
    static void Describe(Type<ShieldPhysic>& type) { type.Extends<PhysicalBody>(); }
    void SpawnEff() override {}
    void Death() override;
    void DestroyGameOb() override;

protected:
    void SendRemote(RpcTarget target, std::string_view method, const float* dame) override {
        SendAs<ShieldPhysic>(target, method, dame);
    }
};

template <>
struct EnumNames<DamageArea::Target> {
    static constexpr std::pair<DamageArea::Target, std::string_view> names[] = {{DamageArea::Target::enemy, "enemy"},
                                                                                {DamageArea::Target::Player, "Player"}};
};

template <>
struct EnumNames<DameAreaV2::TargetType> {
    static constexpr std::pair<DameAreaV2::TargetType, std::string_view> names[] = {
        {DameAreaV2::TargetType::Player, "Player"}, {DameAreaV2::TargetType::enemy, "enemy"}};
};

}  // namespace md
