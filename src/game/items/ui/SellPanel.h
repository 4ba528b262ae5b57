// The general yes/no confirmation panel: selling an item, buying a bag slot, paying a recipe.
// It keeps one pending yes action; opening it again replaces the action, hiding it drops it, and
// a second press of yes runs nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Type.h"

namespace md {

class UiText;

class SellPanel : public Component {
public:
    static void Describe(Type<SellPanel>& type);

    /// The first panel created; later ones do not replace it.
    static inline AppLocal<Ref<SellPanel>> s{};

    Ref<Object> panel;
    Ref<UiText> textSell;
    std::function<void()> yesAction;

    void SetPanel(bool isOn);
    void SetPanel(bool isOn, const std::string& text, std::function<void()> yes);
    void Settext(const std::string& text);
    /// The yes button.
    void InvokeAction();
    /// The no button.
    void Close() { SetPanel(false); }
    bool IsOpen() const;

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace md
