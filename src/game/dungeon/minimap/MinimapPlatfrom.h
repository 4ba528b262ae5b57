// One room of the minimap: a tile tinted by the kind of room, with a wall mark on each side that
// has no door.
#pragma once

#include <array>

#include "engine/render/Sprite.h"
#include "game/dungeon/layout/PlatNode.h"

namespace md {

class MinimapPlatfrom : public Component {
public:
    static void Describe(Type<MinimapPlatfrom>& type);
    /// Grid cells apart on the minimap, in world units: a 14-pixel tile and a gap.
    static constexpr float Cell = 0.16f;

    /// A tile with its wall marks, under `parent`.
    static MinimapPlatfrom* Make(Object* parent);
    /// Mark i shows exactly when the node's door flag i is not set.
    void SetUp(PlatNode* platNode, glm::vec4 color);

    Ref<Sprite> spriteRenderer;
    std::array<Ref<Object>, DoorCount> gate;
    PlatNode* myNode = nullptr;
};

}  // namespace md
