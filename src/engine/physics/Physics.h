// The physics of the scene: `app.Get<Physics>()`. Each physics step it takes bodies and colliders
// from their objects, solves (see World.h for who meets whom), writes bodies back to their objects
// and then delivers the step's contacts to OnContactEnter/Stay/Exit of every enabled component on
// both colliders' objects (and on their bodies' objects), with the normal from self to other.
// Contacts are queued and delivered after the step, so a callback may change or destroy anything.
// When the other side is destroyed, only Exit is still delivered, and its `other` reads empty.
// Pairs of colliders whose objects have no component with contact hooks are not even looked for,
// and Stay goes only to objects with a component that overrides OnContactStay.
//
// Layers: the settings' `physics: {ignore: [[8, 10]]}` via ReadSettings, or SetLayersMeet.
//
// Drawing reads InterpolatedPosition(object): a body is drawn between its last two steps, by how
// far game time has gone past the last one, so drawing trails the physics by under a step.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/physics/World.h"
#include "engine/scene/App.h"

namespace md {

class Body;
class Collider;

class Physics : public Service {
public:
    explicit Physics(App& app);
    ~Physics() override;

    void OnPhysicsSolve() override;
    void OnPhysicsContacts() override;

    /// Which layers meet. All meet until told otherwise.
    LayerMatrix& Layers() { return world.Layers(); }
    void SetLayersMeet(int a, int b, bool meet) { world.Layers().SetMeet(a, b, meet); }
    /// The settings' `physics` section: `{ignore: [[8, 10], ...]}`. Throws std::invalid_argument.
    void ReadSettings(const nlohmann::json& physics) { world.Layers().Read(physics); }

    struct Hit {
        Collider* collider = nullptr;
        Object* object = nullptr;
        glm::vec2 point{0, 0};
        glm::vec2 normal{0, 0};  // the surface's outward normal
        float distance = 0;
    };
    static constexpr uint32_t AllLayers = LayerMatrix::AllLayers;

    // Queries, over colliders as they stand at the first query of the frame. `layers` is a mask
    // of object layers (1 << layer).
    std::vector<Collider*> OverlapCircle(glm::vec2 center, float radius, uint32_t layers = AllLayers,
                                         bool triggers = true);
    std::vector<Collider*> OverlapBox(glm::vec2 center, glm::vec2 size, float angleDegrees = 0,
                                      uint32_t layers = AllLayers, bool triggers = true);
    std::vector<Collider*> OverlapPoint(glm::vec2 point, uint32_t layers = AllLayers, bool triggers = true);
    std::optional<Hit> Raycast(glm::vec2 from, glm::vec2 direction, float distance, uint32_t layers = AllLayers,
                               bool triggers = true);
    std::vector<Hit> RaycastAll(glm::vec2 from, glm::vec2 direction, float distance, uint32_t layers = AllLayers,
                                bool triggers = true);

    /// Where to draw an object: a body (or anything under one) between its last two steps, by
    /// how far game time has gone into the next step; anything else where it is.
    glm::vec2 InterpolatedPosition(const Object& object) const;
    glm::vec2 InterpolatedPosition(const Object& object, float alpha) const;
    /// How far game time is between the last step and the next, from 0 to 1.
    float Alpha() const;

    PhysicsWorld& World() { return world; }

private:
    friend class Body;
    friend class Collider;
    struct BodyEntry;
    struct ColliderEntry;
    struct Delivery;

    void Register(Body& body);
    void Unregister(Body& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void ResetMotion(Collider& collider);
    void Unbind(ColliderEntry& entry);
    /// The body's id in the world, made there now if the next step has not made it yet.
    uint32_t WorldIdOf(Body& body);
    void Bind(ColliderEntry& entry);

    /// Brings the world up to date with the scene: new bodies and colliders, moved objects.
    void PushScene();
    void PushBody(BodyEntry& entry);
    void PushCollider(ColliderEntry& entry);
    void PullScene();
    void QueueContacts(const std::vector<ContactEvent>& events);
    void Deliver(const Delivery& delivery, bool sideA);
    void SyncForQuery();
    /// The collider behind a shape's user value (its slot), or null once it is destroyed.
    Collider* ColliderOf(uint64_t user) const;
    /// Finds whether anyone hears the collider's contacts, and tells the world.
    void Hear(ColliderEntry& entry);

    App& app;
    PhysicsWorld world;
    std::vector<BodyEntry> bodies;  // by slot
    std::vector<ColliderEntry> colliders;
    std::vector<int> freeBodySlots, freeColliderSlots, releasedColliderSlots;
    std::unordered_map<const Object*, int> bodyOfObject;  // lookups only, never walked
    std::vector<Delivery> deliveries, delivering;
    std::vector<ShapeSettings> scratch;
    int64_t syncedFrame = -1;
};

}  // namespace md
