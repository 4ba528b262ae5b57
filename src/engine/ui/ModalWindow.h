// A ready-made dialog: a title, a description, a confirm and a cancel button. It shows over
// everything and swallows touches beneath it while open; either button closes it after its
// action has run.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Signal.h"
#include "engine/scene/Type.h"

namespace md {

class Button;
class UiText;

class ModalWindow : public Component {
public:
    static void Describe(Type<ModalWindow>& type);

    Ref<UiText> title;
    Ref<UiText> description;
    Ref<Button> confirmButton;
    Ref<Button> cancelButton;
    Ref<UiText> confirmLabel;
    Ref<UiText> cancelLabel;

    std::string titleText, descriptionText, confirmText = "OK", cancelText = "Cancel";
    std::function<void()> onConfirm;
    std::function<void()> onCancel;

    /// Shows the texts set above; a button whose text is empty is hidden.
    void UpdateUI();
    void Open();
    void Close();
    bool IsOpen() const;

    void OnCreate() override;

private:
    void Answer(bool confirmed);
    Connection confirmClicked, cancelClicked;
};

}  // namespace md
