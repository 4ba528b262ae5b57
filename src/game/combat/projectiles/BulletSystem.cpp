/*
 * Keeps the live projectiles in one list, moves them once a frame and counts player shots for two
 * enchantments. Add puts a projectile into both the ordered list and the look-up set; OnFrame
 * walks the list, notes the ended ones in deleteBullet and takes them out after the walk. List and
 * set must change together, or a later Add of the same projectile would be ignored.
 */
#include "game/combat/projectiles/BulletSystem.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/damage/Damage.h"
#include "game/combat/projectiles/Bullet.h"
#include "game/foundation/effects/EffManager.h"

namespace md {

void BulletSystem::Add(Component& owner, Ibullet& bullet) {
    // The set refuses a second entry, so adding a projectile that is already listed changes
    // nothing.
    if (!members->insert(&bullet).second) return;
    bullets->push_back({Ref<Component>(&owner), &bullet});
}

bool BulletSystem::Contains(const Ibullet& bullet) { return members->contains(&bullet); }

void BulletSystem::Forget(const Ibullet& bullet) { members->erase(&bullet); }

void BulletSystem::Remove(const Ibullet& bullet) {
    if (!members->erase(&bullet)) return;
    std::erase_if(*bullets, [&](const Entry& entry) { return entry.bullet == &bullet; });
    std::erase_if(*deleteBullet, [&](const Entry& entry) { return entry.bullet == &bullet; });
}

void BulletSystem::OnCreate() { GetApp().Get<Physics>().SetLayersMeet(BulletLayer, DodgingPlayerLayer, false); }

void BulletSystem::OnFrame() {
    if (*frozen) return;
    garbage = false;
    // By index, over the projectiles there at the start: one spawned during the pass moves from
    // the next frame on, and one that clears the set ends the pass.
    size_t count = bullets->size();
    for (size_t i = 0; i < count && i < bullets->size(); i++) {
        // A copy, because UpdateBullet may add projectiles and make the vector reallocate.
        Entry entry = (*bullets)[i];
        bool alive = false;
        if (entry.owner.Get()) alive = entry.bullet->UpdateBullet();
        if (!alive) {
            deleteBullet->push_back(entry);
            garbage = true;
        }
    }
    if (!garbage) return;
    // Add ignores a projectile that is still in the set, so one spawned again before this sweep
    // relies on its old entry being kept here.
    for (const Entry& gone : *deleteBullet) {
        auto at = std::find_if(bullets->begin(), bullets->end(),
                               [&](const Entry& entry) { return entry.bullet == gone.bullet; });
        if (at == bullets->end()) continue;
        // A projectile parked and spawned again within the frame stays.
        if (Component* owner = at->owner.Get(); owner && owner->IsActiveAndEnabled()) continue;
        Forget(*at->bullet);
        bullets->erase(at);
    }
    deleteBullet->clear();
}

void BulletSystem::DestroyAllBullet() {
    // Moved out first, so an Add or Remove reached from DestroyBullet cannot disturb the loop
    // below.
    std::vector<Entry> all = std::move(*bullets);
    bullets->clear();
    members->clear();
    deleteBullet->clear();
    for (const Entry& entry : all)
        if (entry.owner.Get()) entry.bullet->DestroyBullet();
    for (Bullet* bullet : App::Current().FindAll<Bullet>()) bullet->DestroyBullet();
}

// With an enchantment value of 3 the calls return false, false, true, and the count starts again
// at 0. A call without the enchantment also resets the count.
bool BulletEvent::PiercingReques() {
    if (!CombatSeams::EnchantmentInUse(PiercingEnchantment)) {
        *arrowPier = 0;
        return false;
    }
    *arrowPier += 1;
    if (CombatSeams::Enchantment(PiercingEnchantment) <= static_cast<float>(*arrowPier)) {
        *arrowPier = 0;
        return true;
    }
    return false;
}

void BulletEvent::BulletHit(glm::vec2 pos, float Dame, int playerID) {
    if (!CombatSeams::EnchantmentInUse(ExplodeEnchantment)) {
        *arrowShotedExplode = 0;
        return;
    }
    *arrowShotedExplode += 1;
    if (CombatSeams::Enchantment(ExplodeEnchantment) > static_cast<float>(*arrowShotedExplode)) return;
    *arrowShotedExplode = 0;
    if (EffManager* effects = EffManager::s())
        if (Object* blast = effects->Spawn(pos, ExplodeEffect))
            if (ISetDame* area = ISetDame::InChildren(*blast)) area->SetDame(Dame * 0.7f, playerID);
}

void BulletMuzzle::OnEnable() {
    Delay(LifeSeconds, [this] {
        if (EffManager* effects = EffManager::s())
            effects->PoolDespawn(GetObject(), UnitId);
        else
            GetApp().Destroy(&GetObject());
    });
}

MD_COMPONENT(BulletSystem);
MD_COMPONENT(BulletMuzzle);

}  // namespace md
