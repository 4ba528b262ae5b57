/*
 * Works out the position on the circle from game time on each frame instead of adding steps, so
 * uneven frames cannot make the orbit drift.
 */
#include "game/combat/controls/CameraLookAt.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/scene/App.h"

namespace md {

void CameraLookAt::Describe(Type<CameraLookAt>& type) {
    type.Field("target", &CameraLookAt::target).Field("radius", &CameraLookAt::radius).Field("vel", &CameraLookAt::vel);
}

void CameraLookAt::OnFrame() {
    float angle = static_cast<float>(GetApp().Time().Time()) * vel;
    Object& object = GetObject();
    object.SetPosition({radius * std::cos(angle), radius * std::sin(angle)});
    if (Object* looked = target.Get()) {
        glm::vec2 to = looked->Position() - object.Position();
        // With no offset there is no direction, so the old rotation stays.
        if (to.x != 0 || to.y != 0) object.SetRotation(glm::degrees(std::atan2(to.y, to.x)));
    }
}

MD_COMPONENT(CameraLookAt);

}  // namespace md
