// Shows what a second camera sees inside a UI element: a camera marked `panel` draws into a
// picture of its own, and this element puts that picture on screen (a preview of a character in
// the shop, a map of the level).
#pragma once

#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"

namespace md {

class UiCameraView : public Graphic {
public:
    static void Describe(Type<UiCameraView>& type);

    Ref<Camera> camera;

    void Paint(const UiRect& rect, const UiPaintContext& context, UiDrawList& draws) override;
};

}  // namespace md
