// The tutorial's way out: a portal that always leads to the hub and marks the tutorial as
// passed.
#pragma once

#include "game/dungeon/run/Portal.h"

namespace md {

class PortalTutorial : public Portal {
public:
    static void Describe(Type<PortalTutorial>& type) { type.Extends<Portal>(); }

    /// The portal's own click first; then, whatever that did (a click too soon after the last
    /// one does nothing), the hub, and the tutorial passed.
    void Click() override;
};

}  // namespace md
