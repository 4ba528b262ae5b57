// Links the run to the parts of the game built after it: the co-op hub, the loading screen,
// the chests and the HUD.
#pragma once

namespace md {

struct RunLinks {
    /// Sets every hook of the run's seams that is not set yet, and connects the screens once.
    static void Install();
};

}  // namespace md
