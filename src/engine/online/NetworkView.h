// Marks an object as the same thing on every client of a room: a view id that all of them
// share, and the actor that owns it. Views placed in a scene carry a fixed id below ViewBlock
// and belong to the room (the master client acts for them); networked copies are numbered by
// their owner. Remote calls and positions are addressed to views.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Type.h"

namespace md {

class NetworkView : public Component {
public:
    static void Describe(Type<NetworkView>& type) {
        type.Field("viewId", &NetworkView::viewId).Field("ownerOnly", &NetworkView::ownerOnly);
    }

    int32_t ViewId() const { return viewId; }
    /// The owning actor; 0 for the room's own views.
    int32_t Owner() const { return owner; }
    /// This client controls it: its owner, the master for the room's views, or alone.
    bool IsMine() const;

    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class Realtime;
    int32_t viewId = 0;
    int32_t owner = 0;
    /// Only its owner (the master, for the room's views) may call it: an avatar, whose calls
    /// say what its player did.
    bool ownerOnly = false;
};

}  // namespace md
