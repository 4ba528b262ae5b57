// Keeps an object's position the same on every client: its owner sends the position about 15
// times a second when it has moved, and the copies glide towards the last one they heard, or
// jump there when it is far (a teleport). Needs a NetworkView on the same object.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Type.h"

namespace md {

class NetworkTransform : public Component {
public:
    static constexpr double SendInterval = 1.0 / 15;
    static constexpr float SnapDistance = 1.0f;  // farther than this a copy jumps
    static constexpr float Sharpness = 12;       // a copy closes this share of the gap per second, roughly

    static void Describe(Type<NetworkTransform>&) {}

    /// A position heard from the owner.
    void Receive(glm::vec2 position);

    void OnLateFrame() override;

private:
    glm::vec2 target{0, 0};
    bool heard = false;
    double sinceSent = SendInterval;
    glm::vec2 lastSent{0, 0};
    bool sent = false;
};

}  // namespace md
