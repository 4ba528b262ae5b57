#include "engine/ui/Canvas.h"

namespace md {

void Canvas::Describe(Type<Canvas>& type) { type.Field("order", &Canvas::order); }
MD_COMPONENT(Canvas);

void CanvasGroup::Describe(Type<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}
MD_COMPONENT(CanvasGroup);

}  // namespace md
