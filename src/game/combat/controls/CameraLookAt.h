// A small decorative camera that circles the origin and keeps its face turned to a target.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Type.h"

namespace md {

class CameraLookAt : public Component {
public:
    static void Describe(Type<CameraLookAt>& type);

    Ref<Object> target;
    float radius = 10;
    float vel = 5;  // radians per second

    void OnFrame() override;
};

}  // namespace md
