// Small UI pieces: the local mail panel holder, indexed images and texts, a draggable element,
// the canvas scale, and objects that react to the player clicking them.
#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/ui/Pointer.h"
#include "engine/ui/UiAction.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class UiImage;
class UiText;
class UiRect;

class UltimatePanel : public Component {
public:
    static void Describe(Type<UltimatePanel>& type);
    Ref<Object> emailPanel;
    void SetEmailPanel(bool isOn);
    void TurnOffAll() { SetEmailPanel(false); }
};

class ImageAndTextUI : public Component {
public:
    static void Describe(Type<ImageAndTextUI>& type);
    std::vector<Ref<UiImage>> image;
    std::vector<Ref<UiText>> text;
    void SetColorImage(int index, glm::vec4 color);
    void SetText(int index, const std::string& newText);
    /// The element's brightness (the value of hue-saturation-value) replaced.
    void SetImageColorV(int index, float v);
    void SetTextColorV(int index, float v);
};

class ImageControl : public Component {
public:
    static void Describe(Type<ImageControl>& type);
    std::vector<Ref<UiImage>> images;
    UiImage* GetImage(int index) { return images.at(static_cast<size_t>(index)).Get(); }
    UiImage* getChild() { return images.empty() ? nullptr : images.front().Get(); }
};

struct MyText {
    std::string text;
};

/// While dragged, moves `rect` by the pointer's movement.
class DragUI : public Component, public PointerHandler {
public:
    static void Describe(Type<DragUI>& type);
    Ref<UiRect> rect;
    bool WantsDrag() const override { return true; }
    void OnDrag(const PointerEvent& event) override;
};

class GetMyCanvas : public Singleton<GetMyCanvas> {
public:
    static void Describe(Type<GetMyCanvas>&) {}
    /// Window pixels per canvas unit.
    float getScaleFac();
};

/// Raises its bound actions when the player clicks the object.
class InteractablebObject : public Component {
public:
    static void Describe(Type<InteractablebObject>& type);
    std::vector<UiAction> eventClick;
    void Click();
};

/// Shows its panel when the player clicks the object.
class InteractiveBoardOpenPanel : public Component {
public:
    static void Describe(Type<InteractiveBoardOpenPanel>& type);
    Ref<Object> panel;
    void Click();
};

}  // namespace md
