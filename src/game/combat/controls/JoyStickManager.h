// Which on-screen movement stick is in use: the fixed one or the floating one, by the setting.
#pragma once

#include "engine/scene/Ref.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class Joystick;

class JoyStickManager : public Singleton<JoyStickManager> {
public:
    static void Describe(Type<JoyStickManager>& type);

    Ref<Joystick> fixedJoystick;
    Ref<Joystick> floatingJoystick;

    /// The floating stick when the floating-joystick setting is on, else the fixed one.
    Joystick* GetJoystick() const;
    /// Shows the stick in use and hides the other.
    void RefeshJoyStickUI();

    void OnCreate() override { RefeshJoyStickUI(); }
};

}  // namespace md
