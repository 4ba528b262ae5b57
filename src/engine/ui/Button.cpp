/*
 * Turns pointer events and an optional key into one held state, and runs bound actions before the
 * matching signal for press, release and click. Finger and key are tracked apart: the button goes
 * down with the first of them and comes up with the last. ShowState works out the look from these
 * flags, so they must be set before Press or Release is called.
 */
#include "engine/ui/Button.h"

#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/scene/App.h"
#include "engine/ui/UiImage.h"

namespace md {
namespace {

constexpr glm::vec4 PressedTint{0.75f, 0.75f, 0.8f, 1};
constexpr glm::vec4 DisabledTint{0.5f, 0.5f, 0.55f, 0.8f};

}  // namespace

void Button::Describe(Type<Button>& type) {
    type.Field("interactable", &Button::interactable)
        .Field("key", &Button::key)
        .Field("pressedImage", &Button::pressedImage)
        .Field("disabledImage", &Button::disabledImage)
        .Field("onClick", &Button::onClick)
        .Field("onPress", &Button::onPress)
        .Field("onRelease", &Button::onRelease)
        .Method("Click", &Button::Click)
        .Method("SetInteractable", &Button::SetInteractable);
}
MD_COMPONENT(Button);

void Button::OnCreate() {
    if (auto* image = Get<UiImage>()) {
        // The look at creation is taken as the normal one; ShowState rebuilds image and colour
        // from it and overwrites changes made to the UiImage elsewhere.
        normalImage = image->image;
        normalColour = image->colour;
    }
    ShowState();
}

void Button::OnDisable() {
    if (IsHeld()) {
        // Cleared first so that Release draws the button as up. Its release actions run, but no
        // click follows.
        fingerHeld = keyHeld = false;
        Release();
    }
}

void Button::OnFrame() {
    if (key == Key::Unknown) return;
    Input& input = GetApp().Get<Input>();
    if (input.KeyPressed(key) && interactable && !keyHeld) {
        keyHeld = true;
        if (!fingerHeld) Press();
    } else if (keyHeld && !input.KeyHeld(key)) {
        keyHeld = false;
        // If a finger still holds the button, letting the key go neither releases nor clicks it.
        if (!fingerHeld) {
            Release();
            // Tested after Release, because a release action may have switched the button off.
            if (interactable) {
                InvokeAll(onClick);
                clicked.Emit();
            }
        }
    }
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!interactable) return;
    fingerHeld = true;
    if (!keyHeld) Press();
}

void Button::OnPointerUp(const PointerEvent&) {
    // No release is owed when the press was refused or SetInteractable has already ended it.
    if (!fingerHeld) return;
    fingerHeld = false;
    if (!keyHeld) Release();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (!interactable) return;
    InvokeAll(onClick);
    clicked.Emit();
}

void Button::Click() {
    if (!interactable) return;
    // The held flags stay as they are, so this runs the press and release actions without showing
    // the pressed look.
    Press();
    Release();
    InvokeAll(onClick);
    clicked.Emit();
}

void Button::SetInteractable(bool value) {
    interactable = value;
    if (!interactable && IsHeld()) {
        fingerHeld = keyHeld = false;
        Release();
    }
    ShowState();
}

void Button::Press() {
    ShowState();
    InvokeAll(onPress);
    pressed.Emit();
}

void Button::Release() {
    ShowState();
    InvokeAll(onRelease);
    released.Emit();
}

void Button::ShowState() {
    auto* image = Get<UiImage>();
    if (!image) return;
    bool held = IsHeld();
    image->image = !interactable && !disabledImage.empty() ? disabledImage
                   : held && !pressedImage.empty()         ? pressedImage
                                                           : normalImage;
    glm::vec4 tint{1, 1, 1, 1};
    // A tint stands in only where the state has no image of its own. It multiplies the normal
    // colour: a grey of 0.8 becomes 0.6, 0.6, 0.64 when pressed.
    if (!interactable && disabledImage.empty()) tint = DisabledTint;
    if (held && pressedImage.empty()) tint = PressedTint;
    image->colour = normalColour * tint;
}

}  // namespace md
