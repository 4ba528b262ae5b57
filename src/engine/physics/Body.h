// A body that physics moves: dynamic (pushed by forces and contacts), kinematic (moved only by
// its velocity and MoveTo) or static. Its colliders are those on its object and its children
// that have no nearer Body. Box2D holds it when it has a solid collider or is dynamic; a
// kinematic body with only triggers and bullets moves in the grid alone.
#pragma once

#include <glm/vec2.hpp>

#include "engine/physics/World.h"
#include "engine/scene/Type.h"

namespace md {

class Physics;

/// Content writes the kind as "dynamic", "kinematic" or "static".
template <>
struct FieldCodec<BodyKind> {
    static void Read(BodyKind& value, const nlohmann::json& json, LoadContext& context);
    static nlohmann::json Write(const BodyKind& value);
    static BodyKind Decode(const nlohmann::json& json);
    static void Remap(BodyKind&, const RefRemap&) {}
};

class Body : public Component {
public:
    static void Describe(Type<Body>& type);

    void OnEnable() override;
    void OnDisable() override;

    /// Reaches `point` at the end of the next step, as a velocity for that step only.
    void MoveTo(glm::vec2 point);
    glm::vec2 Velocity() const;
    void SetVelocity(glm::vec2 value);
    /// A force over the next step (mass × acceleration); dynamic bodies only.
    void AddForce(glm::vec2 force);
    /// A change of momentum at once; dynamic bodies only.
    void AddImpulse(glm::vec2 impulse);
    /// Stops the body's position (and rotation) from changing, as a monster frozen in ice.
    void SetFreeze(bool position, bool rotation);

    BodySettings Settings() const { return {kind, mass, drag, freezeX, freezeY, freezeRotation}; }

    BodyKind kind = BodyKind::Dynamic;
    float mass = 1;
    float drag = 0;  // share of the velocity lost per second, applied before each step
    bool freezeX = false;
    bool freezeY = false;
    bool freezeRotation = true;  // top-down actors do not spin from their contacts
    glm::vec2 velocity{0, 0};    // the velocity it starts with

private:
    friend class Physics;
    Physics* physics = nullptr;
    int slot = -1;  // in Physics, while enabled
};

}  // namespace md
