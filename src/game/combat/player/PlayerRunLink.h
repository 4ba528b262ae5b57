// Ties the avatar to the run state and the bag: the run's record holds its health and shield,
// the record's changes reach the low-health blink and the other players' bars, and items in the
// world reach the avatar's pick-up, position and curse.
#pragma once

#include "game/combat/player/PlayerSeams.h"

namespace md {

class PlayerRunLink {
public:
    /// The run's record seen as the avatar's run state.
    static IPlayerRun& Record();
    /// Connects the run state's and the items' calls to the local avatar.
    static void Install();
};

}  // namespace md
