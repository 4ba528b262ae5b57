// What a contact callback is told about the other side.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Ref.h"

namespace md {

class Object;
class Component;

struct Contact {
    Ref<Object> other;  // the object whose collider was met
    Ref<Component> otherCollider;
    Ref<Component> selfCollider;
    glm::vec2 normal{0, 0};  // from this collider towards the other
    glm::vec2 point{0, 0};   // a world point of the contact
    bool trigger = false;    // either side is a trigger
};

}  // namespace md
