/*
 * Registers a numbered view with Realtime for its lifetime and tells whether this client controls
 * it.
 */
#include "engine/online/NetworkView.h"

#include "engine/online/Realtime.h"
#include "engine/scene/Object.h"

namespace md {

MD_COMPONENT(NetworkView);

bool NetworkView::IsMine() const {
    const Realtime* realtime = GetApp().Find<Realtime>();
    if (!realtime || !realtime->InRoom()) return true;
    return owner == 0 ? realtime->IsMasterClient() : owner == realtime->LocalActor();
}

void NetworkView::OnCreate() {
    if (viewId != 0) GetApp().Get<Realtime>().Register(*this);
}

void NetworkView::OnDestroy() {
    // Find, not Get, because there is nothing to unregister from when the service is absent.
    if (Realtime* realtime = GetApp().Find<Realtime>()) realtime->Unregister(*this);
}

}  // namespace md
