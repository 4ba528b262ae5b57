/*
 * Hands out effect objects by id and takes them back. OnCreate registers the catalogue's templates
 * by id and makes one slot object per id, whose children are the parked copies. The pooled spawns
 * go through Take, which unparks or instantiates a copy and leaves it at the scene root for the
 * caller to place; PoolDespawn puts it back under its slot. Network spawns only emit a signal and
 * return null. Emoji, item labels and damage numbers bypass the pool and are instantiated each
 * time.
 */
#include "game/foundation/effects/EffManager.h"

#include <glm/geometric.hpp>

#include "base/Log.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/render/WorldText.h"
#include "game/foundation/effects/EffectComponents.h"
#include "game/foundation/effects/UnitID.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/util/VectorMaster.h"
#include "game/items/ui/ItemDisplays.h"

namespace md {

void EffManager::Describe(Type<EffManager>& type) {
    type.Field("catalogue", &EffManager::catalogue)
        .Field("Info", &EffManager::Info)
        .Field("textPop", &EffManager::textPop)
        .Field("sprites", &EffManager::sprites)
        .Field("MyPool", &EffManager::MyPool)
        .Field("damageNumbers", &EffManager::damageNumbers);
}

void EffManager::OnCreate() {
    SetS(this);
    // The catalogue is shared by the whole game, so entries from an earlier manager must go before
    // this one registers its own.
    catalogueById->clear();
    for (const TemplateRef& entry : catalogue) {
        const UnitID* unit = entry.target ? entry.target->Get<UnitID>() : nullptr;
        if (!unit) {
            Log::Error("EffManager: catalogue template \"{}\" has no UnitID", entry.name);
            continue;
        }
        // The pool has slots for 0 to MAX_OBJECT - 1 only, so a template outside that range could
        // never be spawned through Take.
        if (unit->UnitId < 0 || unit->UnitId >= MAX_OBJECT) {
            Log::Error("EffManager: catalogue template \"{}\" has id {} outside 0 to {}", entry.name, unit->UnitId,
                       MAX_OBJECT - 1);
            continue;
        }
        auto index = static_cast<size_t>(unit->UnitId);
        if (index < catalogueById->size() && (*catalogueById)[index])
            Log::Error("EffManager: id {} is taken by two templates; \"{}\" wins", unit->UnitId, entry.name);
        AddNewUnidsId(*unit);
    }
    // AddNewUnidsId already mirrors each entry; this copy also covers a catalogue from which
    // nothing was registered.
    unitIds = *catalogueById;
    Object* parent = MyPool.Get() ? MyPool.Get() : &GetObject();
    PoolList.clear();
    PoolList.reserve(MAX_OBJECT);
    // The position in PoolList is the effect id, so slots must be created in order and never
    // removed.
    for (int i = 0; i < MAX_OBJECT; i++) PoolList.emplace_back(GetApp().CreateObject(std::to_string(i), parent));
}

bool EffManager::HasSlot(int id) const {
    return id >= 0 && id < static_cast<int>(PoolList.size()) && PoolList[static_cast<size_t>(id)].Get();
}

// A parked copy comes first, then fallbackTemplate, and the catalogue only if no template was
// given. The copy is activated before the caller places it, so code that runs on enabling cannot
// rely on its final position.
Object* EffManager::Take(int id, const Object* fallbackTemplate) {
    if (!HasSlot(id)) {
        Log::Error("EffManager: no slot for effect id {}", id);
        return nullptr;
    }
    Object& slot = *PoolList[static_cast<size_t>(id)];
    Object* result = nullptr;
    if (!slot.Children().empty()) {
        // PoolDespawn appends, so the front child is the one parked longest ago.
        result = slot.Children().front();
        result->SetActive(true);
    } else {
        const Object* source = fallbackTemplate;
        if (!source) {
            const UnitID* unit = GetUnitID(id);
            source = unit ? &unit->GetObject() : nullptr;
        }
        if (!source) {
            Log::Error("EffManager: no template for effect id {}", id);
            return nullptr;
        }
        result = GetApp().Instantiate(*source);
    }
    // Leaving the slot matters: a copy that stayed its child would be handed out again by the next
    // Take.
    result->SetParent(nullptr, true);
    m_tmpGameOb = Ref<Object>(result);
    return result;
}

// pos travels only with the network signal; a local copy is returned unplaced.
Object* EffManager::PoolSpawn(int id, bool spawnOnAllClient, glm::vec2 pos) {
    if (spawnOnAllClient) {
        networkSpawnRequested->Emit(id, pos);
        return nullptr;
    }
    return Take(id);
}

// Passing the template itself lets an id be spawned even if it is not in the catalogue, as long as
// the pool has a slot for it.
Object* EffManager::PoolSpawn(const UnitID& gamob) { return Take(gamob.UnitId, &gamob.GetObject()); }

Object* EffManager::Spawn(glm::vec2 pos, int id, bool spawnNetwork) {
    // Here 0 is an ordinary id and -1 means nothing, while the overloads that take an Object treat
    // 0 as nothing.
    if (id == -1) return nullptr;
    if (spawnNetwork) {
        networkSpawnRequested->Emit(id, pos);
        return nullptr;
    }
    Object* object = Take(id);
    if (object) object->SetPosition(pos);
    return object;
}

Object* EffManager::Spawn(const UnitID& unitID, glm::vec2 pos) {
    Object* object = PoolSpawn(unitID);
    if (object) object->SetPosition(pos);
    return object;
}

Object* EffManager::Spawn(Object& pos, int id) {
    if (id == 0) return nullptr;
    Object* object = Take(id);
    if (!object) return nullptr;
    // Read the angle and scale before attaching, because SetParent with true keeps the world
    // placement and rewrites the local values. Written back as local values, they combine with the
    // parent's: a saved scale of 1 under a parent with x scale -1 shows mirrored.
    float angle = object->Local().rotation;
    glm::vec2 worldScale = object->LossyScale();
    object->SetParent(&pos, true);
    object->SetPosition(pos.Position());
    object->SetLocalRotation(angle);
    // The parent's scale, a mirrored x included, applies on top.
    object->SetLocalScale(worldScale);
    return object;
}

Object* EffManager::SpawnEff(Object& pos, int id) {
    if (id == 0) return nullptr;
    Object* object = Take(id);
    if (!object) return nullptr;
    object->SetPosition(pos.Position());
    // Take left the copy at the scene root, so its local angle is also its world angle.
    object->SetLocalRotation(pos.Rotation());
    return object;
}

Object* EffManager::Spawn(Object& pos, int id, float rot) {
    if (id == 0) return nullptr;
    Object* object = Take(id);
    if (!object) return nullptr;
    object->SetParent(&pos, true);
    object->SetPosition(pos.Position());
    // The angle is relative to the parent. The local scale is not rewritten here, so the copy
    // keeps its world size under a scaled parent, unlike in the overload without rot.
    object->SetLocalRotation(rot);
    return object;
}

void EffManager::SpawnPointPop(glm::vec2 pos, const std::string& number, glm::vec4 color) {
    if (!textPop.target) {
        Log::Error("EffManager: no text pop-up template");
        return;
    }
    const UnitID* unit = textPop.target->Get<UnitID>();
    // A template without a UnitID has no slot to return to, so it is instantiated outside the
    // pool.
    Object* object = unit ? PoolSpawn(*unit) : GetApp().Instantiate(*textPop.target);
    if (!object) return;
    if (TextPop* pop = object->Get<TextPop>()) pop->SetUp(pos, number, color);
}

Object* EffManager::SpawnNewPointPop(glm::vec2 pos, int num, PointType pointType, Object* trans) {
    const TemplateRef& kind = damageNumbers.at(static_cast<size_t>(pointType));
    if (!kind.target) return nullptr;
    Object* object = GetApp().Instantiate(*kind.target, pos);
    if (WorldText* text = object->GetInChildren<WorldText>()) text->text = std::to_string(num);
    if (trans) object->SetParent(trans, true);
    return object;
}

void EffManager::SpawnEmoji(Object& pos, int state) {
    if (state == 0) return;
    const UnitID* unit = GetUnitID(EmojiId);
    if (!unit) {
        Log::Error("EffManager: no emoji template at id {}", EmojiId);
        return;
    }
    Object* object = GetApp().Instantiate(unit->GetObject(), pos.Position() + glm::vec2(0.1f, 0.1f), &pos);
    // Sets the world angle, so the bubble stays upright when its parent is turned.
    object->SetRotation(0);
    // The state number is the animation's name: state 3 plays "3".
    if (SpriteAnimator* animator = object->GetInChildren<SpriteAnimator>()) animator->Play(std::to_string(state));
}

Object* EffManager::Spawn(const std::string& text, glm::vec4 color32, Object& toItem) {
    if (!Info.target) {
        Log::Error("EffManager: no item label template");
        return nullptr;
    }
    Object* object = GetApp().Instantiate(*Info.target, toItem.Position() + glm::vec2(0.065f, 0.18f), &toItem);
    object->SetRotation(0);
    if (SetTextItemInfo* label = object->Get<SetTextItemInfo>())
        label->SetText(text, color32);
    else
        Log::Error("EffManager: the item label template has no SetTextItemInfo");
    return object;
}

glm::vec2 EffManager::PlayerPosition() const {
    if (*localPlayerPosition) return (*localPlayerPosition)();
    std::vector<Object*> players = GetApp().FindWithTag("Player");
    return players.empty() ? glm::vec2(0, 0) : players.front()->Position();
}

void EffManager::SpawnDeathPixel(glm::vec2 pos) {
    int n = RandV2::EngineRange(15, 30);
    for (int i = 0; i < n; i++) {
        glm::vec2 away = pos - PlayerPosition();
        // Debris flies away from the player. With the player at (0, 0) and pos (3, 4), dir is
        // (0.6, 0.8), and a dist of 0.35 aims at pos + (0.21, 0.28) before RandPos. If both stand
        // on the same point there is no direction to normalize, so it flies up.
        glm::vec2 dir = glm::length(away) > 0 ? glm::normalize(away) : glm::vec2(0, 1);
        float dist = RandV2::Bound25Percent(0.35f);
        Object* pixel = PoolSpawn(DeathPixelId);
        glm::vec2 from = VectorMaster::RandPos(pos, 0.05f);
        glm::vec2 to = VectorMaster::RandPos(pos + dir * dist, 0.2f);
        float time = RandV2::Bound25Percent(0.5f);
        if (!pixel) continue;
        if (DeathPixelTopDown* debris = pixel->Get<DeathPixelTopDown>()) debris->SetUp(from, to, time);
    }
}

// The caller must know that a copy is parked in slot id, since this makes none.
void EffManager::SetActiveObject(int id, glm::vec2 pos) {
    Object& slot = *PoolList.at(static_cast<size_t>(id));
    Object* object = slot.Children().front();
    object->SetActive(true);
    object->SetPosition(pos);
    object->SetParent(nullptr, true);
}

// The id must be that of the object's template: Take hands out whatever is parked in the slot.
// With no such slot the object is left active where it is.
void EffManager::PoolDespawn(Object& object, int id) {
    if (!HasSlot(id)) {
        Log::Error("EffManager: no slot {} to park \"{}\" in", id, object.Name());
        return;
    }
    object.SetActive(false);
    object.SetParent(PoolList[static_cast<size_t>(id)].Get(), false);
}

// Null for an id out of range, a gap in the catalogue, or a template that no longer exists.
const UnitID* EffManager::GetUnitID(int id) const {
    const auto& ids = *catalogueById;
    if (id < 0 || id >= static_cast<int>(ids.size())) return nullptr;
    return ids[static_cast<size_t>(id)].Get();
}

// One more than the highest registered id, not the number of templates: ids 1 and 113 give 114.
int EffManager::GetUnitIdsNext() { return static_cast<int>(catalogueById->size()); }

const std::vector<Ref<UnitID>>& EffManager::GetIdsList() { return *catalogueById; }

void EffManager::AddNewUnidsId(const UnitID& unitID) {
    if (EffManager* manager = App::Current().FindAny<EffManager>()) SetS(manager);
    auto& ids = *catalogueById;
    if (unitID.UnitId < 0) return;
    auto index = static_cast<size_t>(unitID.UnitId);
    // Growing leaves empty references in the gap: id 5 in an empty catalogue makes six entries,
    // with 0 to 4 reading as null.
    if (index >= ids.size()) ids.resize(index + 1);
    // Catalogue templates are never changed; the reference only finds them.
    ids[index] = Ref<UnitID>(const_cast<UnitID*>(&unitID));
    if (EffManager* manager = s()) manager->unitIds = ids;
}

MD_COMPONENT(EffManager);

}  // namespace md
