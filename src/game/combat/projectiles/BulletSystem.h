// The one updater of every live projectile, once a frame, and the counters of the two
// enchantments that act on every player projectile of this client.
#pragma once

#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>

#include "game/combat/projectiles/Projectile.h"
#include "game/foundation/core/Singleton.h"
#include "game/foundation/effects/UnitID.h"

namespace md {

class BulletSystem : public Singleton<BulletSystem> {
public:
    static void Describe(Type<BulletSystem>&) {}

    /// Projectiles fly on this layer, and pass the avatar while it dodges on the other.
    static constexpr int BulletLayer = 8;
    static constexpr int DodgingPlayerLayer = 10;

    struct Entry {
        Ref<Component> owner;  // the projectile's component, which reads empty once destroyed
        Ibullet* bullet = nullptr;
    };

    /// The live projectiles in the order they came; projectiles may come and go during a pass.
    static inline AppLocal<std::vector<Entry>> bullets{};
    static inline AppLocal<std::vector<Entry>> deleteBullet{};
    static bool freeze() { return *frozen; }
    static void SetFreeze(bool value) { *frozen = value; }

    bool garbage = false;

    static void Add(Component& owner, Ibullet& bullet);
    static bool Contains(const Ibullet& bullet);
    /// At once, for a projectile that is destroyed rather than parked.
    static void Remove(const Ibullet& bullet);
    /// Parks every projectile, registered or not.
    static void DestroyAllBullet();

    void OnCreate() override;
    void OnFrame() override;

private:
    static void Forget(const Ibullet& bullet);
    static inline AppLocal<bool> frozen{false};
    static inline AppLocal<std::unordered_set<const Ibullet*>> members{};  // look-ups only, never walked
};

/// A muzzle flash: a pooled unit that parks itself a second after it appears.
class BulletMuzzle : public UnitID {
public:
    static void Describe(Type<BulletMuzzle>& type) { type.Extends<UnitID>(); }
    static constexpr float LifeSeconds = 1;
    void OnEnable() override;
};

/// The counters of the piercing and exploding enchantments over this client's player
/// projectiles.
class BulletEvent {
public:
    static constexpr int PiercingEnchantment = 22;
    static constexpr int ExplodeEnchantment = 17;
    static constexpr int ExplodeEffect = 29;

    static inline AppLocal<int> arrowShotedExplode{0};
    static inline AppLocal<int> arrowPier{0};

    /// Every n-th player projectile pierces, n the piercing enchantment's value.
    static bool PiercingReques();
    /// Every n-th player projectile that ends explodes for 0.7 of its damage.
    static void BulletHit(glm::vec2 pos, float Dame, int playerID);
};

}  // namespace md
