#include "game/foundation/AntiDDOS.h"

#include <cmath>

#include "engine/platform/Platform.h"
#include "engine/scene/App.h"

namespace md {

bool AntiDDOS::ActionAllow() {
    double now = App::Current().GetPlatform().RealSeconds();
    // Whole microseconds, so that a request exactly one gap later is refused however the
    // seconds happen to round.
    if (startTime && std::llround((now - *startTime) * 1e6) <= std::llround(miliGap * 1e3)) return false;
    startTime = now;
    return true;
}

}  // namespace md
