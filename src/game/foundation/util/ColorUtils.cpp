/*
 * Edits colours by changing one property and rebuilding the rest: the brightness edits go through
 * ToHsv, change the value and return through FromHsv.
 */
#include "game/foundation/util/ColorUtils.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/ui/UiImage.h"

namespace md {

void ColorUtils::SetA(UiImage& image, int a) {
    // A channel of 0.5 becomes 128/255; one above 1 is cut to 1.
    auto byte = [](float channel) { return std::round(std::clamp(channel, 0.f, 1.f) * 255) / 255; };
    glm::vec4& c = image.colour;
    c = {byte(c.r), byte(c.g), byte(c.b), static_cast<float>(std::clamp(a, 0, 255)) / 255};
}

// Hue is a fraction of a turn in [0, 1); greys get hue 0, and black gets saturation 0 to avoid
// dividing by zero.
glm::vec3 ColorUtils::ToHsv(glm::vec3 rgb) {
    float max = std::max({rgb.r, rgb.g, rgb.b});
    float min = std::min({rgb.r, rgb.g, rgb.b});
    float delta = max - min;
    float h = 0;
    if (delta > 0) {
        if (max == rgb.r)
            h = std::fmod((rgb.g - rgb.b) / delta, 6.f);
        else if (max == rgb.g)
            h = (rgb.b - rgb.r) / delta + 2;
        else
            h = (rgb.r - rgb.g) / delta + 4;
        h /= 6;
        // For (1, 0, 0.5) the hue is -0.5 / 6, which wraps to about 0.917.
        if (h < 0) h += 1;
    }
    return {h, max > 0 ? delta / max : 0, max};
}

glm::vec3 ColorUtils::FromHsv(glm::vec3 hsv) {
    float h = hsv.x * 6, s = hsv.y, v = hsv.z;
    // Hue 0.917 gives sector 5 and f 0.5, hence (1, 0, 0.5) again; hue 1 wraps to sector 0.
    int sector = static_cast<int>(std::floor(h)) % 6;
    float f = h - std::floor(h);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
    }
}

glm::vec4 ColorUtils::ScaleV(glm::vec4 color, float scale) {
    glm::vec3 hsv = ToHsv(glm::vec3(color));
    hsv.z *= scale;
    return {FromHsv(hsv), 1};
}

// Black has no saturation, so raising its value gives grey or white.
glm::vec4 ColorUtils::SetV(glm::vec4 color, float newV) {
    glm::vec3 hsv = ToHsv(glm::vec3(color));
    hsv.z = newV;
    return {FromHsv(hsv), 1};
}

std::string ColorUtils::SetColor(std::string_view input, std::string_view colorCode) {
    return fmt::format("<color={}>{}</color>", colorCode, input);
}

}  // namespace md
