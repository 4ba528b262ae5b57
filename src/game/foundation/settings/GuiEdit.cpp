/*
 * Runs the edit mode in which HUD controls are dragged and scaled, and keeps the result in the
 * settings store. GuiEdit holds the mode flag and the selected element; each UiEditElement finds
 * it through GuiEdit::s() and ignores pointer input while the flag is off. A drag or click selects
 * the element, which puts its scale on the slider, and SetScale then acts on that selection.
 * Leaving the mode saves every listed element, and LoadAll puts the stored values back, falling
 * back to each element's defaults.
 */
#include "game/foundation/settings/GuiEdit.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Object.h"
#include "engine/ui/Controls.h"
#include "engine/ui/UiRect.h"
#include "game/foundation/store/DataManager.h"

namespace md {

// turnOn and currentEdit are not registered: they are run-time state, set by SetPanel and Select.
void GuiEdit::Describe(Type<GuiEdit>& type) {
    type.Field("panel", &GuiEdit::panel)
        .Field("tochArea", &GuiEdit::tochArea)
        .Field("slider", &GuiEdit::slider)
        .Method("SetPanel", &GuiEdit::SetPanel)
        .Method("ResetToDefault", &GuiEdit::ResetToDefault)
        .Method("SetScale", &GuiEdit::SetScale)
        .Method("LoadAll", &GuiEdit::LoadAll);
}
MD_COMPONENT(GuiEdit);

// The first editor created takes the shared slot; a second one leaves it alone.
void GuiEdit::OnCreate() {
    if (!held->Get()) *held = Ref<GuiEdit>(this);
}

// Only the holder empties the slot, so destroying a duplicate does not take the working editor
// away from the elements.
void GuiEdit::OnDestroy() {
    if (held->Get() == this) *held = Ref<GuiEdit>();
}

// Turning off also saves, so the layout is written once on closing and not during each drag.
void GuiEdit::SetPanel(bool isOn) {
    turnOn = isOn;
    for (auto& element : tochArea)
        if (element) element->SetPanel(isOn);
    if (panel) panel->SetActive(isOn);
    if (!isOn) Save();
}

void GuiEdit::Save() {
    for (auto& element : tochArea)
        if (element) element->Save();
}

void GuiEdit::LoadAll() {
    for (auto& element : tochArea)
        if (element) element->Load();
}

// Only starts the animations back; the stored values stay as they are until the next Save.
void GuiEdit::ResetToDefault() {
    for (auto& element : tochArea)
        if (element) element->ResetDefault();
}

// Set without notifying, so that a slider bound to SetScale does not send the value straight back
// to the element.
void GuiEdit::SetSliderScale(float val) {
    if (slider) slider->SetWithoutNotify(val);
}

void GuiEdit::SetScale(float val) {
    if (currentEdit) currentEdit->SetScale(val);
}

// Clears first, so running it twice does not list an element twice.
void GuiEdit::AutoGetData() {
    tochArea.clear();
    for (UiEditElement* element : GetApp().FindAll<UiEditElement>(true)) tochArea.emplace_back(element);
}

void GuiEdit::Select(UiEditElement& element) {
    currentEdit = Ref<UiEditElement>(&element);
    SetSliderScale(element.ScaleX());
}

// Drags the editor's own rectangle, whatever the edit mode; the controls have their own OnDrag.
void GuiEdit::OnDrag(const PointerEvent& event) {
    if (auto* rect = Get<UiRect>()) rect->position += event.delta;
}

void UiEditElement::Describe(Type<UiEditElement>& type) {
    type.Field("rectTransform", &UiEditElement::rectTransform)
        .Field("disableTouch", &UiEditElement::disableTouch)
        .Field("name", &UiEditElement::name)
        .Field("defaultPos", &UiEditElement::defaultPos)
        .Field("defaultScale", &UiEditElement::defaultScale);
}
MD_COMPONENT(UiEditElement);

void UiEditElement::OnCreate() {
    if (!rectTransform) rectTransform = Ref<UiRect>(Get<UiRect>());
}

// Looks the rectangle up again when the reference is empty, which covers calls made before
// OnCreate. The result is dereferenced, so the object must carry a UiRect.
UiRect& UiEditElement::Rect() {
    if (!rectTransform) rectTransform = Ref<UiRect>(Get<UiRect>());
    return *rectTransform;
}

// The editor treats scale as uniform: x is read for both axes, and SetScale writes the same value
// to both.
float UiEditElement::ScaleX() const { return GetObject().Local().scale.x; }

// The keys are built from `name`, so it must be unique among the controls; two with the same name
// would overwrite each other's place. The third number is a filler that Load does not read.
void UiEditElement::Save() {
    glm::vec2 position = Rect().position;
    DataManagerStore::Save(getKeyForPos(), nlohmann::json::array({position.x, position.y, 0}));
    DataManagerStore::Save(getKeyForScale(), ScaleX());
}

// A stored position counts only if it is an array starting with two numbers: [120, -40, 0] gives
// (120, -40), while [120] or a string gives the default place. The check comes before
// get<float>(), which throws on other types.
void UiEditElement::Load() {
    nlohmann::json fallback = nlohmann::json::array({defaultPos.x, defaultPos.y, defaultPos.z});
    nlohmann::json stored = DataManagerStore::Load(getKeyForPos(), fallback);
    glm::vec2 position{defaultPos.x, defaultPos.y};
    if (stored.is_array() && stored.size() >= 2 && stored[0].is_number() && stored[1].is_number())
        position = {stored[0].get<float>(), stored[1].get<float>()};
    Rect().position = position;
    SetScale(DataManagerStore::Load(getKeyForScale(), defaultScale.x));
}

// Changes a copy of the whole transform, so everything but the scale is kept.
void UiEditElement::SetScale(float val) {
    Transform local = GetObject().Local();
    local.scale = {val, val};
    GetObject().SetLocal(local);
}

void UiEditElement::AutoSetup() {
    rectTransform = Ref<UiRect>(Get<UiRect>());
    defaultPos = {Rect().position, 0};
    defaultScale = {GetObject().Local().scale, 1};
}

void UiEditElement::ResetDefault() {
    Tweens& tweens = GetApp().GetTweens();
    // Earlier animations are cancelled first; otherwise a second reset would leave two tweens
    // writing the same position and scale.
    tweens.Cancel(moving);
    tweens.Cancel(scaling);
    glm::vec2 from = Rect().position, to{defaultPos.x, defaultPos.y};
    float fromScale = ScaleX(), toScale = defaultScale.x;
    Ref<UiEditElement> self(this);
    TweenSpec move;
    move.duration = timeAnimation;
    move.ease = Ease::OutCubic;
    move.unscaled = true;
    // Interpolates from the place held when the reset began: from x 200 to 100, t = 0.25 gives
    // 175. The Ref is tested because the element may be gone before the tween ends.
    move.update = [self, from, to](float t) {
        if (self) self->Rect().position = from + (to - from) * t;
    };
    moving = tweens.Start(&GetObject(), std::move(move));
    TweenSpec scale;
    scale.duration = timeAnimation;
    scale.ease = Ease::OutCubic;
    scale.unscaled = true;
    scale.update = [self, fromScale, toScale](float t) {
        if (self) self->SetScale(fromScale + (toScale - fromScale) * t);
    };
    scaling = tweens.Start(&GetObject(), std::move(scale));
}

void UiEditElement::SetPanel(bool isOn) {
    for (auto& object : disableTouch) {
        if (!object) continue;
        // The element is itself a PointerHandler, so it is skipped when its own object is in the
        // list; switched off, it could not be dragged in the very mode that needs it.
        for (const auto& component : object->Components())
            if (dynamic_cast<PointerHandler*>(component.get()) && component.get() != this) component->SetEnabled(!isOn);
    }
}

bool UiEditElement::WantsDrag() const {
    GuiEdit* editor = GuiEdit::s();
    return editor && editor->turnOn;
}

void UiEditElement::OnDrag(const PointerEvent& event) {
    GuiEdit* editor = GuiEdit::s();
    if (!editor || !editor->turnOn) return;
    Rect().position += event.delta;
    // Selecting on every drag event makes the control last moved the one the slider scales.
    editor->Select(*this);
}

void UiEditElement::OnPointerClick(const PointerEvent& event) {
    GuiEdit* editor = GuiEdit::s();
    if (editor && editor->turnOn) editor->Select(*this);
}

}  // namespace md
