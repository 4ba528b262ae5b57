// The named values of the one sprite shader. Content sets them by name
// (`material: {glow: 1, flash: 0.5}`); an unknown name is a fault the loader reports.
#pragma once

#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

namespace md {

/// How the light map touches a sprite: the room is lit, actors keep 95% of their brightness,
/// and shots, flames and the UI are not lit at all.
enum class LightMode : uint8_t { Lit, Actor, Unlit };

struct Material {
    float glow = 0;              // adds the sprite to the bloom, times this
    float outline = 0;           // 1: a one-pixel outline of outlineColour around the opaque pixels
    float flash = 0;             // 0..1 towards white (the hit flash)
    float wave = 0;              // sideways sway in art pixels, more at the top (banners, water)
    float fire = 0;              // flicker: rows jitter and the top burns brighter
    float dissolve = 0;          // 0..1 of the pixels gone, in a fixed noise order
    int ramp = 0;                // a colour ramp swap defined with Renderer::DefineRamp; 0 is none
    glm::vec4 tint{1, 1, 1, 0};  // rgb towards which the colour moves by a
    glm::vec4 outlineColour{0.05f, 0.04f, 0.08f, 1};

    /// Sets one value by name; false when there is no such value.
    bool Set(std::string_view name, float value);
    static bool IsName(std::string_view name);
};

}  // namespace md
