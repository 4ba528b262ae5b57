/*
 * Fills in a dialog, shows it and runs one callback when a button is clicked. The texts and
 * callbacks are set first; Open then copies the texts to the elements and brings the window
 * forward. A click goes through Answer, which hides the window and calls the matching function.
 */
#include "engine/ui/ModalWindow.h"

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiText.h"

namespace md {

void ModalWindow::Describe(Type<ModalWindow>& type) {
    type.Field("title", &ModalWindow::title)
        .Field("description", &ModalWindow::description)
        .Field("confirmButton", &ModalWindow::confirmButton)
        .Field("cancelButton", &ModalWindow::cancelButton)
        .Field("confirmLabel", &ModalWindow::confirmLabel)
        .Field("cancelLabel", &ModalWindow::cancelLabel)
        .Method("Close", &ModalWindow::Close);
}
MD_COMPONENT(ModalWindow);

void ModalWindow::OnCreate() {
    if (Button* confirm = confirmButton.Get()) confirmClicked = confirm->clicked.Connect([this] { Answer(true); });
    if (Button* cancel = cancelButton.Get()) cancelClicked = cancel->clicked.Connect([this] { Answer(false); });
}

void ModalWindow::UpdateUI() {
    if (UiText* text = title.Get()) text->text = titleText;
    if (UiText* text = description.Get()) text->text = descriptionText;
    if (UiText* text = confirmLabel.Get()) text->text = confirmText;
    if (UiText* text = cancelLabel.Get()) text->text = cancelText;
    // Hides the button's whole object, so an empty `cancelText` leaves a dialog with only a
    // confirm button.
    if (Button* button = confirmButton.Get()) button->GetObject().SetActive(!confirmText.empty());
    if (Button* button = cancelButton.Get()) button->GetObject().SetActive(!cancelText.empty());
}

void ModalWindow::Open() {
    UpdateUI();
    GetObject().SetActive(true);
    GetObject().SetAsLastSibling();
}

void ModalWindow::Close() { GetObject().SetActive(false); }

bool ModalWindow::IsOpen() const { return GetObject().IsActive(); }

void ModalWindow::Answer(bool confirmed) {
    // The window closes first, so an action may open it again with new texts.
    std::function<void()> action = confirmed ? onConfirm : onCancel;
    // `action` is a copy, so the callback may replace `onConfirm` or `onCancel` without destroying
    // the function that is running.
    Close();
    if (action) action();
}

}  // namespace md
