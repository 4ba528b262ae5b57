/*
 * Picks the movement stick from a saved boolean that is read again on every call, so a changed
 * setting shows on screen once RefeshJoyStickUI runs again.
 */
#include "game/combat/controls/JoyStickManager.h"

#include "engine/ui/Controls.h"
#include "game/foundation/store/DataManager.h"

namespace md {

namespace {
constexpr const char* FloatingKey = "set.jsType";
}

void JoyStickManager::Describe(Type<JoyStickManager>& type) {
    type.Field("fixedJoystick", &JoyStickManager::fixedJoystick)
        .Field("floatingJoystick", &JoyStickManager::floatingJoystick)
        .Method("RefeshJoyStickUI", &JoyStickManager::RefeshJoyStickUI);
}

Joystick* JoyStickManager::GetJoystick() const {
    bool floating = Corvix::Internal::DataManager::Load(FloatingKey, false);
    Joystick* wanted = floating ? floatingJoystick.Get() : fixedJoystick.Get();
    // If the floating stick is chosen but its reference is empty, the fixed one stands in; null
    // comes back only when that is missing too.
    return wanted ? wanted : fixedJoystick.Get();
}

void JoyStickManager::RefeshJoyStickUI() {
    Joystick* inUse = GetJoystick();
    for (Joystick* stick : {fixedJoystick.Get(), floatingJoystick.Get()})
        if (stick) stick->GetObject().SetActive(stick == inUse);
}

MD_COMPONENT(JoyStickManager);

}  // namespace md
