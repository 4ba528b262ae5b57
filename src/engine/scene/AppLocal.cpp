/*
 * Gives each AppLocal a number unique in the process and finds the value under that number in the
 * current App's store.
 */
#include "engine/scene/AppLocal.h"

#include <atomic>

#include "engine/scene/App.h"

namespace md {

std::any& AppLocalStore::Slot(size_t index) {
    if (index >= slots.size()) slots.resize(index + 1);
    return slots[index];
}

AppLocalStore& CurrentAppLocals() { return App::Current().Locals(); }

size_t NextAppLocalIndex() {
    static std::atomic<size_t> next{0};
    return next++;
}

}  // namespace md
