// Colour gradients and value curves over 0..1, as content writes them: keys with a time, the
// value between keys linear, and the ends held beyond the first and last key.
#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/foundation/core/RecordCodec.h"

namespace md {

struct ColourKey {
    float time = 0;
    glm::vec3 colour{1, 1, 1};
};

struct AlphaKey {
    float time = 0;
    float alpha = 1;
};

struct Gradient {
    std::vector<ColourKey> colourKeys;
    std::vector<AlphaKey> alphaKeys;
    /// White and opaque where there are no keys.
    glm::vec4 Evaluate(float time) const;
};

struct CurveKey {
    float time = 0;
    float value = 0;
};

struct Curve {
    std::vector<CurveKey> keys;
    /// 0 where there are no keys.
    float Evaluate(float time) const;
};

template <>
struct RecordFields<ColourKey> {
    static constexpr auto fields =
        std::make_tuple(Member("time", &ColourKey::time), Member("colour", &ColourKey::colour));
};
template <>
struct RecordFields<AlphaKey> {
    static constexpr auto fields = std::make_tuple(Member("time", &AlphaKey::time), Member("alpha", &AlphaKey::alpha));
};
template <>
struct RecordFields<Gradient> {
    static constexpr auto fields =
        std::make_tuple(Member("colourKeys", &Gradient::colourKeys), Member("alphaKeys", &Gradient::alphaKeys));
};
template <>
struct RecordFields<CurveKey> {
    static constexpr auto fields = std::make_tuple(Member("time", &CurveKey::time), Member("value", &CurveKey::value));
};
template <>
struct RecordFields<Curve> {
    static constexpr auto fields = std::make_tuple(Member("keys", &Curve::keys));
};

}  // namespace md
