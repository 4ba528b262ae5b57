// Local notifications through the device: a reward chest that becomes ready tells the player
// so, and opening it early cancels the notice. Ids are kept in the save store, so a notice
// scheduled before a restart can still be cancelled after it.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Type.h"
#include "game/online/backend/BackendManager.h"

namespace md {

class MobileNotificationManager : public Component {
public:
    static void Describe(Type<MobileNotificationManager>& type) {}

    static constexpr const char* Title = "Morrowdeep";
    static constexpr const char* NextIdKey = "notifications.nextId";

    /// Schedules a notice for triggerDate and returns its id.
    static std::string StartSchedule(const std::string& subtitle, const std::string& message, DateTime triggerDate);
    /// Cancels the pending notice with this id; any other id changes nothing.
    static void RemoveSchedule(const std::string& id);
    static void ShowNativeUI() {}
};

}  // namespace md
