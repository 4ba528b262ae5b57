/*
 * Keeps one overlay reachable through a shared Ref, so that static callers can switch its panel
 * without holding the component.
 */
#include "game/online/ads/AdLoadingPanel.h"

#include "engine/scene/Object.h"

namespace md {

MD_COMPONENT(AdLoadingPanel);

void AdLoadingPanel::OnCreate() {
    if (!s->Get()) *s = Ref<AdLoadingPanel>(this);
}

void AdLoadingPanel::SetPanel(bool isOn) {
    if (Object* shown = panel.Get()) shown->SetActive(isOn);
}

void AdLoadingPanel::Show(bool isOn) {
    if (AdLoadingPanel* held = s->Get()) held->SetPanel(isOn);
}

}  // namespace md
