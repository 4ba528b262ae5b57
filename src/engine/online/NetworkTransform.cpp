/*
 * Each late frame in a room, sends the position of an object this client controls, or moves a copy
 * towards the target that Receive stored.
 */
#include "engine/online/NetworkTransform.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"

namespace md {

MD_COMPONENT(NetworkTransform);

namespace {
constexpr float StillDistance = 1e-4f;  // a move smaller than this is not sent
}

void NetworkTransform::Receive(glm::vec2 position) {
    target = position;
    if (!heard || glm::distance(position, GetObject().Position()) > SnapDistance) GetObject().SetPosition(position);
    heard = true;
}

void NetworkTransform::OnLateFrame() {
    NetworkView* view = Get<NetworkView>();
    Realtime* realtime = GetApp().Find<Realtime>();
    if (!view || !realtime || !realtime->InRoom()) return;
    float step = GetApp().Time().UnscaledDeltaTime();
    if (view->IsMine()) {
        sinceSent += step;
        glm::vec2 position = GetObject().Position();
        // sinceSent keeps growing while the object rests, so its next move goes out at once; 1e-9
        // absorbs rounding in the summed steps.
        if (sinceSent + 1e-9 < SendInterval || (sent && glm::distance(position, lastSent) < StillDistance)) return;
        realtime->SendState(*view, position);
        sinceSent = 0;
        lastSent = position;
        sent = true;
    } else if (heard) {
        glm::vec2 position = GetObject().Position();
        // At 60 frames a second this is 1 - exp(-0.2), about 0.18 of the gap. The exponential
        // makes the glide to a resting target the same at any frame rate.
        float share = 1 - std::exp(-Sharpness * step);
        GetObject().SetPosition(position + (target - position) * share);
    }
}

}  // namespace md
