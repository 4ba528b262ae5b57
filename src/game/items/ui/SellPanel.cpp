/*
 * Asks one yes/no question at a time and runs the stored action on yes. The first panel created
 * registers itself in `s` and in the openSellPanel seam, through which other code opens it without
 * knowing this class.
 */
#include "game/items/ui/SellPanel.h"

#include "engine/scene/Object.h"
#include "engine/ui/UiText.h"
#include "game/items/model/ItemSeams.h"

namespace md {

void SellPanel::Describe(Type<SellPanel>& type) {
    type.Field("panel", &SellPanel::panel)
        .Field("textSell", &SellPanel::textSell)
        .Method("InvokeAction", &SellPanel::InvokeAction)
        .Method("Close", &SellPanel::Close);
}

void SellPanel::OnCreate() {
    if (s->Get()) return;
    *s = Ref<SellPanel>(this);
    *ItemSeams::openSellPanel = [](const std::string& text, std::function<void()> yes) {
        if (SellPanel* shown = s->Get()) shown->SetPanel(true, text, std::move(yes));
    };
    SetPanel(false);
}

void SellPanel::OnDestroy() {
    // A panel that never registered must not take the seam away from the one that did.
    if (s->Get() != this) return;
    *s = Ref<SellPanel>();
    *ItemSeams::openSellPanel = nullptr;
}

void SellPanel::SetPanel(bool isOn) {
    if (Object* shown = panel.Get()) shown->SetActive(isOn);
    if (!isOn) yesAction = nullptr;
}

void SellPanel::SetPanel(bool isOn, const std::string& text, std::function<void()> yes) {
    // This goes first because hiding clears `yesAction`.
    SetPanel(isOn);
    Settext(text);
    yesAction = std::move(yes);
}

void SellPanel::Settext(const std::string& text) {
    if (UiText* shown = textSell.Get()) shown->text = text;
}

bool SellPanel::IsOpen() const { return panel.Get() && panel->IsActiveSelf(); }

void SellPanel::InvokeAction() {
    // The action is moved out before the panel hides, since hiding drops it, and is run last, so
    // it may open the panel again with a new question.
    std::function<void()> action = std::move(yesAction);
    yesAction = nullptr;
    SetPanel(false);
    if (action) action();
}

MD_COMPONENT(SellPanel);

}  // namespace md
