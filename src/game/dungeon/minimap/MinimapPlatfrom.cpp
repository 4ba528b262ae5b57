/*
 * Builds a minimap tile with four wall marks and then dresses it for a room. Make creates the
 * objects and stores the references that SetUp works through, so SetUp has an effect only on a
 * tile from Make. It sets each mark either way, which lets a tile be set up again for another
 * node.
 */
#include "game/dungeon/minimap/MinimapPlatfrom.h"

#include "engine/scene/App.h"

namespace md {

void MinimapPlatfrom::Describe(Type<MinimapPlatfrom>& type) {
    type.Field("spriteRenderer", &MinimapPlatfrom::spriteRenderer);
}

MinimapPlatfrom* MinimapPlatfrom::Make(Object* parent) {
    App& app = App::Current();
    Object* tile = app.CreateObject("minimap tile", parent);
    auto* made = tile->Add<MinimapPlatfrom>();
    auto* sprite = tile->Add<Sprite>();
    sprite->image = "ui_map_room";
    sprite->light = LightMode::Unlit;
    made->spriteRenderer = Ref<Sprite>(sprite);
    // Door 0 leads up the grid, 1 down, 2 left, 3 right.
    const glm::vec2 places[DoorCount] = {{0, 0.06f}, {0, -0.06f}, {-0.07f, 0}, {0.07f, 0}};
    for (int door = 0; door < DoorCount; door++) {
        Object* mark = app.CreateObject("wall mark", tile);
        mark->SetLocalPosition(places[door]);
        auto* picture = mark->Add<Sprite>();
        // Doors 0 and 1 sit above and below the tile and take the horizontal wall; 2 and 3 take
        // the vertical one.
        picture->image = door < 2 ? "ui_map_wall_h" : "ui_map_wall_v";
        picture->light = LightMode::Unlit;
        picture->order.value = 1;
        made->gate[static_cast<size_t>(door)] = Ref<Object>(mark);
    }
    return made;
}

// Doors {true, false, false, true} hide marks 0 and 3 and show 1 and 2. A null node shows all
// four. The node is kept as a plain pointer and not owned.
void MinimapPlatfrom::SetUp(PlatNode* platNode, glm::vec4 color) {
    myNode = platNode;
    for (int door = 0; door < DoorCount; door++)
        if (Object* mark = gate[static_cast<size_t>(door)].Get())
            mark->SetActive(!platNode || !platNode->door[static_cast<size_t>(door)]);
    if (Sprite* sprite = spriteRenderer.Get()) sprite->colour = color;
}

MD_COMPONENT(MinimapPlatfrom);

}  // namespace md
