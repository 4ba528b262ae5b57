/*
 * Reads the scene through the game's own singletons and changes nothing. Both functions return
 * borrowed pointers that can be null, so callers check them at each use.
 */
#include "tools/playtest/Sight.h"

#include <glm/geometric.hpp>

#include "engine/scene/Object.h"
#include "game/dungeon/layout/MapBluePrint.h"
#include "game/dungeon/monsters/MonsterSystem.h"
#include "game/dungeon/rooms/MapBuilder.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/PlatManager.h"

namespace md::playtest {

PlatfomBlueprint* ActiveRoom() {
    if (Dung* current = PlatManager::currentDung(); current && current->GetObject().IsActive())
        if (current->platfomBlueprint) return current->platfomBlueprint.Get();
    MapBuilder* builder = MapBuilder::s();
    return builder ? builder->curPlatActive() : nullptr;
}

Object* NearestMonster(glm::vec2 from) {
    Object* best = nullptr;
    // Gone or inactive entries are skipped. The strict comparison keeps the first of two equally
    // near monsters, and one 1e9 or farther away is not chosen.
    float nearest = 1e9f;
    for (const Ref<Object>& entry : *MonsterSystem::monster)
        if (Object* monster = entry.Get(); monster && monster->IsActive())
            if (float d = glm::distance(monster->Position(), from); d < nearest) {
                nearest = d;
                best = monster;
            }
    return best;
}

}  // namespace md::playtest
