// The sword-and-shield boss: volleys of five swords dropped one after another on random heroes,
// and every 46 s (by default) a shield phase in which it heals every second and calls minions
// while the volleys pause. Only the master (or a lone player) runs the schedules; the other
// clients follow its remote calls.
#pragma once

#include <string>

#include "engine/render/SpriteAnimator.h"
#include "game/dungeon/bosses/BossAIAtk.h"
#include "game/dungeon/bosses/BossFields.h"

namespace md {

class GWSAIAtk : public BossAIAtk {
public:
    static void Describe(Type<GWSAIAtk>& type);

    static constexpr int SwordsPerVolley = 5;
    static constexpr float FirstVolley = 4;
    static constexpr float FirstShield = 35;
    static constexpr float ShieldLead = 1;
    static constexpr int ShieldSound = 72;
    static constexpr int HealSound = 71;
    static constexpr float HealAmount = 20;
    static constexpr int MinionLimit = 10;
    static constexpr float ShieldShrink = 0.4f;

    // Editor values.
    int swords = -1;
    float delaySword = 0.3f;
    Ref<Object> healingEff;
    ObjectRate<int> minion;
    float numberMon = 10;
    float delaySpawnMonster = 3;
    float delayShield = 35;
    float shieldDuration = 10;
    Ref<SpriteAnimator> shield;

    // State.
    bool shieldSkill = false;

    bool LateStart() override;

    void CmdSheild();
    void CmdPlayerAnimationATK(const std::string& name);
    void CmdSpawnSword(glm::vec2 pos);
    void OnSheild() override;
    void OnPlayerAnimatonATK(const std::string& name) override;
    void OnSpawnSword(glm::vec2 pos) override;

    /// Spawns a sword at a point and shows it; false when none could be spawned.
    bool SpawnSword(glm::vec2 pos);

private:
    Routine SwordATKUpdate();
    Routine ShieldUpdate();
    Routine Shield();
    Routine Healing();
    Routine Spawning();
    RoutineId swordRoutine = 0;
    RoutineId shieldRoutine = 0;
};

}  // namespace md
