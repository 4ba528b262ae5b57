// Controls that pick or enter a value: a text field (hidden for passwords), a dropdown, a
// horizontal selector with previous and next, a snapping carousel, and drag and drop.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Signal.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/UiAction.h"
#include "engine/ui/UiRect.h"

namespace md {

class UiText;

/// One line of typed text. Tapping it starts entry (the phone's keyboard); Enter or a tap
/// elsewhere ends it.
class TextField : public Component, public PointerHandler {
public:
    static void Describe(Type<TextField>& type);

    std::string text;
    std::string placeholder;
    bool password = false;
    int maxLength = 64;  // characters
    bool interactable = true;
    Ref<UiText> label;  // where the text (or the placeholder) shows
    std::vector<UiAction> onEndEdit;
    Signal<const std::string&> edited;     // each change
    Signal<const std::string&> submitted;  // entry ended

    bool IsFocused() const { return focused; }
    void Focus();
    void EndEdit();
    void SetText(const std::string& value);

    void OnCreate() override { Show(); }
    void OnDisable() override;
    void OnFrame() override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void Show();
    bool focused = false;
    double caretTime = 0;
};

class Dropdown : public Component, public PointerHandler {
public:
    static void Describe(Type<Dropdown>& type);

    std::vector<std::string> options;
    int value = 0;
    Ref<UiText> label;
    Ref<Object> list;  // shown while open; gets a row per option from `row`
    TemplateRef row;   // a template with a Button and a UiText
    std::vector<UiAction> onValueChanged;
    Signal<int> changed;

    void SetValue(int index);
    void SetOptions(std::vector<std::string> values);
    void Open();
    void Close();
    bool IsOpen() const { return open; }

    void OnCreate() override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void Show();
    bool open = false;
    std::vector<Connection> rowConnections;
};

/// Previous and next through a list of choices, wrapping around.
class Selector : public Component {
public:
    static void Describe(Type<Selector>& type);

    std::vector<std::string> options;
    int index = 0;
    bool wrap = true;
    Ref<UiText> label;
    std::vector<UiAction> onValueChanged;
    Signal<int> changed;

    void Next() { Step(1); }
    void Previous() { Step(-1); }
    void SetIndex(int value);
    void OnCreate() override { Show(); }

private:
    void Step(int by);
    void Show();
};

/// Pages of a strip that the thumb drags, snapping to the nearest page when let go.
class Carousel : public Component, public PointerHandler {
public:
    static void Describe(Type<Carousel>& type);

    Ref<UiRect> strip;  // the children of the strip are the pages, laid side by side
    float pageWidth = 200;
    int page = 0;
    float snapSpeed = 12;  // per second, of the remaining distance
    Signal<int> pageChanged;

    int PageCount() const;
    void SetPage(int value);
    void Next() { SetPage(page + 1); }
    void Previous() { SetPage(page - 1); }

    void OnLateFrame() override;
    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& event) override { dragging = true; }
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    float offset = 0;
    bool dragging = false;
};

/// An element that a finger can drag; where it is dropped, the handler there hears OnDrop.
class Draggable : public Component, public PointerHandler {
public:
    static void Describe(Type<Draggable>& type);

    bool returnOnDrop = true;  // goes back to where it started when let go
    Signal<const PointerEvent&> dragStarted;
    Signal<const PointerEvent&> dragEnded;

    bool IsDragging() const { return dragging; }
    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    bool dragging = false;
    glm::vec2 startPosition{0, 0};
};

}  // namespace md
