// The HUD layout editor: in edit mode the player drags the on-screen controls and scales the
// one last touched with a slider; closing the editor stores each control's place and scale
// under "setting.UICustom.<name>.pos" and ".scale", and every dungeon scene restores them.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Type.h"
#include "engine/time/Tween.h"
#include "engine/ui/Pointer.h"

namespace md {

class Slider;
class UiEditElement;
class UiRect;

class GuiEdit : public Component, public PointerHandler {
public:
    static void Describe(Type<GuiEdit>& type);

    static GuiEdit* s() { return held->Get(); }

    Ref<Object> panel;  // the editor's overlay, with its reset button and the scale slider
    std::vector<Ref<UiEditElement>> tochArea;
    Ref<UiEditElement> currentEdit;
    Ref<Slider> slider;
    bool turnOn = false;

    void OnCreate() override;
    void OnDestroy() override;

    void SetPanel(bool isOn);
    void Save();
    void LoadAll();
    void ResetToDefault();
    void SetSliderScale(float val);
    void SetScale(float val);
    /// Takes every movable control of the loaded scene (a set-up command).
    void AutoGetData();
    /// Becomes the element being edited, and the slider shows its scale.
    void Select(UiEditElement& element);

    bool WantsDrag() const override { return true; }
    void OnDrag(const PointerEvent& event) override;

private:
    static inline AppLocal<Ref<GuiEdit>> held{};
};

/// A HUD control that the layout editor can move and scale.
class UiEditElement : public Component, public PointerHandler {
public:
    static void Describe(Type<UiEditElement>& type);

    static constexpr float timeAnimation = 0.25f;

    Ref<UiRect> rectTransform;  // its own when not set
    /// Objects whose touch handlers (buttons, joysticks) are off in edit mode.
    std::vector<Ref<Object>> disableTouch;
    std::string name;
    glm::vec3 defaultPos{0, 0, 0};
    glm::vec3 defaultScale{1, 1, 1};

    void OnCreate() override;

    std::string getKey() const { return "setting.UICustom." + name; }
    std::string getKeyForPos() const { return getKey() + ".pos"; }
    std::string getKeyForScale() const { return getKey() + ".scale"; }

    void Save();
    void Load();
    void SetScale(float val);
    float ScaleX() const;
    /// Records the current place and scale as the defaults (a set-up command).
    void AutoSetup();
    /// Moves back to the defaults over timeAnimation.
    void ResetDefault();
    /// Edit mode: the components in disableTouch are off, so the control does not act.
    void SetPanel(bool isOn);

    bool WantsDrag() const override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    UiRect& Rect();
    TweenId moving = 0, scaling = 0;
};

}  // namespace md
