// A pressable element. It runs its bound actions and its `clicked` signal on a click, shows a
// pressed and a disabled look, and can be pressed from a key too: on a desktop each on-screen
// control carries the key that presses it, and holding the key holds the button.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/scene/Signal.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/UiAction.h"
#include "engine/ui/UiRect.h"

namespace md {

class UiImage;

class Button : public Component, public PointerHandler {
public:
    static void Describe(Type<Button>& type);

    bool interactable = true;
    Key key = Key::Unknown;
    std::string pressedImage;   // swapped onto the image while held; empty: darkened
    std::string disabledImage;  // shown while not interactable; empty: greyed
    std::vector<UiAction> onClick;
    std::vector<UiAction> onPress;    // when it goes down
    std::vector<UiAction> onRelease;  // when it comes up, clicked or not
    Signal<> clicked;
    Signal<> pressed;
    Signal<> released;

    /// Held by a finger or by its key.
    bool IsHeld() const { return fingerHeld || keyHeld; }
    /// Presses and releases it as a click would, for code and tools.
    void Click();
    void SetInteractable(bool value);

    void OnCreate() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void Press();
    void Release();
    void ShowState();

    bool fingerHeld = false;
    bool keyHeld = false;
    std::string normalImage;
    glm::vec4 normalColour{1, 1, 1, 1};
};

}  // namespace md
