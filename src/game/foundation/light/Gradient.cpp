/*
 * Evaluates gradients and curves through one linear sampler. A gradient samples colour and alpha
 * from separate key lists, so their key times need not match.
 */
#include "game/foundation/light/Gradient.h"

#include <glm/common.hpp>

namespace md {

namespace {

// Keys must ascend in time. Two keys at one time make a hard step: the earlier holds up to it, the
// later beyond.
template <class Key, class Value, class Read>
Value Sample(const std::vector<Key>& keys, float time, Value empty, Read read) {
    if (keys.empty()) return empty;
    if (time <= keys.front().time) return read(keys.front());
    for (size_t i = 1; i < keys.size(); i++) {
        if (time <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            // Keys at 0.2 and 0.6 give t = 0.5 for time 0.4.
            float t = span > 0 ? (time - keys[i - 1].time) / span : 1;
            return glm::mix(read(keys[i - 1]), read(keys[i]), t);
        }
    }
    return read(keys.back());
}

}  // namespace

glm::vec4 Gradient::Evaluate(float time) const {
    glm::vec3 colour = Sample(colourKeys, time, glm::vec3(1), [](const ColourKey& key) { return key.colour; });
    float alpha = Sample(alphaKeys, time, 1.f, [](const AlphaKey& key) { return key.alpha; });
    return {colour, alpha};
}

float Curve::Evaluate(float time) const {
    return Sample(keys, time, 0.f, [](const CurveKey& key) { return key.value; });
}

}  // namespace md
