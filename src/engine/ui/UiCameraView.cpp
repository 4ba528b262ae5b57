/*
 * Hands a panel camera's picture to the draw list, fitted to the element's canvas bounds; with no
 * camera, or one without `panel`, it draws nothing.
 */
#include "engine/ui/UiCameraView.h"

#include "engine/ui/UiDraw.h"
#include "engine/ui/UiRect.h"

namespace md {

void UiCameraView::Describe(Type<UiCameraView>& type) {
    type.Extends<Graphic>().Field("camera", &UiCameraView::camera);
}
MD_COMPONENT(UiCameraView);

void UiCameraView::Paint(const UiRect& rect, const UiPaintContext& context, UiDrawList& draws) {
    Camera* source = camera.Get();
    if (!source || !source->panel) return;
    Rect bounds = rect.CanvasBounds();
    // Canvas y runs up, so the top edge is max.y.
    glm::vec2 topLeft = context.ToWindow({bounds.min.x, bounds.max.y});
    draws.Panel(*source, {topLeft.x, topLeft.y, bounds.Size().x * context.scale, bounds.Size().y * context.scale});
}

}  // namespace md
