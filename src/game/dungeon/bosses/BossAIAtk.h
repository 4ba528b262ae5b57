// The attack part of a boss: the monster attack (contact melee or a ranged loop, by its editor
// flags) with the boss's extras beside it: the ground-hit effect of heavy blows, summoning into
// the current room, and the remote calls by which the master's copy tells the others what it
// does. Each boss's schedule is a class derived from it.
#pragma once

#include <string>
#include <string_view>

#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "engine/scene/App.h"
#include "game/dungeon/monsters/EnemyAIATK.h"

namespace md {

class BossAI;

class BossAIAtk : public EnemyAIATK {
public:
    static void Describe(Type<BossAIAtk>& type);

    static constexpr int GroundHitSound = 68;
    static constexpr float GroundParticleTime = 0.8f;
    static constexpr float GroundShakeAmplitude = 0.6f;

    // Editor values.
    Ref<Object> GroundAtkParticle;
    bool useAutoGroundEff = true;
    int playerSound = -1;
    int camShakeF_HitGround = 0;
    float timeCamShake_HitGround = 0;

    // State.
    Ref<BossAI> bossAI;

    bool LateStart() override;
    void OnGiveDame() override;
    virtual void GroundEffect();
    /// Spawns a unit into the current room; any failure (no room) is ignored. The room's copy
    /// alone, null in co-op, where the network spawns it.
    virtual Object* SpawnMonster(int monster);

    /// The boss calls that the body relays; a schedule overrides the ones it answers.
    virtual void OnSheild() {}
    virtual void OnPlayerAnimatonATK(const std::string& name) {}
    virtual void OnSpawnSword(glm::vec2 pos) {}
    virtual void OnSkill1() {}
    virtual void OnSpawnEff() {}

protected:
    /// Sends a boss call to the other clients through the body's view; nothing outside a room.
    template <class... Args>
    void SendOthers(std::string_view method, const Args&... args);
    /// The body's view, looked up on first use.
    NetworkView* View();

private:
    Ref<NetworkView> view;
};

/// A boss whose schedule, after a first pause, draws one of its skills at random at every check
/// while none runs. A skill asked for while another runs is refused, so that no two overlap; a
/// skill's routine clears `playingSkill` when it ends.
class RandomSkillBoss : public BossAIAtk {
public:
    // State.
    bool playingSkill = false;

protected:
    /// The schedule started again from its first pause, with no skill running.
    void RestartSchedule(float firstPause, float checkEvery, int skills);
    /// Starts a skill by its number; false while another runs.
    bool PlaySkillNumber(int skill);
    virtual Routine RunSkill(int skill) = 0;
    virtual const char* SkillNameOf(int skill) const = 0;

private:
    Routine Schedule(float firstPause, float checkEvery, int skills);
    RoutineId schedule = 0;
};

}  // namespace md

#include "game/dungeon/bosses/BossAI.h"

namespace md {

template <class... Args>
void BossAIAtk::SendOthers(std::string_view method, const Args&... args) {
    NetworkView* to = View();
    if (!to || to->ViewId() <= 0) return;
    Realtime& realtime = GetApp().Get<Realtime>();
    if (!realtime.InRoom()) return;
    // A call is addressed to the body's own type: receivers look it up by its exact name.
    if (dynamic_cast<VegefulBossAI*>(bossAI.Get()))
        realtime.Call<VegefulBossAI>(*to, RpcTarget::Others, method, args...);
    else
        realtime.Call<BossAI>(*to, RpcTarget::Others, method, args...);
}

}  // namespace md
