// Colour edits: alpha, brightness through hue-saturation-value, and rich-text colour markup.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace md {

class UiImage;

class ColorUtils {
public:
    static glm::vec4 SetA(glm::vec4 color, float a) { return {glm::vec3(color), a}; }
    static glm::vec4& SetARef(glm::vec4& color, float a) {
        color.a = a;
        return color;
    }
    /// Sets an image's alpha to a byte through an 8-bit colour, so red, green and blue are
    /// rounded to 8 bits as well.
    static void SetA(UiImage& image, int a);
    /// The value of hue-saturation-value scaled; the result is opaque.
    static glm::vec4 ScaleV(glm::vec4 color, float scale);
    /// The value replaced; the result is opaque.
    static glm::vec4 SetV(glm::vec4 color, float newV);
    static glm::vec4 SetRGB(glm::vec4 color, glm::vec4 newColor) { return {glm::vec3(newColor), color.a}; }
    static glm::vec4& SetRGBRef(glm::vec4& color, glm::vec4 newColor) {
        color = SetRGB(color, newColor);
        return color;
    }
    static glm::vec4 SetRGB(glm::vec4 color, float r, float g, float b) { return {r, g, b, color.a}; }
    static std::string SetColor(std::string_view input, std::string_view colorCode);

    static glm::vec3 ToHsv(glm::vec3 rgb);
    static glm::vec3 FromHsv(glm::vec3 hsv);
};

}  // namespace md
