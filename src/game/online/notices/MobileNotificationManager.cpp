/*
 * Hands notices to the device under numeric ids, which callers hold as strings. The counter for
 * the next id lives in the save store, and cancelling turns the string back into the number.
 */
#include "game/online/notices/MobileNotificationManager.h"

#include <charconv>

#include "engine/platform/Platform.h"
#include "engine/store/SaveStore.h"

namespace md {

MD_COMPONENT(MobileNotificationManager);

std::string MobileNotificationManager::StartSchedule(const std::string& subtitle, const std::string& message,
                                                     DateTime triggerDate) {
    App& app = App::Current();
    auto& store = app.Get<SaveStore>();
    int id = store.Load(NextIdKey, 1);
    // The counter moves on before the notice is scheduled, so the next call gets another id: the
    // first notice is 1, the second 2.
    store.Save(NextIdKey, id + 1);
    int64_t millis = std::chrono::duration_cast<std::chrono::milliseconds>(triggerDate.time_since_epoch()).count();
    app.GetPlatform().Device().ScheduleNotification({id, Title, subtitle, message, millis});
    return std::to_string(id);
}

void MobileNotificationManager::RemoveSchedule(const std::string& id) {
    int number = 0;
    auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
    // The whole string must be a positive number that fits an int: "12" cancels notice 12, while
    // "12a", "0" and an empty string do nothing.
    if (error != std::errc() || end != id.data() + id.size() || number <= 0) return;
    App::Current().GetPlatform().Device().CancelNotification(number);
}

}  // namespace md
