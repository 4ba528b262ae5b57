/*
 * Places objects, switches or destroys their direct children, and draws random offsets around a
 * point. The setters read the current position first so that the other coordinate survives.
 */
#include "game/foundation/util/VectorMaster.h"

#include <glm/geometric.hpp>
#include <vector>

#include "engine/scene/App.h"
#include "game/foundation/random/RandV2.h"

namespace md {

glm::vec2 VectorMaster::position(const Object& obj) { return obj.Position(); }

// A point exactly on the edge counts as inside.
bool VectorMaster::InCircle(glm::vec3 a, glm::vec3 b, float r) { return glm::distance(a, b) <= r; }

Object& VectorMaster::SetPosX(Object& transform, float x) {
    glm::vec2 at = transform.Position();
    transform.SetPosition({x, at.y});
    return transform;
}

Object& VectorMaster::SetLocalPosY(Object& transform, float y) {
    transform.SetLocalPosition({transform.LocalPosition().x, y});
    return transform;
}

glm::vec2 VectorMaster::RightAhead(const Object& transform) { return transform.Position() + transform.Right(); }

void VectorMaster::SetActiveAllChild(Object& transform, bool active) {
    // Works on a copy, so the loop stays valid if switching a child changes the child list.
    std::vector<Object*> children(transform.Children().begin(), transform.Children().end());
    for (Object* child : children) child->SetActive(active);
}

void VectorMaster::DestroyAllChild(Object& transform, bool /*destroyImediate*/, bool destroyDisabeObject) {
    // A copy of the list, so that each child is examined exactly once whatever is destroyed.
    std::vector<Object*> children(transform.Children().begin(), transform.Children().end());
    // Looks at the child's own flag, so a child switched on under an inactive parent still counts
    // as active.
    for (Object* child : children)
        if (destroyDisabeObject || child->IsActiveSelf()) transform.GetApp().Destroy(child);
}

glm::vec3 VectorMaster::RandPos(glm::vec3 pos, float range) {
    // Separate statements fix the draw order; as constructor arguments the calls could run in any
    // order.
    float x = RandV2::EngineRange(-range, range);
    float y = RandV2::EngineRange(-range, range);
    float z = RandV2::EngineRange(-range, range);
    return pos + glm::vec3(x, y, z);
}

glm::vec2 VectorMaster::RandPos(glm::vec2 pos, float range) {
    float x = RandV2::EngineRange(-range, range);
    float y = RandV2::EngineRange(-range, range);
    return pos + glm::vec2(x, y);
}

// Each axis is at least min away, so the offsets fill four corner squares, not a ring: with 2 and
// 3, (-2.5, 2.1) can occur but (0, 2.5) cannot.
glm::vec2 VectorMaster::RangePosDonut(glm::vec2 pos, float min, float max) {
    float signX = RandV2::Rand01(0.5f) ? 1.f : -1.f;
    float x = RandV2::EngineRange(min, max);
    float signY = RandV2::Rand01(0.5f) ? 1.f : -1.f;
    float y = RandV2::EngineRange(min, max);
    return pos + glm::vec2(signX * x, signY * y);
}

}  // namespace md
