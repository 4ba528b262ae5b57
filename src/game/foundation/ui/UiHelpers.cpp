/*
 * Holds small UI components that mostly pass a call on to the object or widget they refer to.
 * Those with a single reference do nothing when it is empty, whereas ImageAndTextUI works by index
 * and expects a valid one. The Click methods are registered by name in Describe, next to the
 * fields they use.
 */
#include "game/foundation/ui/UiHelpers.h"

#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/foundation/util/ColorUtils.h"

namespace md {

void UltimatePanel::Describe(Type<UltimatePanel>& type) {
    type.Field("emailPanel", &UltimatePanel::emailPanel)
        .Method("SetEmailPanel", &UltimatePanel::SetEmailPanel)
        .Method("TurnOffAll", &UltimatePanel::TurnOffAll);
}

void UltimatePanel::SetEmailPanel(bool isOn) {
    if (Object* mail = emailPanel.Get()) mail->SetActive(isOn);
}

void ImageAndTextUI::Describe(Type<ImageAndTextUI>& type) {
    type.Field("image", &ImageAndTextUI::image).Field("text", &ImageAndTextUI::text);
}

// `at` throws std::out_of_range for an index past the end. A negative index throws too, since the
// cast turns -1 into the largest size_t. The slot must refer to a live image.
void ImageAndTextUI::SetColorImage(int index, glm::vec4 color) { image.at(static_cast<size_t>(index))->colour = color; }

void ImageAndTextUI::SetText(int index, const std::string& newText) {
    text.at(static_cast<size_t>(index))->text = newText;
}

void ImageAndTextUI::SetImageColorV(int index, float v) {
    UiImage& target = *image.at(static_cast<size_t>(index));
    // Starts from the present colour, so repeated calls replace the brightness and do not add up.
    target.colour = ColorUtils::SetV(target.colour, v);
}

void ImageAndTextUI::SetTextColorV(int index, float v) {
    UiText& target = *text.at(static_cast<size_t>(index));
    target.colour = ColorUtils::SetV(target.colour, v);
}

void ImageControl::Describe(Type<ImageControl>& type) { type.Field("images", &ImageControl::images); }

void DragUI::Describe(Type<DragUI>& type) { type.Field("rect", &DragUI::rect); }

void DragUI::OnDrag(const PointerEvent& event) {
    // Adds the movement rather than jumping to the pointer, so the grab point does not matter:
    // (10, 20) with a delta of (3, -1) becomes (13, 19).
    if (UiRect* moved = rect.Get()) moved->position += event.delta;
}

// Asked afresh at each call, so a changed canvas scale is picked up.
float GetMyCanvas::getScaleFac() { return GetApp().Get<UiSystem>().CanvasScale(); }

void InteractablebObject::Describe(Type<InteractablebObject>& type) {
    type.Field("eventClick", &InteractablebObject::eventClick).Method("Click", &InteractablebObject::Click);
}

void InteractablebObject::Click() { InvokeAll(eventClick); }

void InteractiveBoardOpenPanel::Describe(Type<InteractiveBoardOpenPanel>& type) {
    type.Field("panel", &InteractiveBoardOpenPanel::panel).Method("Click", &InteractiveBoardOpenPanel::Click);
}

void InteractiveBoardOpenPanel::Click() {
    // Only ever opens: a second click leaves the panel active, and hiding it is up to other code.
    if (Object* shown = panel.Get()) shown->SetActive(true);
}

MD_COMPONENT(UltimatePanel);
MD_COMPONENT(ImageAndTextUI);
MD_COMPONENT(ImageControl);
MD_COMPONENT(DragUI);
MD_COMPONENT(GetMyCanvas);
MD_COMPONENT(InteractablebObject);
MD_COMPONENT(InteractiveBoardOpenPanel);

}  // namespace md
