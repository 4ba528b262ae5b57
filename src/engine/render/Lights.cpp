/*
 * Turns light components into LightShape entries on the frame's DrawList. Both kinds scale their
 * intensity by the drawable's colour alpha, so fading that alpha fades the light.
 */
#include "engine/render/Lights.h"

#include <cmath>

#include "engine/scene/App.h"
#include "engine/scene/Object.h"

namespace md {

void Light::Describe(Type<Light>& type) {
    type.Field("tint", &Light::tint)
        .Field("radius", &Light::radius)
        .Field("intensity", &Light::intensity)
        .Field("bands", &Light::bands)
        .Field("flicker", &Light::flicker);
}
MD_COMPONENT(Light);

void Light::Collect(DrawList& list, Renderer& renderer) {
    float amount = intensity;
    if (flicker > 0) {
        // Each light wavers on its own, seeded by where it stands, so a row of torches is not in step.
        glm::vec2 at = GetObject().Position();
        auto t = static_cast<float>(GetApp().Time().UnscaledTime()) + at.x * 7.3f + at.y * 3.1f;
        // The two sines keep wave within 0..1, and their unrelated speeds hide the repetition.
        float wave = 0.5f + 0.25f * std::sin(t * 9.0f) + 0.25f * std::sin(t * 23.0f + 1.7f);
        // Flicker only ever dims: at 0.4 the light moves between 60% and 100% of its intensity.
        amount *= 1 - flicker * wave;
    }
    list.Light({.position = GetObject().Position(),
                .radius = radius * GetObject().LossyScale().x,
                .colour = tint,
                .intensity = amount * colour.a,
                .bands = bands});
}

void LightSprite::Describe(Type<LightSprite>& type) {
    type.Field("image", &LightSprite::image)
        .Field("tint", &LightSprite::tint)
        .Field("intensity", &LightSprite::intensity);
}
MD_COMPONENT(LightSprite);

void LightSprite::Collect(DrawList& list, Renderer& renderer) {
    const AtlasSprite* picture = renderer.GetAtlas().Sprite(image);
    // An image name the atlas does not know adds no light.
    if (!picture) return;
    LightShape shape;
    shape.position = GetObject().Position();
    shape.colour = tint;
    shape.intensity = intensity * colour.a;
    shape.sprite = picture;
    // The full matrix carries the object's rotation and scale into the light's shape, where a
    // point light takes only the x scale.
    shape.spriteMatrix = GetObject().WorldMatrix();
    list.Light(shape);
}

}  // namespace md
