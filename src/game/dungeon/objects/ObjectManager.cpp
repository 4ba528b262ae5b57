/*
 * Looks up world objects by unit id and spawns them through the effect pool, preferring the
 * scene's own catalogue to the pool's. SpawnChest builds on Spawn and then sets the level, while
 * GetBullet hands out a template without spawning it.
 */
#include "game/dungeon/objects/ObjectManager.h"

#include "base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/effects/UnitID.h"
#include "game/items/chests/Chest.h"

namespace md {

void ObjectManager::Describe(Type<ObjectManager>& type) {
    type.Field("_Object", &ObjectManager::_Object)
        .Field("PlayerBullet", &ObjectManager::PlayerBullet)
        .Field("PlayerBulletSkin", &ObjectManager::PlayerBulletSkin);
}

void ObjectManager::Init() {
    // The first manager keeps the singleton; a later one does not replace it.
    if (!s()) SetS(this);
}

const Object* ObjectManager::GetObject(int id) const {
    // Entries with no template or no UnitID are skipped, and with duplicate ids the first one
    // wins.
    for (const TemplateRef& entry : _Object)
        if (const UnitID* unit = entry.target ? entry.target->Get<UnitID>() : nullptr; unit && unit->UnitId == id)
            return entry.target;
    return nullptr;
}

Object* ObjectManager::Spawn(glm::vec2 pos, int id) {
    EffManager* effects = EffManager::s();
    if (!effects) {
        Log::Warn("ObjectManager: no effect pool to spawn {}", id);
        return nullptr;
    }
    // The scene's entry is spawned through its UnitID component, otherwise the pool resolves the
    // bare number.
    if (ObjectManager* manager = s())
        if (const Object* entry = manager->GetObject(id)) return effects->Spawn(*entry->Get<UnitID>(), pos);
    return effects->Spawn(pos, id);
}

Object* ObjectManager::SpawnChest(glm::vec2 pos, int quality) {
    Object* spawned = Spawn(pos, ChestId);
    if (Chest* chest = spawned ? spawned->Get<Chest>() : nullptr) chest->chestLevel(quality);
    return spawned;
}

const Object* ObjectManager::GetBullet(int index, const std::string& skin) {
    if (index < 0 || index >= static_cast<int>(PlayerBullet.size())) return nullptr;
    const Object* bullet = PlayerBullet[static_cast<size_t>(index)].target;
    if (!bullet) return nullptr;
    std::string wanted = skin;
    // PlayerBulletSkin may be shorter than PlayerBullet; a bullet beyond its end has no default,
    // and with no skin given its sprite stays as it is.
    if (wanted.empty() && index < static_cast<int>(PlayerBulletSkin.size()))
        wanted = PlayerBulletSkin[static_cast<size_t>(index)];
    if (!wanted.empty())
        for (Object* child : bullet->Children())
            if (auto* sprite = child->Get<Sprite>()) {
                sprite->image = wanted;
                break;
            }
    return bullet;
}

MD_COMPONENT(ObjectManager);

}  // namespace md
