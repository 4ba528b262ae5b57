/*
 * Holds the state of each control and shows it through linked elements. TextField reads typed
 * input each frame while it has focus. Dropdown and Selector send a pick through one setter, which
 * bounds the index, skips an unchanged one, redraws, and then runs the bound actions and the
 * signal. Carousel keeps a page number and a separate drag offset, and places its strip from both
 * late in the frame. Draggable moves its own object by the pointer's steps.
 */
#include "engine/ui/Choosers.h"

#include <algorithm>
#include <cmath>

#include "base/Text.h"
#include "engine/input/Input.h"
#include "engine/scene/App.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

namespace md {
namespace {

// Seconds the caret stays visible, and then hidden, in each blink.
constexpr double CaretPeriod = 0.5;

}  // namespace

void TextField::Describe(Type<TextField>& type) {
    type.Field("text", &TextField::text)
        .Field("placeholder", &TextField::placeholder)
        .Field("password", &TextField::password)
        .Field("maxLength", &TextField::maxLength)
        .Field("interactable", &TextField::interactable)
        .Field("label", &TextField::label)
        .Field("onEndEdit", &TextField::onEndEdit)
        .Method("Focus", &TextField::Focus);
}
MD_COMPONENT(TextField);

void TextField::Focus() {
    if (!interactable || focused) return;
    // One field takes the keys at a time.
    for (TextField* other : GetApp().FindAll<TextField>())
        if (other != this && other->focused) other->EndEdit();
    focused = true;
    // Restarts the blink, so the caret is visible as soon as entry starts.
    caretTime = GetApp().Time().UnscaledTime();
    // Must come after the other fields have ended, since EndEdit turns text input off.
    GetApp().GetPlatform().SetTextInput(true);
    Show();
}

void TextField::EndEdit() {
    if (!focused) return;
    // Cleared before the callbacks, so an EndEdit called from one of them returns at once and
    // nothing is submitted twice.
    focused = false;
    GetApp().GetPlatform().SetTextInput(false);
    Show();
    InvokeAll(onEndEdit);
    submitted.Emit(text);
}

void TextField::SetText(const std::string& value) {
    std::u32string codes = DecodeUtf8(value);
    // The limit counts code points, not bytes, so a character of several bytes is never cut in
    // half. A limit of 0 or less means none. Neither `edited` nor `submitted` is emitted from
    // here.
    if (maxLength > 0 && codes.size() > static_cast<size_t>(maxLength)) codes.resize(static_cast<size_t>(maxLength));
    text = EncodeUtf8(codes);
    Show();
}

// Disabling a focused field ends its entry in the usual way, with its actions and `submitted`.
void TextField::OnDisable() { EndEdit(); }

void TextField::OnPointerClick(const PointerEvent&) { Focus(); }

void TextField::OnFrame() {
    if (!focused) return;
    Input& input = GetApp().Get<Input>();
    std::string before = text;
    std::u32string codes = DecodeUtf8(text);
    // Codes below 0x20 are control characters and are dropped. The limit is tested for each
    // character, so a long burst of typing fills the field and the rest is lost.
    for (char32_t c : DecodeUtf8(input.TypedText()))
        if (c >= 0x20 && (maxLength <= 0 || codes.size() < static_cast<size_t>(maxLength))) codes.push_back(c);
    // Applied after the typed characters: "ab" and a backspace in the same frame add just "a".
    if (input.KeyPressed(Key::Backspace) && !codes.empty()) codes.pop_back();
    text = EncodeUtf8(codes);
    if (text != before) edited.Emit(text);
    // A tap that the field did not take ends the entry.
    for (const Finger& finger : input.Fingers())
        if (finger.began) {
            UiRect* hit = GetApp().Get<UiSystem>().HitTest(GetApp().Get<UiSystem>().WindowToCanvas(finger.position));
            // A hit on the field or on anything inside it keeps the entry going.
            if (!hit || !hit->GetObject().IsDescendantOf(GetObject())) {
                if (!hit || &hit->GetObject() != &GetObject()) EndEdit();
            }
        }
    // Escape does not restore the old text: like Enter, it keeps and submits what was typed. If a
    // tap has already ended the entry, this second call does nothing.
    if (input.KeyPressed(Key::Enter) || input.KeyPressed(Key::Escape)) EndEdit();
    Show();
}

void TextField::Show() {
    UiText* shown = label.Get();
    if (!shown) return;
    // The caret shows in the first half of each second: at 0.3 s it is on, at 0.7 s off, and at
    // 1.2 s on again.
    bool caret = focused && std::fmod(GetApp().Time().UnscaledTime() - caretTime, 2 * CaretPeriod) < CaretPeriod;
    // The placeholder shows at half opacity, and unhidden even in a password field. With focus, an
    // empty field drops it and shows the caret instead.
    if (text.empty() && !focused) {
        shown->text = placeholder;
        shown->hidden = false;
        shown->colour.a = 0.5f;
        return;
    }
    shown->colour.a = 1;
    shown->hidden = password;
    shown->rich = false;
    shown->text = text + (caret && !password ? "|" : "");
    if (password && caret) shown->text += " ";
}

void Dropdown::Describe(Type<Dropdown>& type) {
    type.Field("options", &Dropdown::options)
        .Field("value", &Dropdown::value)
        .Field("label", &Dropdown::label)
        .Field("list", &Dropdown::list)
        .Field("row", &Dropdown::row)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Method("SetValue", &Dropdown::SetValue)
        .Method("Open", &Dropdown::Open)
        .Method("Close", &Dropdown::Close);
}
MD_COMPONENT(Dropdown);

void Dropdown::OnCreate() {
    // Makes the list match `open`, which starts false.
    if (Object* rows = list.Get()) rows->SetActive(false);
    Show();
}

void Dropdown::SetOptions(std::vector<std::string> values) {
    options = std::move(values);
    // With 3 options a value of 5 becomes 2; with none it becomes 0 and the label is empty.
    // Listeners are not told.
    value = std::clamp(value, 0, std::max(0, static_cast<int>(options.size()) - 1));
    Show();
}

void Dropdown::SetValue(int index) {
    if (options.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    // Closes before the comparison, so picking the current option closes the list too.
    Close();
    if (index == value) return;
    value = index;
    Show();
    InvokeAll(onValueChanged);
    changed.Emit(value);
}

void Dropdown::Open() {
    Object* rows = list.Get();
    // Returning when already open keeps the rows from being built twice.
    if (!rows || !row || open) return;
    // Close only hides the rows, so those of the last opening are cleared here, and the new ones
    // follow the current options.
    for (Object* child : rows->Children()) GetApp().Destroy(child);
    for (size_t i = 0; i < options.size(); i++) {
        Object* made = GetApp().Instantiate(*row.target, rows);
        if (!made) continue;
        if (auto* text = made->GetInChildren<UiText>()) text->text = options[i];
        if (auto* button = made->GetInChildren<Button>()) {
            // A Ref instead of `this`, so a click that comes after the dropdown has gone finds
            // null and does nothing.
            Ref<Dropdown> self(this);
            int index = static_cast<int>(i);
            // The connection lives on the row's button, which dies with the row.
            rowConnections.push_back(button->clicked.Connect([self, index] {
                if (Dropdown* dropdown = self.Get()) dropdown->SetValue(index);
            }));
        }
    }
    rows->SetActive(true);
    open = true;
}

void Dropdown::Close() {
    if (Object* rows = list.Get()) rows->SetActive(false);
    rowConnections.clear();
    open = false;
}

void Dropdown::OnPointerClick(const PointerEvent&) { open ? Close() : Open(); }

void Dropdown::Show() {
    // `value` is a public field that may lie outside the options; the label is then empty.
    if (UiText* shown = label.Get())
        shown->text = value >= 0 && value < static_cast<int>(options.size()) ? options[static_cast<size_t>(value)] : "";
}

void Selector::Describe(Type<Selector>& type) {
    type.Field("options", &Selector::options)
        .Field("index", &Selector::index)
        .Field("wrap", &Selector::wrap)
        .Field("label", &Selector::label)
        .Field("onValueChanged", &Selector::onValueChanged)
        .Method("Next", &Selector::Next)
        .Method("Previous", &Selector::Previous)
        .Method("SetIndex", &Selector::SetIndex);
}
MD_COMPONENT(Selector);

void Selector::SetIndex(int value) {
    if (options.empty()) return;
    int count = static_cast<int>(options.size());
    // The remainder of a negative number is negative in C++, hence the added count: stepping back
    // from 0 among 4 options gives -1, then 3. Without wrap the index stops at the ends, and a
    // step past them changes nothing.
    value = wrap ? ((value % count) + count) % count : std::clamp(value, 0, count - 1);
    if (value == index) return;
    index = value;
    Show();
    InvokeAll(onValueChanged);
    changed.Emit(index);
}

void Selector::Step(int by) { SetIndex(index + by); }

void Selector::Show() {
    if (UiText* shown = label.Get())
        shown->text = index >= 0 && index < static_cast<int>(options.size()) ? options[static_cast<size_t>(index)] : "";
}

void Carousel::Describe(Type<Carousel>& type) {
    type.Field("strip", &Carousel::strip)
        .Field("pageWidth", &Carousel::pageWidth)
        .Field("page", &Carousel::page)
        .Field("snapSpeed", &Carousel::snapSpeed)
        .Method("Next", &Carousel::Next)
        .Method("Previous", &Carousel::Previous)
        .Method("SetPage", &Carousel::SetPage);
}
MD_COMPONENT(Carousel);

int Carousel::PageCount() const {
    UiRect* pages = strip.Get();
    return pages ? static_cast<int>(pages->GetObject().Children().size()) : 0;
}

void Carousel::SetPage(int value) {
    // The inner max keeps the upper bound at 0 when there are no pages, as clamp needs a low bound
    // no higher than the high one.
    int clamped = std::clamp(value, 0, std::max(0, PageCount() - 1));
    if (clamped == page) return;
    page = clamped;
    pageChanged.Emit(page);
}

void Carousel::OnDrag(const PointerEvent& event) { offset += event.delta.x; }

void Carousel::OnEndDrag(const PointerEvent&) {
    dragging = false;
    // A flick of a third of a page turns it; less snaps back.
    int turn = offset < -pageWidth / 3 ? 1 : offset > pageWidth / 3 ? -1 : 0;
    // Keeps the strip where the finger left it while the page changes. With a width of 200, page 1
    // and an offset of -80, the strip is at -280; turning to page 2 makes the offset 120, and -400
    // + 120 is still -280. On the last page the clamp blocks the turn, and the strip slides back.
    float shownPosition = -page * pageWidth + offset;
    SetPage(page + turn);
    offset = shownPosition + page * pageWidth;
}

void Carousel::OnLateFrame() {
    UiRect* pages = strip.Get();
    if (!pages) return;
    // At a speed of 12 and 1/60 s, each frame keeps 0.8 of the offset. The max stops a frame
    // longer than 1/12 s from throwing the strip past its place.
    if (!dragging) offset *= std::max(0.0f, 1 - snapSpeed * GetApp().Time().UnscaledDeltaTime());
    // Shrinking by a factor never quite reaches zero, so the last quarter unit is dropped.
    if (std::abs(offset) < 0.25f) offset = 0;
    pages->anchorMin = pages->anchorMax = pages->pivot = {0, 0.5f};
    pages->position = {-page * pageWidth + offset, 0};
    // The pages are placed anew each frame, so added or removed children fall into line by
    // themselves.
    int i = 0;
    for (Object* child : pages->GetObject().Children())
        if (auto* rect = child->Get<UiRect>()) {
            rect->anchorMin = rect->anchorMax = {0, 0.5f};
            rect->pivot = {0, 0.5f};
            rect->position = {i++ * pageWidth, 0};
        }
}

void Draggable::Describe(Type<Draggable>& type) { type.Field("returnOnDrop", &Draggable::returnOnDrop); }
MD_COMPONENT(Draggable);

void Draggable::OnBeginDrag(const PointerEvent& event) {
    dragging = true;
    startPosition = GetObject().LocalPosition();
    dragStarted.Emit(event);
}

void Draggable::OnDrag(const PointerEvent& event) {
    // The element follows the finger through its own transform, over its layout place.
    GetObject().SetLocalPosition(GetObject().LocalPosition() + event.delta);
}

void Draggable::OnEndDrag(const PointerEvent& event) {
    dragging = false;
    // Done before the signal, so listeners find the element back at its start and must take the
    // drop point from the event.
    if (returnOnDrop) GetObject().SetLocalPosition(startPosition);
    dragEnded.Emit(event);
}

}  // namespace md
