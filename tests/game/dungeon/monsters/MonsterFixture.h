// Monsters in a test: the real hero (with its plain run record) and the monster registry,
// monsters spawned from their templates through the effect pool by unit id or by name.
#pragma once

#include <string>

#include "game/combat/player/PlayerFixture.h"
#include "game/dungeon/monsters/EnemyAI.h"
#include "game/dungeon/monsters/EnemyAIATK.h"
#include "game/dungeon/monsters/MonsterSystem.h"
#include "game/foundation/balance/GamePlay.h"

namespace md {

class MonsterGame : public PlayerGame {
public:
    explicit MonsterGame(GameOptions options = {}, glm::vec2 at = {0, 0}) : PlayerGame(std::move(options), at) {
        App::Scope scope(GetApp());
        MonsterSystem::Install();
    }

    /// A monster of a template at a point, once it has landed there.
    template <class T = EnemyAI>
    T* Monster(const std::string& name, glm::vec2 at) {
        Object* object = Spawn(name, at);
        if (!object) return nullptr;
        Run(LandingSeconds);
        return object->Get<T>();
    }
    /// A monster taken from the effect pool by its unit id, as a room spawns it.
    EnemyAI* MonsterById(int unit, glm::vec2 at) {
        App::Scope scope(GetApp());
        Object* object = EffManager().Spawn(at, unit);
        EXPECT_NE(object, nullptr) << unit;
        Run(LandingSeconds);
        return object ? object->Get<EnemyAI>() : nullptr;
    }
    /// A spawned monster drops in from above for 0.3 s.
    static constexpr std::chrono::duration<double> LandingSeconds{0.35};
    /// A hit from the hero.
    void Strike(PhysicalBody& body, float dame) {
        App::Scope scope(GetApp());
        body.Damage(dame, false, ControllPlayer::getMainPlayerViewId());
    }
    int MonCount() {
        App::Scope scope(GetApp());
        return MonsterSystem::MonCount();
    }
    /// One monster hit at the current level and difficulty.
    float MonsterHit(float dameScale = 1) {
        App::Scope scope(GetApp());
        return GamePlay::GetDameForMon(dameScale, 1);
    }
};

}  // namespace md
