#include "engine/ui/Canvas.h"

#include "engine/scene/App.h"
#include "engine/ui/UiSystem.h"

namespace md {

void Canvas::Describe(Type<Canvas>& type) { type.Field("order", &Canvas::order); }
MD_COMPONENT(Canvas);

// A UI made later finds the canvases already live when it starts.
void Canvas::OnEnable() {
    if (UiSystem* ui = GetApp().Find<UiSystem>()) ui->Enlist(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = GetApp().Find<UiSystem>()) ui->Leave(*this);
}

void CanvasGroup::Describe(Type<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}
MD_COMPONENT(CanvasGroup);

}  // namespace md
