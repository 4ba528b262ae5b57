// The combat layer in a test: the game with its effect pool and projectile updater, bodies and
// walls made in place, and stand-ins for the sides that the damage path asks (players, perks,
// bag, attack rolls, monsters), each recording what it was asked.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "game/combat/bodies/PhysicalBody.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/projectiles/Bullet.h"
#include "game/combat/projectiles/BulletSystem.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/effects/UnitID.h"
#include "support/GameFixture.h"

namespace md {

// localViewId starts at -1, the owner that most tests pass to Damage, so such hits count as the
// local player's. No id has authority in co-op unless a derived type overrides isAuthMultiplay.
struct TestPlayers : IPlayerSide {
    int localViewId = -1;
    // Each entry is the attacker's id and the damage handed over, in call order.
    std::vector<std::pair<int, float>> lifeSteals;
    // Plain amounts and percentages are added into the same sum, so a test that reads it should
    // cause only one kind of heal.
    float healed = 0;
    float dashLowered = 0;
    bool archerHatV2 = false;
    bool isMainPlayer(int id) override { return id == localViewId; }
    bool isAuthMultiplay(int) override { return false; }
    void Add(PhysicalBody&) override {}
    void Remove(PhysicalBody&) override {}
    void TryLifeSteal(int id, float dame) override { lifeSteals.emplace_back(id, dame); }
    void HealMainPlayer(float amount) override { healed += amount; }
    void HealPercentMainPlayer(float p) override { healed += p; }
    bool isUsingArcherHatV2() override { return archerHatV2; }
    void LowerDashCooldown(float seconds) override { dashLowered += seconds; }
};

// A test fills in only the perks it needs, and a perk with no entry reads as 0. The player's id is
// ignored, so every attacker has the same perks.
struct TestPerks : IPerkBook {
    std::map<int, float> percent, value, second, enchantments;  // second: the level's number 1, as stored
    // contains is asked first because operator[] on a map would insert the missing perk.
    float GetPercentSkillFirst(int, int perk) override { return percent.contains(perk) ? percent[perk] : 0; }
    float GetValueSkillFirst(int, int perk) override { return value.contains(perk) ? value[perk] : 0; }
    // Index 0 reads from value, index 1 from second, and any other index gives 0.
    float GetValueSkill(int id, int perk, int index) override {
        if (index == 0) return GetValueSkillFirst(id, perk);
        return index == 1 && second.contains(perk) ? second[perk] : 0;
    }
    float EnchantmentSearch(int id) override { return enchantments.contains(id) ? enchantments[id] : 0; }
    // Presence alone counts, so an enchantment stored with 0 is still in use. This is why
    // EnchantmentSearch must not insert entries.
    bool EnchantmentInUse(int id) override { return enchantments.contains(id); }
};

struct TestBag : IBagCounts {
    std::map<int, int> items;
    std::vector<std::pair<int, float>> scaled;  // the artifact cooldowns asked to shorten
    // An item stored with a count of 0 is not held.
    bool HaveItem(int id, int) override { return CountItem(id, 0) > 0; }
    int CountItem(int id, int) override { return items.contains(id) ? items[id] : 0; }
    bool HaveItemLocal(int id) override { return HaveItem(id, 0); }
    // The request is only noted. The answer is false every time, so a test that needs a shortened
    // cooldown has to override this.
    bool ScaleArtifactCooldown(int id, float share) override {
        scaled.emplace_back(id, share);
        return false;
    }
};

struct TestAttack : IAttackRolls {
    int critRolls = 0;
    bool critical = false;
    // atk is changed in place, so 10 comes back as 20 when critical is set. The roll is counted
    // either way, and a test can check that one was made.
    bool CalulateCrit(float& atk) override {
        critRolls++;
        if (critical) atk *= 2;
        return critical;
    }
    void EnchantSetEffGun(Object&, int) override {}
};

// live holds Refs because an object may be destroyed while it is still listed. Such entries stay
// until one of the methods clears them out.
struct TestMonsters : IMonsterSide {
    std::vector<Ref<Object>> live;
    int drops = 0;
    void AddMonster(PhysicalBody& body) override { live.emplace_back(&body.GetObject()); }
    // Entries whose object is already gone are removed along with this body. The answer is true
    // even if the body was not listed.
    bool EnemyDead(PhysicalBody& body) override {
        std::erase_if(live, [&](const Ref<Object>& entry) { return entry.Get() == &body.GetObject() || !entry; });
        return true;
    }
    void DropRandItem(glm::vec2) override { drops++; }
    // Counting also removes the entries of destroyed objects, and the two target searches below
    // rely on that.
    int MonCount() override {
        std::erase_if(live, [](const Ref<Object>& entry) { return !entry.Get(); });
        return static_cast<int>(live.size());
    }
    // The choice goes round in turn, so tests repeat exactly. next moves before it is used: with
    // three monsters the first calls give entries 1, 2 and 0. The check for none also keeps the
    // remainder from dividing by zero.
    Object* GetRandEnemy() override {
        if (MonCount() == 0) return nullptr;
        next = (next + 1) % static_cast<int>(live.size());
        return live[static_cast<size_t>(next)].Get();
    }
    // Squared distances are enough to find the nearest. On a tie the earlier entry wins, and with
    // no monsters the result is null.
    Object* GetAvalibleTargetTrans(glm::vec2 from) override {
        Object* best = nullptr;
        float bestDistance = 1e9f;
        // Called only for its clean-up, since the loop uses each entry without checking it for
        // null.
        MonCount();
        for (auto& entry : live) {
            glm::vec2 d = entry->Position() - from;
            float distance = d.x * d.x + d.y * d.y;
            if (distance < bestDistance) best = entry.Get(), bestDistance = distance;
        }
        return best;
    }
    int next = 0;
};

class CombatGame : public GameFixture {
public:
    explicit CombatGame(GameOptions options = {}) : GameFixture(std::move(options)) {
        Spawn("effect_manager");
        Spawn("bullet_system");
        *CombatSeams::players = &players;
        *CombatSeams::perks = &perks;
        *CombatSeams::bag = &bag;
        *CombatSeams::attack = &attack;
        *CombatSeams::monsters = &monsters;
    }
    ~CombatGame() {
        App::Scope scope(GetApp());
        *CombatSeams::players = nullptr;
        *CombatSeams::perks = nullptr;
        *CombatSeams::bag = nullptr;
        *CombatSeams::attack = nullptr;
        *CombatSeams::monsters = nullptr;
    }

    /// A body with a solid circle and a dynamic physics body, ready from the next frame.
    template <class T = PhysicalBody>
    T* MakeBody(const std::string& name, glm::vec2 at, const std::string& tag = "enemy", float radius = 0.06f) {
        Object* object = GetApp().CreateObject(name);
        object->SetTag(tag);
        object->SetPosition(at);
        auto* circle = object->Add<Circle>();
        circle->radius = radius;
        auto* body = object->Add<Body>();
        body->drag = 5;
        body->mass = 50;  // a knockback moves it a little
        T* result = object->Add<T>();
        // These two are set before the frame below, so the body's first frame already runs with
        // them.
        result->spawnType = PhysicalBody::Spawn::None;
        result->DeathEffect = -2;
        // The new components get a frame before the caller touches the body, which MakeMonster
        // relies on when it writes its own health. The frame runs for the whole game, so bodies
        // made earlier move on by one too.
        Frame();
        return result;
    }
    /// A body whose health is set to `heath` over `stack` bars.
    PhysicalBody* MakeMonster(glm::vec2 at, float heath = 100, int stack = 1, const std::string& name = "slime") {
        PhysicalBody* body = MakeBody(name, at);
        // heath is the size of one bar, not the total: 10 over 3 bars takes 30 damage to kill.
        // Current and maximum are set together so that the body starts full.
        body->MaxHeath = body->heath = heath;
        body->MaxStack = body->stack = stack;
        return body;
    }
    /// A solid wall box tagged "wall".
    Object* MakeWall(glm::vec2 at, glm::vec2 size) {
        Object* object = GetApp().CreateObject("wall");
        object->SetTag("wall");
        object->SetPosition(at);
        // No frame is run here, unlike in MakeBody, so the wall gets its first one when the test
        // next runs the game.
        object->Add<Box>()->size = size;
        return object;
    }
    /// A pooled projectile of a template, set up to fly along `heading` (degrees).
    Bullet* Fire(const std::string& templateName, glm::vec2 at, float heading, float atk, int owner = -1) {
        App::Scope scope(GetApp());
        const Object* source = GetContent().Template(templateName);
        EXPECT_NE(source, nullptr) << templateName;
        // The template's UnitID tells the pool what to hand out, so only templates that carry one
        // can be fired.
        Object* copy = EffManager().Spawn(*source->Get<UnitID>(), at);
        // The rotation must come before SetUp, which takes its direction from copy->Right(). The
        // other way round, the projectile would fly along the rotation it was spawned with.
        copy->SetRotation(heading);
        auto* bullet = copy->Get<Bullet>();
        bullet->SetUp(owner, copy->Right(), nullptr, atk, 0);
        return bullet;
    }
    // Inside this class the method's name hides the type's, so the type has to be written with
    // md::.
    md::EffManager& EffManager() { return *md::EffManager::s(); }
    /// Whether an object still stands in the scene, active.
    static bool Alive(const Ref<Object>& object) { return object.Get() && object->IsActive(); }

    // Public, so that a test can set the answers before an action and read the records after it.
    TestPlayers players;
    TestPerks perks;
    TestBag bag;
    TestAttack attack;
    TestMonsters monsters;
};

}  // namespace md
