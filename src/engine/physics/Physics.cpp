#include "engine/physics/Physics.h"

#include "engine/content/Content.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"

namespace md {

namespace {

constexpr float SameShape = 1e-5f;  // below this a remade shape counts as unchanged

bool Near(glm::vec2 a, glm::vec2 b) { return std::abs(a.x - b.x) <= SameShape && std::abs(a.y - b.y) <= SameShape; }

bool SameShapes(const ShapeSettings& a, const ShapeSettings& b) {
    return a.kind == b.kind && a.trigger == b.trigger && a.bullet == b.bullet && a.layer == b.layer &&
           Near(a.center, b.center) && std::abs(a.angle - b.angle) <= SameShape &&
           std::abs(a.radius - b.radius) <= SameShape && Near(a.half, b.half);
}

bool SameSettings(const BodySettings& a, const BodySettings& b) {
    return a.kind == b.kind && a.mass == b.mass && a.drag == b.drag && a.freezeX == b.freezeX &&
           a.freezeY == b.freezeY && a.freezeRotation == b.freezeRotation;
}

/// Which of HookContact and HookContactStay the types of the object's components have, whether
/// enabled or not: App::DeliverContact passes by those that are not live.
uint32_t ContactHooks(const Object* object) {
    uint32_t hooks = 0;
    if (!object) return hooks;
    for (const auto& component : object->Components())
        hooks |= component->GetType().hooks & (HookContact | HookContactStay);
    return hooks;
}

/// Changes whenever a component is added to or removed from the object (a new one has a new
/// handle; a destroyed one's handle reads empty).
uint64_t ComponentsSignature(const Object* object) {
    if (!object || object->Components().empty()) return 0;
    Handle last = object->Components().back()->GetHandle();
    return (static_cast<uint64_t>(object->Components().size()) << 48) ^ (static_cast<uint64_t>(last.index) << 20) ^
           last.generation;
}

float Radians(float degrees) { return degrees * glm::pi<float>() / 180; }
float Degrees(float radians) { return radians * 180 / glm::pi<float>(); }

glm::vec2 Rotate(glm::vec2 v, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

/// A list whose first element lives inside it: nearly every collider has one shape, and the
/// step visits every collider, so its shape should not be a pointer away.
template <class T>
class InlineList {
public:
    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    T& operator[](size_t i) { return i == 0 ? first : rest[i - 1]; }
    const T& operator[](size_t i) const { return i == 0 ? first : rest[i - 1]; }
    void push_back(const T& value) {
        if (count++ == 0)
            first = value;
        else
            rest.push_back(value);
    }
    void clear() {
        count = 0;
        rest.clear();
    }

    template <class List, class V>
    struct Iterator {
        List* list;
        size_t at;
        V& operator*() const { return (*list)[at]; }
        Iterator& operator++() {
            ++at;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at != other.at; }
    };
    Iterator<InlineList, T> begin() { return {this, 0}; }
    Iterator<InlineList, T> end() { return {this, count}; }
    Iterator<const InlineList, const T> begin() const { return {this, 0}; }
    Iterator<const InlineList, const T> end() const { return {this, count}; }

private:
    T first{};
    std::vector<T> rest;
    size_t count = 0;
};

struct Physics::BodyEntry {
    Body* body = nullptr;  // null: a free slot
    uint32_t id = 0;       // in the world, once pushed
    BodySettings settings;
    glm::vec2 written{0, 0};  // what the last step wrote to the object, to tell a jump by the game
    float writtenRotation = 0;
    glm::vec2 previous{0, 0}, current{0, 0};
};

/// A collider's slot. It outlives the collider until the step that reports its last contacts, so
/// that a shape's user value (the slot) always leads to what made it.
struct Physics::ColliderEntry {
    // What queueing a contact reads comes first, in one cache line.
    uint32_t hooks = HookContact;  // the contact hooks of the components on its object and its body's
    Handle handle;                 // the collider's, to tell whether it still exists
    Handle objectHandle;           // its object's
    Ref<Object> bodyObject;        // the body's object when it is not the collider's own
    Collider* collider = nullptr;  // null once unregistered
    bool bullet = false;
    int bodySlot = -1;
    bool bound = false;  // its shapes are in the world
    InlineList<uint32_t> shapes;
    InlineList<ShapeSettings> cached;
    glm::mat3 matrix{1};
    int version = 0;
    uint64_t componentsSignature = 0;  // of those components when `hooks` was found
    bool heard = false;
};

/// A contact waiting for delivery, by handles: each side is found again when it is delivered,
/// so whatever a callback destroyed meanwhile reads as gone.
struct Physics::Delivery {
    ContactPhase phase;
    Handle a, b;               // the colliders
    Handle objectA, objectB;   // their objects
    Ref<Object> bodyA, bodyB;  // the body's object when it is not the collider's own
    bool listensA, listensB;
    glm::vec2 normal, point;
    bool trigger;
};

Physics::Physics(App& app) : app(app) {
    // Which layers meet is a setting of the game; a world without content has them all meet.
    if (!app.Config().contentFolder.empty())
        if (const nlohmann::json* layers = app.GetContent().FindSetting("physics")) ReadSettings(*layers);
}
Physics::~Physics() = default;

// Registration.

void Physics::Register(Body& body) {
    int slot;
    if (!freeBodySlots.empty()) {
        slot = freeBodySlots.back();
        freeBodySlots.pop_back();
    } else {
        slot = static_cast<int>(bodies.size());
        bodies.emplace_back();
    }
    bodies[slot] = BodyEntry{};
    bodies[slot].body = &body;
    body.slot = slot;
    body.physics = this;
    bodyOfObject[&body.GetObject()] = slot;
    // Colliders below now belong to this body: they rebind at the next push.
    for (Collider* collider : body.GetObject().GetAllInChildren<Collider>(true))
        if (collider->slot >= 0 && collider->physics == this) Unbind(colliders[collider->slot]);
}

void Physics::Unregister(Body& body) {
    if (body.physics != this || body.slot < 0) return;
    int slot = body.slot;
    for (ColliderEntry& entry : colliders)
        if (entry.collider && entry.bodySlot == slot) Unbind(entry);
    for (Collider* collider : body.GetObject().GetAllInChildren<Collider>(true))
        if (collider->slot >= 0 && collider->physics == this) Unbind(colliders[collider->slot]);
    if (bodies[slot].id) world.RemoveBody(bodies[slot].id);
    bodyOfObject.erase(&body.GetObject());
    bodies[slot] = BodyEntry{};
    freeBodySlots.push_back(slot);
    body.slot = -1;
    body.physics = nullptr;
}

uint32_t Physics::WorldIdOf(Body& body) {
    if (body.physics != this || body.slot < 0) return 0;
    BodyEntry& entry = bodies[body.slot];
    if (!entry.id) PushBody(entry);
    return entry.id;
}

void Physics::Register(Collider& collider) {
    int slot;
    if (!freeColliderSlots.empty()) {
        slot = freeColliderSlots.back();
        freeColliderSlots.pop_back();
    } else {
        slot = static_cast<int>(colliders.size());
        colliders.emplace_back();
    }
    colliders[slot] = ColliderEntry{};
    colliders[slot].collider = &collider;
    colliders[slot].handle = collider.GetHandle();
    colliders[slot].objectHandle = collider.GetObject().GetHandle();
    collider.slot = slot;
    collider.physics = this;
}

void Physics::Unregister(Collider& collider) {
    if (collider.physics != this || collider.slot < 0) return;
    int slot = collider.slot;
    Unbind(colliders[slot]);
    colliders[slot].collider = nullptr;
    releasedColliderSlots.push_back(slot);
    collider.slot = -1;
    collider.physics = nullptr;
}

void Physics::ResetMotion(Collider& collider) {
    if (collider.physics != this || collider.slot < 0) return;
    ColliderEntry& entry = colliders[collider.slot];
    if (!entry.bound) return;  // not in the world yet: it starts where it will be
    PushCollider(entry);
    for (uint32_t shape : entry.shapes) world.ResetMotion(shape);
}

void Physics::Unbind(ColliderEntry& entry) {
    for (uint32_t shape : entry.shapes) world.RemoveShape(shape);
    entry.shapes.clear();
    entry.cached.clear();
    entry.bound = false;
    entry.bodySlot = -1;
}

void Physics::Bind(ColliderEntry& entry) {
    Collider& collider = *entry.collider;
    Object& object = collider.GetObject();
    entry.bodySlot = -1;
    for (const Object* at = &object; at; at = at->Parent()) {
        auto found = bodyOfObject.find(at);
        if (found != bodyOfObject.end()) {
            entry.bodySlot = found->second;
            break;
        }
    }
    uint32_t bodyId = 0;
    entry.bodyObject = nullptr;
    entry.bullet = collider.bullet;
    if (entry.bodySlot >= 0) {
        BodyEntry& body = bodies[entry.bodySlot];
        if (!body.id) PushBody(body);
        bodyId = body.id;
        if (&body.body->GetObject() != &object) entry.bodyObject = &body.body->GetObject();
    }
    entry.matrix = object.WorldMatrix();
    entry.version = collider.ShapeVersion();
    scratch.clear();
    collider.MakeShapes(entry.matrix, scratch);
    Pose pose = bodyId ? world.GetPose(bodyId) : Pose{};
    for (ShapeSettings& shape : scratch) {
        shape.trigger = collider.trigger;
        shape.bullet = collider.bullet;
        shape.layer = object.Layer();
        shape.user = static_cast<uint64_t>(collider.slot);
        if (bodyId) {
            shape.center = Rotate(shape.center - pose.position, -pose.angle);
            shape.angle -= pose.angle;
        }
        entry.shapes.push_back(world.AddShape(shape, bodyId));
        entry.cached.push_back(shape);
    }
    entry.bound = true;
    entry.hooks = HookContact;
    entry.heard = false;
    Hear(entry);
}

// The step.

void Physics::PushBody(BodyEntry& entry) {
    Body& body = *entry.body;
    Object& object = body.GetObject();
    glm::vec2 position = object.Position();
    float rotation = object.Rotation();
    if (!entry.id) {
        entry.settings = body.Settings();
        entry.id = world.AddBody(entry.settings, Pose{position, Radians(rotation)});
        world.SetVelocity(entry.id, body.velocity);
        entry.written = entry.previous = entry.current = position;
        entry.writtenRotation = rotation;
        return;
    }
    BodySettings settings = body.Settings();
    if (!SameSettings(settings, entry.settings)) {
        entry.settings = settings;
        world.SetBodySettings(entry.id, settings);
    }
    if (position != entry.written || rotation != entry.writtenRotation) {
        world.Teleport(entry.id, Pose{position, Radians(rotation)});
        entry.written = entry.previous = entry.current = position;
        entry.writtenRotation = rotation;
    }
}

void Physics::PushCollider(ColliderEntry& entry) {
    if (!entry.bound) {
        Bind(entry);
        return;
    }
    Hear(entry);
    Collider& collider = *entry.collider;
    const Object& object = collider.GetObject();
    const glm::mat3& matrix = object.WorldMatrix();
    int layer = object.Layer();
    if (collider.FixedShape() && matrix == entry.matrix && collider.ShapeVersion() == entry.version &&
        (entry.cached.empty() || entry.cached[0].layer == layer))
        return;
    entry.matrix = matrix;
    entry.version = collider.ShapeVersion();
    entry.bullet = collider.bullet;
    scratch.clear();
    collider.MakeShapes(matrix, scratch);
    if (scratch.size() != entry.shapes.size()) {
        Unbind(entry);
        Bind(entry);
        return;
    }
    uint32_t bodyId = entry.bodySlot >= 0 ? bodies[entry.bodySlot].id : 0;
    Pose pose = bodyId ? world.GetPose(bodyId) : Pose{};
    for (size_t i = 0; i < scratch.size(); ++i) {
        ShapeSettings& shape = scratch[i];
        shape.trigger = collider.trigger;
        shape.bullet = collider.bullet;
        shape.layer = layer;
        shape.user = entry.cached[i].user;
        if (bodyId) {
            shape.center = Rotate(shape.center - pose.position, -pose.angle);
            shape.angle -= pose.angle;
        }
        ShapeSettings& cached = entry.cached[i];
        if (SameShapes(shape, cached)) continue;
        glm::vec2 center = shape.center;
        shape.center = cached.center;
        bool onlyMoved = !bodyId && SameShapes(shape, cached);
        shape.center = center;
        if (onlyMoved)
            world.MoveShape(entry.shapes[i], center);
        else
            world.UpdateShape(entry.shapes[i], shape);
        cached = shape;
    }
}

void Physics::PushScene() {
    for (BodyEntry& entry : bodies)
        if (entry.body) PushBody(entry);
    for (ColliderEntry& entry : colliders)
        if (entry.collider) PushCollider(entry);
}

void Physics::PullScene() {
    for (BodyEntry& entry : bodies) {
        if (!entry.body || !entry.id) continue;
        Pose pose = world.GetPose(entry.id);
        entry.previous = world.PreviousPose(entry.id).position;
        entry.current = pose.position;
        if (entry.settings.kind == BodyKind::Static) continue;
        Object& object = entry.body->GetObject();
        object.SetPosition(pose.position);
        if (!entry.settings.freezeRotation) object.SetRotation(Degrees(pose.angle));
        entry.written = object.Position();
        entry.writtenRotation = object.Rotation();
    }
    // Bullets without a body were stopped at walls: their objects follow.
    for (ColliderEntry& entry : colliders) {
        if (!entry.bullet || !entry.collider || !entry.bound || entry.bodySlot >= 0) continue;
        glm::vec2 correction{0, 0};
        for (uint32_t shape : entry.shapes)
            if (glm::vec2 c = world.Correction(shape); c != glm::vec2(0, 0)) correction = c;
        if (correction == glm::vec2(0, 0)) continue;
        Object& object = entry.collider->GetObject();
        object.SetPosition(object.Position() + correction);
        for (ShapeSettings& cached : entry.cached) cached.center += correction;
    }
}

void Physics::OnPhysicsSolve() {
    PushScene();
    world.Step(static_cast<float>(Clock::PhysicsStepSeconds));
    PullScene();
    QueueContacts(world.Events());
    syncedFrame = -1;
}

// Contacts.

Collider* Physics::ColliderOf(uint64_t user) const {
    // The generation in the handle makes a match the very collider that made the shape.
    return static_cast<Collider*>(app.Handles().Find(colliders[user].handle));
}

void Physics::Hear(ColliderEntry& entry) {
    const Object* object = &entry.collider->GetObject();
    const Object* body = entry.bodyObject.Get();
    uint64_t signature = ComponentsSignature(object) * 31 + ComponentsSignature(body);
    if (signature == entry.componentsSignature && entry.heard) return;
    entry.componentsSignature = signature;
    entry.heard = true;
    uint32_t hooks = ContactHooks(object) | ContactHooks(body);
    bool quiet = !(hooks & HookContact);
    bool wasQuiet = !(entry.hooks & HookContact);
    entry.hooks = hooks;
    if (quiet != wasQuiet)
        for (uint32_t shape : entry.shapes) world.SetQuiet(shape, quiet);
}

void Physics::QueueContacts(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& event : events) {
        // Who hears was found before the step, from the slots alone: most pairs stop here.
        uint32_t hook = event.phase == ContactPhase::Stay ? HookContactStay : HookContact;
        const ColliderEntry& entryA = colliders[event.userA];
        const ColliderEntry& entryB = colliders[event.userB];
        bool listensA = entryA.hooks & hook, listensB = entryB.hooks & hook;
        if (!listensA && !listensB) continue;
        deliveries.push_back(Delivery{event.phase, entryA.handle, entryB.handle, entryA.objectHandle,
                                      entryB.objectHandle, entryA.bodyObject, entryB.bodyObject, listensA, listensB,
                                      event.normal, event.point, event.trigger});
    }
    // Every slot released before this step has had its last contacts.
    for (int slot : releasedColliderSlots) {
        colliders[slot] = ColliderEntry{};
        freeColliderSlots.push_back(slot);
    }
    releasedColliderSlots.clear();
}

void Physics::OnPhysicsContacts() {
    // Two buffers that swap keep their room from step to step.
    std::swap(delivering, deliveries);
    for (const Delivery& delivery : delivering) {
        if (delivery.listensA) Deliver(delivery, true);
        if (delivery.listensB) Deliver(delivery, false);
    }
    delivering.clear();
}

void Physics::Deliver(const Delivery& delivery, bool sideA) {
    const HandleTable& handles = app.Handles();
    auto* self = static_cast<Collider*>(handles.Find(sideA ? delivery.a : delivery.b));
    if (!self) return;
    auto* other = static_cast<Collider*>(handles.Find(sideA ? delivery.b : delivery.a));
    // A destroyed other side reads empty: its contacts end with Exit and nothing else.
    if (!other && delivery.phase != ContactPhase::Exit) return;
    Contact contact;
    contact.other = Ref<Object>(static_cast<Object*>(handles.Find(sideA ? delivery.objectB : delivery.objectA)));
    contact.otherCollider = Ref<Component>(other);
    contact.selfCollider = Ref<Component>(self);
    contact.normal = sideA ? delivery.normal : -delivery.normal;
    contact.point = delivery.point;
    contact.trigger = delivery.trigger;

    static constexpr App::ContactPhase Phases[] = {App::ContactPhase::Enter, App::ContactPhase::Stay,
                                                   App::ContactPhase::Exit};
    App::ContactPhase phase = Phases[static_cast<int>(delivery.phase)];
    app.DeliverContact(self->GetObject(), phase, contact);
    if (Object* body = (sideA ? delivery.bodyA : delivery.bodyB).Get()) app.DeliverContact(*body, phase, contact);
}

// Queries.

void Physics::SyncForQuery() {
    int64_t frame = app.Time().FrameCount();
    if (frame == syncedFrame) return;
    PushScene();
    syncedFrame = frame;
}

namespace {

std::vector<Collider*> Distinct(const std::vector<Collider*>& found) {
    std::vector<Collider*> result;
    for (Collider* collider : found)
        if (collider && std::find(result.begin(), result.end(), collider) == result.end()) result.push_back(collider);
    return result;
}

}  // namespace

std::vector<Collider*> Physics::OverlapCircle(glm::vec2 center, float radius, uint32_t layers, bool triggers) {
    SyncForQuery();
    std::vector<Collider*> found;
    for (const QueryHit& hit : world.Overlap(WorldShape::Circle(center, radius), QueryFilter{layers, triggers}))
        found.push_back(ColliderOf(hit.user));
    return Distinct(std::move(found));
}

std::vector<Collider*> Physics::OverlapBox(glm::vec2 center, glm::vec2 size, float angleDegrees, uint32_t layers,
                                           bool triggers) {
    SyncForQuery();
    std::vector<Collider*> found;
    auto area = WorldShape::Box(center, size * 0.5f, Radians(angleDegrees));
    for (const QueryHit& hit : world.Overlap(area, QueryFilter{layers, triggers}))
        found.push_back(ColliderOf(hit.user));
    return Distinct(std::move(found));
}

std::vector<Collider*> Physics::OverlapPoint(glm::vec2 point, uint32_t layers, bool triggers) {
    return OverlapCircle(point, 0, layers, triggers);
}

std::vector<Physics::Hit> Physics::RaycastAll(glm::vec2 from, glm::vec2 direction, float distance, uint32_t layers,
                                              bool triggers) {
    SyncForQuery();
    std::vector<Hit> hits;
    for (const QueryHit& hit : world.RaycastAll(from, direction, distance, QueryFilter{layers, triggers})) {
        Collider* collider = ColliderOf(hit.user);
        if (!collider) continue;
        hits.push_back(Hit{collider, &collider->GetObject(), hit.point, hit.normal, hit.distance});
    }
    return hits;
}

std::optional<Physics::Hit> Physics::Raycast(glm::vec2 from, glm::vec2 direction, float distance, uint32_t layers,
                                             bool triggers) {
    auto hits = RaycastAll(from, direction, distance, layers, triggers);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

// Drawing between steps.

float Physics::Alpha() const {
    // Steps run while they are due, so the last one trails game time by less than a step.
    const Clock& clock = app.Time();
    double behind = clock.Time() - clock.physicsTime;
    return std::clamp(static_cast<float>(behind / Clock::PhysicsStepSeconds), 0.0f, 1.0f);
}

glm::vec2 Physics::InterpolatedPosition(const Object& object) const { return InterpolatedPosition(object, Alpha()); }

glm::vec2 Physics::InterpolatedPosition(const Object& object, float alpha) const {
    for (const Object* at = &object; at; at = at->Parent()) {
        auto found = bodyOfObject.find(at);
        if (found == bodyOfObject.end()) continue;
        const BodyEntry& entry = bodies[found->second];
        glm::vec2 between = entry.previous + (entry.current - entry.previous) * alpha;
        return object.Position() + (between - entry.current);
    }
    return object.Position();
}

}  // namespace md
