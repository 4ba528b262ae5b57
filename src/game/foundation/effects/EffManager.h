// The catalogue of short-lived things (sparks, explosions, damage areas, muzzle flashes,
// shells, spawn warnings, debris) by integer id, with a pool of parked copies per id: spawning
// reuses the copy parked longest ago and copies the template only when the slot is empty;
// finished copies are parked again, never destroyed. It also spawns the floating texts, the
// emoji bubble and the death debris. Once a slot holds parked copies, spawning from it and
// parking into it allocate nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Signal.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class UnitID;

class EffManager : public Singleton<EffManager> {
public:
    static void Describe(Type<EffManager>& type);

    enum class PointType : int { redGlow = 0, pixelHeal = 1, pixelText = 2, mana = 3 };

    static constexpr int MAX_OBJECT =
        320;  // effects, projectiles and units below 200, monsters 200-279, allies 300-319
    static constexpr int DeathPixelId = 113;
    static constexpr int EmojiId = 1;

    /// The templates, each at the index of its UnitID; filled from `catalogue` on creation.
    std::vector<Ref<UnitID>> unitIds;
    /// The catalogue's templates as content lists them (in any order).
    std::vector<TemplateRef> catalogue;
    TemplateRef Info;
    TemplateRef textPop;
    std::vector<std::string> sprites;
    Ref<Object> MyPool;
    std::vector<Ref<Object>> PoolList;
    Ref<Object> m_tmpGameOb;
    std::vector<TemplateRef> damageNumbers;

    void OnCreate() override;

    /// id -1: nothing. With spawnNetwork, asks the co-op hub to spawn it on every client and
    /// returns null. Otherwise a pooled copy placed at pos.
    Object* Spawn(glm::vec2 pos, int id, bool spawnNetwork = false);
    Object* Spawn(const UnitID& unitID, glm::vec2 pos);
    /// id 0: nothing. A child of pos at its position, keeping its own angle and world scale.
    Object* Spawn(Object& pos, int id);
    /// id 0: nothing. At the scene root, at pos's position and angle.
    Object* SpawnEff(Object& pos, int id);
    /// id 0: nothing. A child of pos at its position, turned to rot degrees.
    Object* Spawn(Object& pos, int id, float rot);
    void SpawnPointPop(glm::vec2 pos, const std::string& number, glm::vec4 color);
    /// A damage number of a kind; throws std::out_of_range for a kind without a template.
    Object* SpawnNewPointPop(glm::vec2 pos, int num, PointType pointType, Object* trans);
    void SpawnEmoji(Object& pos, int state);
    Object* Spawn(const std::string& text, glm::vec4 color32, Object& toItem);
    void SpawnDeathPixel(glm::vec2 pos);

    Object* PoolSpawn(int id, bool spawnOnAllClient = false, glm::vec2 pos = {0, 0});
    Object* PoolSpawn(const UnitID& gamob);
    void SetActiveObject(int id, glm::vec2 pos);
    /// Deactivates the object and appends it to slot id, keeping its local placement values.
    void PoolDespawn(Object& object, int id);
    const UnitID* GetUnitID(int id) const;
    const std::string& GetSprite(int index) const { return sprites.at(static_cast<size_t>(index)); }
    static int GetUnitIdsNext();
    static const std::vector<Ref<UnitID>>& GetIdsList();
    /// Registers a template at the index of its id, growing the catalogue as needed.
    static void AddNewUnidsId(const UnitID& unitID);

    /// The co-op hub connects here to spawn an id at a position on every client.
    static inline AppLocal<Signal<int, glm::vec2>> networkSpawnRequested{};
    /// The local player's position; the player sets it. Unset, the first object tagged
    /// "Player" stands in.
    static inline AppLocal<std::function<glm::vec2()>> localPlayerPosition{};

private:
    static inline AppLocal<std::vector<Ref<UnitID>>> catalogueById{};
    /// The pooled copy of id (parked or new), active and at the scene root; null and logged
    /// for an id without a slot or a template.
    Object* Take(int id, const Object* fallbackTemplate = nullptr);
    bool HasSlot(int id) const;
    glm::vec2 PlayerPosition() const;
};

}  // namespace md
