// The co-op questions that monsters ask: whether this client is the room's master, and whether
// a body's network view is owned here. Outside a room every client is its own master.
#pragma once

#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "engine/scene/App.h"
#include "engine/scene/Component.h"
#include "game/foundation/balance/GamePlay.h"

namespace md {

struct MonsterNet {
    /// Alone, or the master client of the co-op room.
    static bool IsMaster() {
        if (!*GamePlay::isMultiplay) return true;
        const Realtime* realtime = App::Current().Find<Realtime>();
        return !realtime || realtime->IsMasterClient();
    }
    /// In co-op and not the master.
    static bool NotMasterInCoop() { return *GamePlay::isMultiplay && !IsMaster(); }
    /// The object is known to the room: it has a network view with an id.
    static bool HasView(const Component& component) {
        const NetworkView* view = component.Get<NetworkView>();
        return view && view->ViewId() != 0;
    }
    /// The component's body is moved by this client: alone always; in co-op when its view is
    /// owned here, or when it has none (a local copy such as a split slime).
    static bool OwnedHere(const Component& component) {
        if (!*GamePlay::isMultiplay || !HasView(component)) return true;
        return component.Get<NetworkView>()->IsMine();
    }
};

}  // namespace md
