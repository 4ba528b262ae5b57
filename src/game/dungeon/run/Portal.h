// What moves players in a level: the exit portal that ends it, the doorway of an open door,
// the key lock of a treasure room, the start point that gathers the players, the pits and lava
// that put a fallen body back, and the hub's doors (one of which starts a run).
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Sprite.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Type.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/damage/Damage.h"
#include "game/foundation/AntiDDOS.h"

namespace md {

class Dung;

/// The exit portal: the pick-up button on it takes the party to the next level.
class Portal : public Component, public IEventPlayerClick {
public:
    static void Describe(Type<Portal>& type);

    static constexpr int ClickGapMs = 2000;

    bool InPortal = false;
    bool entered = false;
    AntiDDOS spamClick{ClickGapMs};

    void Click() override;
    /// Leaves the level: once per level, however often it is called. Every player runs it
    /// (in co-op through "RpcEnterPortal"), and each gets the last level's credit and the curse
    /// check on their own avatar.
    static void Enter();
};

/// One door of a room: while it stands open, the local player who steps into its doorway goes
/// on to the neighbour room.
class DoorExit : public Component {
public:
    static void Describe(Type<DoorExit>& type);

    int index = 0;
    Ref<Dung> dung;

    void OnContactEnter(const Contact& contact) override;
};

/// The lock in front of a treasure room: a player who carries a key spends it and the gate
/// opens; without one the lock glows while the player stands at it.
class Locker : public Component {
public:
    static void Describe(Type<Locker>& type);

    static constexpr int KeyItem = 653;
    static constexpr int NoKeyEmoji = 2;
    static constexpr glm::vec4 Tint{140 / 255.0f, 180 / 255.0f, 1, 0};

    TemplateRef BreakLockEff;
    /// The gate the lock holds shut; destroyed with the lock.
    Ref<Object> gate;
    Ref<Sprite> sprite;
    bool isTurnOn = false;

    void BreakLock();
    void FadeSprite(float alpha);

    void OnCreate() override;
    void OnContactEnter(const Contact& contact) override;
    void OnContactExit(const Contact& contact) override;

private:
    void Fade(float from, float to);
};

/// Gathers every player and pet at this point once the local avatar exists.
class TeleportPointPlayer : public Component {
public:
    static void Describe(Type<TeleportPointPlayer>& type);
    float randRange = 0.1f;
    void OnFirstFrame() override;

private:
    Routine Gather();
};

/// The pits of a room (lava in the desert): a body that falls in is put back on the floor.
class Hole : public Component, public IHole {
public:
    static void Describe(Type<Hole>& type);
    static constexpr float HOLE = 0.2f;
    static constexpr float HOLE_LAVA = 0.3f;

    HoleType type = HoleType::Hole;
    /// Where a fallen body may be put back, world points on the floor beside the pits.
    std::vector<glm::vec2> spawnPoint;

    HoleType holeType() const override { return type; }
    /// Puts the body on the floor place nearest to where it fell.
    void Respawn(Object& body) override;
};

/// A door of the hub: the way out opens and closes as a player comes and goes; the way down
/// starts the run.
class DoorBehavior : public Component {
public:
    static void Describe(Type<DoorBehavior>& type);
    enum class Door : int { Out = 0, In = 1 };
    Door type = Door::Out;
    /// The way down was taken; the scene is on its way out.
    bool leaving = false;
    void OnContactEnter(const Contact& contact) override;
    void OnContactExit(const Contact& contact) override;
};

template <>
struct EnumNames<DoorBehavior::Door> {
    static constexpr std::pair<DoorBehavior::Door, std::string_view> names[] = {{DoorBehavior::Door::Out, "Out"},
                                                                                {DoorBehavior::Door::In, "In"}};
};

}  // namespace md
