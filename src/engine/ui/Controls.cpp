/*
 * Turns pointer and key input into an on/off state, a number along a track, or a stick direction.
 * Toggle and Slider part storing from telling: SetWithoutNotify stores and redraws, and the full
 * setter then runs the bound actions and the signal if the value changed. Joystick has no signal
 * and is read through Direction; it keeps the finger's tilt and the keys' tilt apart, and the
 * finger's wins while one is down.
 */
#include "engine/ui/Controls.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiSystem.h"

namespace md {

void Toggle::Describe(Type<Toggle>& type) {
    type.Field("isOn", &Toggle::isOn)
        .Field("interactable", &Toggle::interactable)
        .Field("checkmark", &Toggle::checkmark)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
}
MD_COMPONENT(Toggle);

void Toggle::SetIsOn(bool value) {
    // Setting the same state again tells nobody, so a listener that sets the toggle back to its
    // current state does not cause a loop.
    if (value == isOn) return;
    SetWithoutNotify(value);
    InvokeAll(onValueChanged);
    changed.Emit(isOn);
}

void Toggle::SetWithoutNotify(bool value) {
    isOn = value;
    Show();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (interactable) SetIsOn(!isOn);
}

void Toggle::Show() {
    if (Object* mark = checkmark.Get()) mark->SetActive(isOn);
}

void Slider::Describe(Type<Slider>& type) {
    type.Field("value", &Slider::value)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("interactable", &Slider::interactable)
        .Field("fill", &Slider::fill)
        .Field("handle", &Slider::handle)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}
MD_COMPONENT(Slider);

void Slider::SetWithoutNotify(float newValue) {
    // The limits may be given in reverse, but clamp needs them in order. A NaN or infinite value
    // becomes the lower limit.
    float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    value = std::clamp(std::isfinite(newValue) ? newValue : low, low, high);
    if (wholeNumbers) value = std::round(value);
    Show();
}

void Slider::SetValue(float newValue) {
    float before = value;
    SetWithoutNotify(newValue);
    // Compared after bounding, so dragging on past the end of the track sends no further changes.
    if (value == before) return;
    InvokeAll(onValueChanged);
    changed.Emit(value);
}

// An empty range gives 0 instead of a division by zero. A reversed one works too: from 10 to 0, a
// value of 7.5 gives 0.25.
float Slider::Normalised() const { return maxValue == minValue ? 0 : (value - minValue) / (maxValue - minValue); }

void Slider::Follow(const PointerEvent& event) {
    if (!interactable) return;
    auto* rect = Get<UiRect>();
    if (!rect) return;
    glm::vec2 local = rect->ToLocal(event.position);
    const Rect& area = rect->LocalRect();
    // On an area 200 wide that starts at -100, a touch at -50 gives 0.25, which is 2.5 in a range
    // of 0 to 10. A track without width gives the minimum.
    float t = area.Size().x > 0 ? (local.x - area.min.x) / area.Size().x : 0;
    SetValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::Show() {
    float t = std::clamp(Normalised(), 0.0f, 1.0f);
    if (UiRect* bar = fill.Get()) {
        // The anchors alone set the bar's extent, from the left edge to t, so size and position
        // are zeroed.
        bar->anchorMin = {0, 0};
        bar->anchorMax = {t, 1};
        bar->size = {0, 0};
        bar->position = {0, 0};
    }
    if (UiRect* knob = handle.Get()) {
        knob->anchorMin = knob->anchorMax = {t, 0.5f};
        knob->position = {0, 0};
    }
}

void Joystick::Describe(Type<Joystick>& type) {
    type.Field("floating", &Joystick::floating)
        .Field("keys", &Joystick::keys)
        .Field("radius", &Joystick::radius)
        .Field("deadZone", &Joystick::deadZone)
        .Field("base", &Joystick::base)
        .Field("knob", &Joystick::knob)
        .Method("SetFloating", &Joystick::SetFloating);
}
MD_COMPONENT(Joystick);

void Joystick::OnCreate() {
    // The place a floating stick returns to when the finger lifts.
    if (UiRect* stick = base.Get()) restPosition = stick->position;
}

void Joystick::SetFloating(bool value) {
    floating = value;
    if (UiRect* stick = base.Get()) stick->position = restPosition;
}

void Joystick::OnDisable() {
    Release();
    keyTilt = {0, 0};
}

glm::vec2 Joystick::Direction() const {
    glm::vec2 direction = finger >= 0 ? tilt : keyTilt;
    // Tilts outside the dead zone are not rescaled: with a zone of 0.2, a tilt of 0.1 gives zero
    // and 0.3 stays 0.3.
    return glm::length(direction) < deadZone ? glm::vec2(0) : direction;
}

void Joystick::OnFrame() {
    keyTilt = keys ? GetApp().Get<Input>().KeyTilt() : glm::vec2(0);
    // While a finger holds the stick, Move draws the knob instead.
    if (finger < 0) ShowKnob();
}

void Joystick::OnPointerDown(const PointerEvent& event) {
    finger = event.finger;
    UiRect* stick = base.Get();
    if (floating && stick) {
        // The stick comes to the thumb: its centre moves to the touch, in its parent's space.
        if (Object* parent = stick->GetObject().Parent())
            if (auto* area = parent->Get<UiRect>()) {
                glm::vec2 local = area->ToLocal(event.position);
                // Position counts from the anchor. In a parent whose corner is at (-100, -50),
                // with the anchor at that corner, a touch at (-40, -10) gives (60, 40).
                glm::vec2 anchor = area->LocalRect().min + stick->anchorMin * area->LocalRect().Size();
                stick->position = local - anchor;
            }
        // Move reads the stick's canvas matrix, which would still hold the old place without a new
        // layout, and the tilt would be measured from there.
        GetApp().Get<UiSystem>().Layout();
    }
    Move(event.position);
}

void Joystick::Move(glm::vec2 canvasPoint) {
    UiRect* stick = base.Get();
    if (!stick) stick = Get<UiRect>();
    if (!stick || radius <= 0) return;
    // The stick's local origin, carried into canvas space.
    glm::vec2 centre = glm::vec2(stick->CanvasMatrix() * glm::vec3(0, 0, 1));
    glm::vec2 offset = (canvasPoint - centre) / radius;
    float length = glm::length(offset);
    // With a radius of 50, a touch 20 to the right tilts by 0.4 and one 100 to the right is cut to
    // 1. A touch at the exact centre skips the division by its zero length.
    tilt = length > 1 ? offset / length : offset;
    ShowKnob();
}

void Joystick::Release() {
    // Any negative value means that no finger is down, which hands Direction and the knob back to
    // the keys.
    finger = -1;
    tilt = {0, 0};
    if (floating)
        if (UiRect* stick = base.Get()) stick->position = restPosition;
    ShowKnob();
}

void Joystick::ShowKnob() {
    if (UiRect* handle = knob.Get()) handle->position = (finger >= 0 ? tilt : keyTilt) * radius;
}

}  // namespace md
