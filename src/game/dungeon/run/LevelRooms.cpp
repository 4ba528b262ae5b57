/*
 * Turns rooms that are already built into playable ones by adding components to their objects, and
 * puts the boss room through the same step. Arming a room sets up its doorways, lock, pits and
 * portals first, then adds the Dung and points the door exits back at it. A Dung on the root marks
 * the room as armed, so a second call returns that one and adds nothing.
 */
#include "game/dungeon/run/LevelRooms.h"

#include "engine/content/Content.h"
#include "engine/physics/Collider.h"
#include "engine/render/Sprite.h"
#include "engine/scene/App.h"
#include "game/dungeon/rooms/RoomAssembly.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/Portal.h"
#include "game/dungeon/run/RoomFloor.h"
#include "game/foundation/random/RandV2.h"

namespace md {

namespace {

constexpr const char* LockEffect = "lock_shatter";

void AddLock(PlatfomBlueprint& room) {
    Object* gates = room.gates.Get();
    if (!gates || !room.templ) return;
    const RoomMap& map = room.templ->map;
    std::vector<RoomCell> cells = map.CellsOf(RoomChar::Gate);
    if (cells.empty()) return;
    // The span covers cell centres, not outer edges. A gate of one cell gives a zero span, so its
    // trigger box ends up exactly three tiles square.
    glm::vec2 low = map.CellCentre(cells.front()), high = low;
    for (const RoomCell& cell : cells) {
        glm::vec2 at = map.CellCentre(cell);
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    App& app = App::Current();
    Object* lock = app.CreateObject("lock", &room.GetObject());
    lock->SetLocalPosition((low + high) / 2.0f);
    auto* reach = lock->Add<Box>();
    // A player standing against the gate on either side is at the lock.
    reach->size = high - low + glm::vec2(3 * RoomMap::Tile);
    reach->trigger = true;
    Object* glow = app.CreateObject("glow", lock);
    auto* sprite = glow->Add<Sprite>();
    sprite->image = "effect_lock";
    auto* locker = lock->Add<Locker>();
    locker->gate = Ref<Object>(gates);
    locker->sprite = Ref<Sprite>(sprite);
    // The effect is optional: without the template BreakLockEff stays unset and Locker::BreakLock
    // skips it.
    if (const Object* effect = app.GetContent().Template(LockEffect))
        locker->BreakLockEff = TemplateRef{LockEffect, effect};
}

void AddHole(PlatfomBlueprint& room) {
    if (!room.templ) return;
    for (Object* child : room.GetObject().Children()) {
        if (!child->CompareTag("Hole") || child->Get<Hole>()) continue;
        auto* hole = child->Add<Hole>();
        hole->type = room.theme == "desert" ? IHole::HoleType::Lava : IHole::HoleType::Hole;
        const RoomMap& map = room.templ->map;
        // Every pit in the room gets the same list of world points, worked out from the room's
        // position now, so moving the room later would leave them behind.
        for (int row = 0; row < map.height; row++)
            for (int column = 0; column < map.width; column++)
                if (RoomFloor::IsPlace(map, column, row))
                    hole->spawnPoint.push_back(room.GetObject().Position() + map.CellCentre({column, row}));
    }
}

}  // namespace

Dung* LevelRooms::Arm(PlatfomBlueprint& room) {
    Object& root = room.GetObject();
    if (Dung* armed = root.Get<Dung>()) return armed;
    for (int door = 0; door < DoorCount; door++)
        if (Object* doorway = room.doorways[static_cast<size_t>(door)].Get()) {
            auto* exit = doorway->Add<DoorExit>();
            exit->index = door;
        }
    AddLock(room);
    AddHole(room);
    for (Portal* portal : root.GetAllInChildren<Portal>(true)) portal->InPortal = true;
    // Added last: an active room runs its first activation at once and must find its parts.
    auto* dung = root.Add<Dung>();
    dung->platfomBlueprint = Ref<PlatfomBlueprint>(&room);
    dung->disableDung = room.tagNode != "Fight" && room.tagNode != "Boss";
    // The exits were created before the Dung existed, so their link is filled in here; an exit
    // without it ignores contacts.
    for (int door = 0; door < DoorCount; door++)
        if (Object* doorway = room.doorways[static_cast<size_t>(door)].Get())
            doorway->Get<DoorExit>()->dung = Ref<Dung>(dung);
    return dung;
}

void LevelRooms::Arm(MapBuilder& builder) {
    for (const Ref<PlatfomBlueprint>& room : builder.allPlats)
        if (PlatfomBlueprint* alive = room.Get()) Arm(*alive);
}

Dung* LevelRooms::BuildBossRoom(const MapGenerate::Platform& theme, Object& parent) {
    if (!theme.bossRoom) return nullptr;
    PlatfomBlueprint* room = BuildRoom(theme.bossRoom, theme.NameMap, RandV2::EngineRange(0, 9999999), &parent);
    // Moved before Arm runs below, because AddHole stores world positions.
    room->GetObject().SetPosition(parent.Position());
    Dung* dung = room->GetObject().Get<Dung>();
    if (!dung) {
        dung = Arm(*room);
    }
    dung->_bossRoom = true;
    return dung;
}

}  // namespace md
