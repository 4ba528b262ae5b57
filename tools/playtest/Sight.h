// What the players of playtest read from the scene to decide, shared by the run's player and
// the co-op players: the room the hero stands in and the nearest monster. They never change the
// game; what they do is done through the Hands.
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

namespace md {
class Object;
class PlatfomBlueprint;
}  // namespace md

namespace md::playtest {

/// FNV-1a over the course of a run.
struct Digest {
    uint64_t value = 1469598103934665603ull;
    void Add(const std::string& text) {
        for (unsigned char c : text) value = (value ^ c) * 1099511628211ull;
    }
};

/// The room the local hero stands in, or null outside the dungeon.
PlatfomBlueprint* ActiveRoom();

/// The living monster nearest to `from`; null when none is left.
Object* NearestMonster(glm::vec2 from);

}  // namespace md::playtest
