/*
 * Translates body kinds to and from content and passes a body's motion on to the physics world.
 * Enabling registers the body with Physics and disabling unregisters it. The motion calls first
 * look up the body's world id; when that is 0, only a velocity is kept, in the body's own field,
 * while moves, forces and impulses are dropped.
 */
#include "engine/physics/Body.h"

#include "engine/physics/Physics.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"

namespace md {

namespace {

struct KindName {
    BodyKind kind;
    const char* name;
};
constexpr KindName KindNames[] = {
    {BodyKind::Dynamic, "dynamic"}, {BodyKind::Kinematic, "kinematic"}, {BodyKind::Static, "static"}};

std::optional<BodyKind> KindCalled(const nlohmann::json& json) {
    if (!json.is_string()) return std::nullopt;
    // Names must match exactly, case included: "Dynamic" gives nothing.
    for (const KindName& entry : KindNames)
        if (json.get<std::string>() == entry.name) return entry.kind;
    return std::nullopt;
}

}  // namespace

// An unknown name is reported to the context and leaves the value as it was, whereas Decode
// throws.
void FieldCodec<BodyKind>::Read(BodyKind& value, const nlohmann::json& json, LoadContext& context) {
    if (auto kind = KindCalled(json))
        value = *kind;
    else
        context.Error("expects dynamic, kinematic or static");
}

nlohmann::json FieldCodec<BodyKind>::Write(const BodyKind& value) {
    for (const KindName& entry : KindNames)
        if (entry.kind == value) return entry.name;
    return nullptr;
}

BodyKind FieldCodec<BodyKind>::Decode(const nlohmann::json& json) {
    if (auto kind = KindCalled(json)) return *kind;
    throw FieldError("expects dynamic, kinematic or static");
}

void Body::Describe(Type<Body>& type) {
    type.Field("kind", &Body::kind)
        .Field("mass", &Body::mass)
        .Field("drag", &Body::drag)
        .Field("freezeX", &Body::freezeX)
        .Field("freezeY", &Body::freezeY)
        .Field("freezeRotation", &Body::freezeRotation)
        .Field("velocity", &Body::velocity)
        .Method("MoveTo", &Body::MoveTo)
        .Method("SetVelocity", &Body::SetVelocity);
}

MD_COMPONENT(Body);

void Body::OnEnable() { GetApp().Get<Physics>().Register(*this); }

void Body::OnDisable() {
    if (Physics* found = GetApp().Find<Physics>()) found->Unregister(*this);
}

void Body::MoveTo(glm::vec2 point) {
    if (uint32_t id = physics ? physics->WorldIdOf(*this) : 0) physics->World().MoveTo(id, point);
}

glm::vec2 Body::Velocity() const {
    uint32_t id = physics ? physics->WorldIdOf(const_cast<Body&>(*this)) : 0;
    return id ? physics->World().Velocity(id) : velocity;
}

void Body::SetVelocity(glm::vec2 value) {
    // Only one side is written: while the world holds the body, the field keeps its earlier value
    // and Velocity() reads the world.
    if (uint32_t id = physics ? physics->WorldIdOf(*this) : 0)
        physics->World().SetVelocity(id, value);
    else
        velocity = value;
}

void Body::AddForce(glm::vec2 force) {
    if (uint32_t id = physics ? physics->WorldIdOf(*this) : 0) physics->World().AddForce(id, force);
}

void Body::AddImpulse(glm::vec2 impulse) {
    if (uint32_t id = physics ? physics->WorldIdOf(*this) : 0) physics->World().AddImpulse(id, impulse);
}

void Body::SetFreeze(bool position, bool rotation) {
    // One flag sets both axes, so a body frozen on X alone loses that setting: SetFreeze(false,
    // true) clears freezeX as well as freezeY.
    freezeX = freezeY = position;
    freezeRotation = rotation;
}

}  // namespace md
