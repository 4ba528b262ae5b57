/*
 * Turns an image component into quads or triangles for the draw list. Paint looks up the sprite,
 * works out the tint and picks a path: nine quads for a sliced sprite, a fan of triangles for a
 * radial fill, or one quad, cut short for a linear fill. Geometry is built in the element's own
 * space, y up, then goes through its canvas matrix and on to window pixels. The layout pass must
 * have placed the UiRect before that.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Atlas.h"
#include "engine/scene/App.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace md {

template <>
struct EnumNames<UiImage::Kind> {
    static constexpr std::pair<UiImage::Kind, std::string_view> names[] = {
        {UiImage::Kind::Simple, "Simple"}, {UiImage::Kind::Sliced, "Sliced"}, {UiImage::Kind::Filled, "Filled"}};
};
template <>
struct EnumNames<UiImage::Fill> {
    static constexpr std::pair<UiImage::Fill, std::string_view> names[] = {{UiImage::Fill::Horizontal, "Horizontal"},
                                                                           {UiImage::Fill::Vertical, "Vertical"},
                                                                           {UiImage::Fill::Radial, "Radial"}};
};

void UiImage::Describe(Type<UiImage>& type) {
    type.Extends<Graphic>()
        .Field("image", &UiImage::image)
        .Field("kind", &UiImage::kind)
        .Field("border", &UiImage::border)
        .Field("fill", &UiImage::fill)
        .Field("fillAmount", &UiImage::fillAmount)
        .Field("fillFromEnd", &UiImage::fillFromEnd)
        .Field("preserveAspect", &UiImage::preserveAspect);
}
MD_COMPONENT(UiImage);

// Looked up by name on each call, so a changed `image` or atlas shows at the next paint. Null
// makes Paint draw a solid shape.
const AtlasSprite* UiImage::Sprite() const {
    if (image.empty()) return nullptr;
    const Atlas* atlas = GetApp().Get<UiSystem>().GetAtlas();
    return atlas ? atlas->Sprite(image) : nullptr;
}

// A sprite of 24 by 16 art pixels gives 48 by 32 canvas units.
glm::vec2 UiImage::NativeSize() const {
    const AtlasSprite* sprite = Sprite();
    return sprite ? glm::vec2(sprite->rect.z, sprite->rect.w) * CanvasUnitsPerArtPixel : glm::vec2(0);
}

void UiImage::Paint(const UiRect& rect, const UiPaintContext& context, UiDrawList& draws) {
    glm::vec4 tint = colour;
    tint.a *= context.alpha;
    const AtlasSprite* sprite = Sprite();
    // Without a sprite the texture rectangle has no effect on screen: UiSystem::DrawInto gives
    // solid vertices the atlas's white pixel instead.
    glm::vec4 uv = sprite ? glm::vec4(sprite->rect) : glm::vec4(0, 0, 1, 1);
    UiTexture texture = sprite ? UiTexture::Atlas : UiTexture::Solid;
    if (sprite && kind == Kind::Sliced) return PaintSliced(rect, context, draws, *sprite, tint);

    Rect local = rect.LocalRect();
    if (preserveAspect && sprite) {
        glm::vec2 native(sprite->rect.z, sprite->rect.w);
        // The smaller ratio wins, so the whole sprite fits. A 40 by 20 sprite in a 100 by 100
        // element has ratios 2.5 and 5, and shows as 100 by 50 about the centre.
        float fit = std::min(local.Size().x / native.x, local.Size().y / native.y);
        glm::vec2 shown = native * fit, centre = local.Centre();
        local = {centre - shown * 0.5f, centre + shown * 0.5f};
    }
    if (kind == Kind::Filled) {
        float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0) return;
        if (fill == Fill::Radial) return PaintRadial(rect, context, draws, uv, tint, !sprite);
        // A linear fill cuts the quad and its texture rectangle together.
        int axis = fill == Fill::Horizontal ? 0 : 1;
        // With texture x 10 and width 40, a horizontal fill of 0.25 from the end keeps the right
        // quarter: x becomes 10 + 40 * 0.75 = 40 and the width 10. Texture y runs down, so on the
        // vertical axis it is the fill from the bottom that has to move uv.y.
        float span = local.max[axis] - local.min[axis];
        if (fillFromEnd) {
            local.min[axis] = local.max[axis] - span * amount;
            if (axis == 0) uv.x += uv.z * (1 - amount);
        } else {
            local.max[axis] = local.min[axis] + span * amount;
            if (axis == 1) uv.y += uv.w * (1 - amount);
        }
        (axis == 0 ? uv.z : uv.w) *= amount;
    }
    const glm::mat3& m = rect.CanvasMatrix();
    auto corner = [&](float x, float y) { return context.ToWindow(glm::vec2(m * glm::vec3(x, y, 1))); };
    draws.Quad(texture,
               {corner(local.min.x, local.min.y), corner(local.max.x, local.min.y), corner(local.max.x, local.max.y),
                corner(local.min.x, local.max.y)},
               uv, tint);
}

void UiImage::PaintSliced(const UiRect& rect, const UiPaintContext& context, UiDrawList& draws,
                          const AtlasSprite& sprite, glm::vec4 tint) {
    Rect local = rect.LocalRect();
    glm::vec2 size = local.Size();
    // `border` is in art pixels: `edge` is its length on the canvas, while `b` below stays in
    // texture pixels.
    float edge = border * CanvasUnitsPerArtPixel;
    // Corners shrink together when the element is smaller than two of them.
    float fit = std::min({1.0f, size.x / (2 * edge), size.y / (2 * edge)});
    // With border 4 an edge is 8 units. An element 12 wide and 40 high gives fit 12 / 16 = 0.75,
    // so corners are 6 units and show 3 art pixels; the middle column has no width left and is
    // skipped below.
    float e = edge * fit, b = border * fit;
    float xs[] = {local.min.x, local.min.x + e, local.max.x - e, local.max.x};
    float ys[] = {local.min.y, local.min.y + e, local.max.y - e, local.max.y};
    float us[] = {float(sprite.rect.x), sprite.rect.x + b, sprite.rect.x + sprite.rect.z - b,
                  float(sprite.rect.x + sprite.rect.z)};
    // Texture rows run down while canvas y runs up.
    float vs[] = {float(sprite.rect.y + sprite.rect.w), sprite.rect.y + sprite.rect.w - b, sprite.rect.y + b,
                  float(sprite.rect.y)};
    const glm::mat3& m = rect.CanvasMatrix();
    auto corner = [&](float x, float y) { return context.ToWindow(glm::vec2(m * glm::vec3(x, y, 1))); };
    for (int row = 0; row < 3; row++) {
        for (int column = 0; column < 3; column++) {
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
            // vs falls as the row rises, so the upper line, row + 1, holds the smaller v and is
            // the top of the texture rectangle.
            glm::vec4 uv{us[column], vs[row + 1], us[column + 1] - us[column], vs[row] - vs[row + 1]};
            draws.Quad(UiTexture::Atlas,
                       {corner(xs[column], ys[row]), corner(xs[column + 1], ys[row]),
                        corner(xs[column + 1], ys[row + 1]), corner(xs[column], ys[row + 1])},
                       uv, tint);
        }
    }
}

void UiImage::PaintRadial(const UiRect& rect, const UiPaintContext& context, UiDrawList& draws, glm::vec4 uv,
                          glm::vec4 tint, bool solid) {
    // A fan from the centre, starting at the top and running clockwise (or anticlockwise),
    // each point mapped into the rectangle and its texture alike.
    constexpr int Segments = 48;
    Rect local = rect.LocalRect();
    const glm::mat3& m = rect.CanvasMatrix();
    // (-1, -1) is the bottom left of the element and (1, 1) its top right; v is flipped because
    // texture rows run down.
    auto at = [&](glm::vec2 unit) {  // unit square -1..1 to a vertex
        glm::vec2 t = (unit + glm::vec2(1)) * 0.5f;
        glm::vec2 point = local.min + t * local.Size();
        return UiVertex{context.ToWindow(glm::vec2(m * glm::vec3(point, 1))),
                        {uv.x + t.x * uv.z, uv.y + (1 - t.y) * uv.w}};
    };
    // Sine for x and cosine for y put angle 0 at the top and turn clockwise. Dividing by the
    // larger part pushes the point out to the square's edge: 45 degrees lands on the corner (1,
    // 1).
    auto onSquare = [](float angle) {
        glm::vec2 direction{std::sin(angle), std::cos(angle)};
        return direction / std::max(std::abs(direction.x), std::abs(direction.y));
    };
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    float sense = fillFromEnd ? -1.0f : 1.0f;
    // The number of steps follows the amount, so a wedge is as fine as a full turn: 0.25 takes 12
    // steps of 7.5 degrees.
    int steps = std::max(1, static_cast<int>(std::ceil(Segments * amount)));
    std::vector<UiVertex> triangles;
    for (int i = 0; i < steps; i++) {
        // Each step ends on the angle where the next one starts, which leaves no gap between
        // triangles.
        float a0 = sense * 2 * float(M_PI) * amount * i / steps;
        float a1 = sense * 2 * float(M_PI) * amount * (i + 1) / steps;
        triangles.push_back(at({0, 0}));
        triangles.push_back(at(onSquare(a0)));
        triangles.push_back(at(onSquare(a1)));
    }
    draws.Triangles(std::move(triangles), solid ? UiTexture::Solid : UiTexture::Atlas, tint);
}

}  // namespace md
