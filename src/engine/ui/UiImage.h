// A sprite of the atlas on a UI element: stretched, nine-sliced (the corners keep their size)
// or filled linearly or radially (bars, cooldown wedges). One art pixel is two canvas units.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace md {

class Atlas;
struct AtlasSprite;

class UiImage : public Graphic {
public:
    enum class Kind { Simple, Sliced, Filled };
    enum class Fill { Horizontal, Vertical, Radial };
    static constexpr float CanvasUnitsPerArtPixel = 2;

    static void Describe(Type<UiImage>& type);

    std::string image;  // an atlas sprite; empty: a solid rectangle in `colour`
    Kind kind = Kind::Simple;
    float border = 4;  // art pixels kept at each edge when sliced
    Fill fill = Fill::Horizontal;
    float fillAmount = 1;      // 0 to 1
    bool fillFromEnd = false;  // linear: from the right or the top; radial: anticlockwise
    bool preserveAspect = false;

    void Paint(const UiRect& rect, const UiPaintContext& context, UiDrawList& draws) override;
    /// The size of the sprite at one art pixel to two canvas units; zero when unknown.
    glm::vec2 NativeSize() const;

private:
    const AtlasSprite* Sprite() const;
    void PaintSliced(const UiRect& rect, const UiPaintContext& context, UiDrawList& draws, const AtlasSprite& sprite,
                     glm::vec4 colour);
    void PaintRadial(const UiRect& rect, const UiPaintContext& context, UiDrawList& draws, glm::vec4 uv,
                     glm::vec4 colour, bool solid);
};

}  // namespace md
