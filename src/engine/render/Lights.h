// Lights add to the darkness multiplier in the light map: a point light falls off over its
// radius in bands; a light sprite takes its shape from a picture's alpha (a window's beam).
#pragma once

#include <string>

#include "engine/render/Renderer.h"

namespace md {

class Light final : public Drawable {
public:
    static void Describe(Type<Light>& type);
    void Collect(DrawList& list, Renderer& renderer) override;

    /// What it adds to the multiplier at its centre, 0..1 a channel; may be negative. The
    /// default is a torch's warm light, which takes a little blue away.
    glm::vec3 tint{265 / 255.f, 130 / 255.f, -25 / 255.f};
    float radius = 0.55f;
    float intensity = 1;
    int bands = 7;
    float flicker = 0;  // 0..1: how much the intensity wavers, as a flame's does
};

class LightSprite final : public Drawable {
public:
    static void Describe(Type<LightSprite>& type);
    void Collect(DrawList& list, Renderer& renderer) override;

    SpriteName image;
    glm::vec3 tint{1, 1, 1};
    float intensity = 1;
};

}  // namespace md
