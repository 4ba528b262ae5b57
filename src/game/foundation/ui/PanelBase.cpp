/*
 * Shows and hides info panels and fills the general item panel. SetPanel is the common entry: it
 * switches the panel object and, when showing, calls InitData, which by default calls RefeshUI, so
 * a subclass can override either hook. GeneralPanelInfo shows itself the same way and then writes
 * its widgets, while its buttons run actions stored by id.
 */
#include "game/foundation/ui/PanelBase.h"

#include "engine/scene/Object.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace md {

void PanelBase::Describe(Type<PanelBase>& type) {
    type.Field("panel", &PanelBase::panel)
        .Method("SetPanel", &PanelBase::SetPanel)
        .Method("TurnOnPanel", &PanelBase::TurnOnPanel);
}

void PanelBase::SetPanel(bool isOn) {
    if (Object* shown = panel.Get()) shown->SetActive(isOn);
    // Runs after the activation, and also when no panel object is set; hiding refreshes nothing.
    if (isOn) InitData();
}

void GeneralPanelInfo::Describe(Type<GeneralPanelInfo>& type) {
    type.Extends<PanelBase>()
        .Field("icon", &GeneralPanelInfo::icon)
        .Field("nameItem", &GeneralPanelInfo::nameItem)
        .Field("lvUI", &GeneralPanelInfo::lvUI)
        .Field("des", &GeneralPanelInfo::des)
        .Method("OnButtonClick", &GeneralPanelInfo::OnButtonClick);
}

void GeneralPanelInfo::InitPanel(IUIItem& itemUI) {
    InitPanel(itemUI.GetIcon(), itemUI.GetName(), itemUI.GetDes(), itemUI.GetLv());
}

void GeneralPanelInfo::InitPanel(const std::string& iconSprite, const std::string& nameText, const std::string& desText,
                                 const std::string& lvText) {
    // Comes first so that the values written below win over anything an InitData or RefeshUI
    // override puts in the same widgets.
    SetPanel(true);
    if (UiImage* image = icon.Get()) image->image = iconSprite;
    if (UiText* text = nameItem.Get()) text->text = nameText;
    if (UiText* text = des.Get()) text->text = desText;
    if (UiText* text = lvUI.Get()) text->text = lvText;
}

void GeneralPanelInfo::OnButtonClick(const std::string& id) {
    // find, unlike operator[], adds no entry for an unknown id. The second test skips an empty
    // std::function, whose call would throw.
    auto found = useButton.find(id);
    if (found != useButton.end() && found->second) found->second();
}

MD_COMPONENT(PanelBase);
MD_COMPONENT(GeneralPanelInfo);

}  // namespace md
