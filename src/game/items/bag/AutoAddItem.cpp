/*
 * Starts a routine on the first frame that waits DelaySeconds, then issues one console command per
 * id.
 */
#include "game/items/bag/AutoAddItem.h"

#include <string>

#include "game/devtools/DevConsole.h"

namespace md {

void AutoAddItem::OnFirstFrame() {
    Start([](AutoAddItem& self) -> Routine {
        co_await RealSeconds(DelaySeconds);
        for (int id : self.itemId) DevConsole::Execute("AddItem " + std::to_string(id));
    }(*this));
}

MD_COMPONENT(AutoAddItem);

}  // namespace md
