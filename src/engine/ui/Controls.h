// The value controls: a toggle, a slider, and the joysticks that move the hero. Each shows its
// value through child elements that content names, and reports changes by signal and by
// bound actions.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Signal.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/UiAction.h"
#include "engine/ui/UiRect.h"

namespace md {

class Toggle : public Component, public PointerHandler {
public:
    static void Describe(Type<Toggle>& type);

    bool isOn = false;
    bool interactable = true;
    Ref<Object> checkmark;  // shown while on
    std::vector<UiAction> onValueChanged;
    Signal<bool> changed;

    void SetIsOn(bool value);
    /// Sets the value without telling anyone (when a screen loads its settings).
    void SetWithoutNotify(bool value);
    void OnCreate() override { Show(); }
    void OnPointerClick(const PointerEvent& event) override;

private:
    void Show();
};

class Slider : public Component, public PointerHandler {
public:
    static void Describe(Type<Slider>& type);

    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<UiRect> fill;    // stretched from the left to the value
    Ref<UiRect> handle;  // placed at the value
    std::vector<UiAction> onValueChanged;
    Signal<float> changed;

    void SetValue(float newValue);
    void SetWithoutNotify(float newValue);
    float Normalised() const;

    void OnCreate() override { Show(); }
    void OnLateFrame() override { Show(); }
    bool WantsDrag() const override { return interactable; }
    bool DragsAtOnce() const override { return true; }
    void OnBeginDrag(const PointerEvent& event) override { Follow(event); }
    void OnDrag(const PointerEvent& event) override { Follow(event); }

private:
    void Follow(const PointerEvent& event);
    void Show();
};

/// The movement or aiming stick. Fixed: it sits where content put it. Floating: it appears
/// where the thumb lands inside its area and returns when the thumb lifts. On a desktop
/// W, A, S, D tilt the stick whose `keys` is on.
class Joystick : public Component, public PointerHandler {
public:
    static void Describe(Type<Joystick>& type);

    bool floating = false;
    bool keys = false;      // W, A, S, D tilt it
    float radius = 40;      // canvas units the knob can travel
    float deadZone = 0.1f;  // a tilt shorter than this reads as none
    Ref<UiRect> base;
    Ref<UiRect> knob;

    /// The tilt, of length at most 1; zero inside the dead zone.
    glm::vec2 Direction() const;
    bool IsHeld() const { return finger >= 0 || keyTilt != glm::vec2(0); }
    void SetFloating(bool value);

    void OnCreate() override;
    void OnDisable() override;
    void OnFrame() override;
    bool WantsDrag() const override { return true; }
    bool DragsAtOnce() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override { Move(event.position); }
    void OnDrag(const PointerEvent& event) override { Move(event.position); }
    void OnEndDrag(const PointerEvent& event) override { Release(); }
    void OnPointerUp(const PointerEvent& event) override { Release(); }

private:
    void Move(glm::vec2 canvasPoint);
    void Release();
    void ShowKnob();

    int finger = -1;
    glm::vec2 tilt{0, 0};
    glm::vec2 keyTilt{0, 0};
    glm::vec2 restPosition{0, 0};
};

}  // namespace md
