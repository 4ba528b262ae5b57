// Colour writes on UI images and sprites that keep the part they are not about.
#pragma once

#include <glm/vec3.hpp>

#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"

namespace md {

class ImageExtent {
public:
    static void SetA(UiImage& image, float a) { image.colour.a = a; }
    static void SetRGB(UiImage& image, float r, float g, float b) { image.colour = {r, g, b, image.colour.a}; }
    static void SetRGB(UiImage& image, glm::vec3 rgb) { image.colour = {rgb, image.colour.a}; }
};

class SpriteMaster {
public:
    static void SetAlpha(Drawable& spriteRenderer, float a) { spriteRenderer.colour.a = a; }
};

}  // namespace md
