/*
 * GLSL sources for the passes of a frame. The world pass writes a lit scene colour and a separate
 * glow colour; the light passes fill the map that the world pass samples; blur and composite turn
 * the results into the final picture, and the screen pass draws quads placed in window pixels.
 * World and screen colours leave already multiplied by alpha, so their blending must not multiply
 * again. The light map's halving here and the doubling in WorldFragment must change together.
 */
#include "engine/render/Shaders.h"

namespace md::shaders {

// Passes the per-vertex material through to WorldFragment, which reads effects0 as glow, outline
// switch, flash and dissolve, and effects1 as wave, fire, ramp row and light mode. The last holds
// two things: the remainder by 4 picks the lighting (0 the light map, 1 a fixed 0.95, 2 full), and
// 3.5 or more means additive. So 6 is full light, added, with an output alpha of 0 that leaves the
// background in place. Texels outside aRect read as empty, so swayed or outlined sprites never
// pick up their atlas neighbours.
const char* const WorldVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aRect;
layout(location = 3) in vec4 aColour;
layout(location = 4) in vec4 aTint;
layout(location = 5) in vec4 aEffects0;
layout(location = 6) in vec4 aEffects1;
layout(location = 7) in vec4 aOutline;
uniform vec2 uCentre;
uniform vec2 uScale;
out vec2 vUv;
out vec4 vRect;
out vec4 vColour;
out vec4 vTint;
out vec4 vEffects0;
out vec4 vEffects1;
out vec4 vOutline;
void main() {
    gl_Position = vec4((aPosition - uCentre) * uScale, 0.0, 1.0);
    vUv = aUv;
    vRect = aRect;
    vColour = aColour;
    vTint = aTint;
    vEffects0 = aEffects0;
    vEffects1 = aEffects1;
    vOutline = aOutline;
}
)";

// Effects work in whole atlas pixels so that a sway or a flicker moves pixels, never
// smears them.
const char* const WorldFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uAtlas;
uniform sampler2D uLight;
uniform sampler2D uRamps;
uniform vec2 uAtlasSize;
uniform vec2 uTargetSize;
uniform float uTime;
uniform bool uLighting;
in vec2 vUv;
in vec4 vRect;
in vec4 vColour;
in vec4 vTint;
in vec4 vEffects0;
in vec4 vEffects1;
in vec4 vOutline;
layout(location = 0) out vec4 oScene;
layout(location = 1) out vec4 oGlow;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

vec4 Fetch(vec2 texel) {
    if (texel.x < vRect.x || texel.y < vRect.y || texel.x >= vRect.x + vRect.z || texel.y >= vRect.y + vRect.w)
        return vec4(0.0);
    return texture(uAtlas, (texel + 0.5) / uAtlasSize);
}

void main() {
    vec2 texel = floor(vUv);
    float up = 1.0 - (texel.y - vRect.y) / max(vRect.w, 1.0);
    float wave = vEffects1.x, fire = vEffects1.y;
    if (wave > 0.0) texel.x += floor(sin(uTime * 3.0 + texel.y * 0.6) * wave * up + 0.5);
    if (fire > 0.0) texel.x += floor((Hash(vec2(texel.y, floor(uTime * 12.0))) - 0.5) * 2.0 * fire * up + 0.5);
    vec4 c = Fetch(texel);
    if (vEffects0.y > 0.0 && c.a < 0.5) {
        float near = Fetch(texel + vec2(1, 0)).a + Fetch(texel - vec2(1, 0)).a + Fetch(texel + vec2(0, 1)).a +
                     Fetch(texel - vec2(0, 1)).a;
        if (near > 0.0) c = vOutline;
    }
    if (c.a <= 0.0) discard;
    if (vEffects1.z > 0.5) {
        int row = int(vEffects1.z + 0.5);
        for (int i = 0; i < 16; ++i) {
            vec4 from = texelFetch(uRamps, ivec2(i, row), 0);
            if (from.a > 0.0 && distance(from.rgb, c.rgb) < 0.01) {
                c.rgb = texelFetch(uRamps, ivec2(16 + i, row), 0).rgb;
                break;
            }
        }
    }
    if (vEffects0.w > 0.0 && Hash(texel) < vEffects0.w) discard;
    c *= vColour;
    c.rgb = mix(c.rgb, vTint.rgb, vTint.a);
    c.rgb = mix(c.rgb, vec3(1.0), vEffects0.z);
    if (fire > 0.0) c.rgb *= 1.0 + 0.25 * up * Hash(vec2(floor(uTime * 10.0), texel.x));
    float mode = mod(vEffects1.w, 4.0);
    bool additive = vEffects1.w >= 3.5;
    vec3 light = vec3(1.0);
    if (uLighting) {
        if (mode < 0.5) light = texture(uLight, gl_FragCoord.xy / uTargetSize).rgb * 2.0;
        else if (mode < 1.5) light = vec3(0.95);
    }
    float keep = additive ? 0.0 : c.a;
    oScene = vec4(c.rgb * light * c.a, keep);
    oGlow = vec4(c.rgb * c.a * vEffects0.x, keep);
}
)";

// aLocal depends on aKind. Below 0.5 it is a position in a unit circle, whose light falls from 1
// at the centre to 0 at the rim; otherwise it is an atlas texel whose alpha is the amount. For
// circles a colour alpha above 0.5 is the number of brightness steps: with 4 steps, a distance of
// 0.3 leaves 0.7, which rounds up to 0.75.
const char* const LightVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in float aKind;
uniform vec2 uCentre;
uniform vec2 uScale;
out vec2 vLocal;
out vec4 vColour;
out float vKind;
void main() {
    gl_Position = vec4((aPosition - uCentre) * uScale, 0.0, 1.0);
    vLocal = aLocal;
    vColour = aColour;
    vKind = aKind;
}
)";

// The light map holds half the multiplier, so that a torch may take it past one. Negative
// parts (a torch takes blue away) are drawn in a second pass that subtracts.
const char* const LightFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uAtlas;
uniform vec2 uAtlasSize;
uniform float uSign;
in vec2 vLocal;
in vec4 vColour;
in float vKind;
out vec4 oLight;
void main() {
    float amount;
    if (vKind < 0.5) {
        float d = length(vLocal);
        if (d >= 1.0) discard;
        amount = 1.0 - d;
        if (vColour.a > 0.5) amount = ceil(amount * vColour.a) / vColour.a;
    } else {
        amount = texture(uAtlas, (floor(vLocal) + 0.5) / uAtlasSize).a;
    }
    oLight = vec4(max(vColour.rgb * uSign, 0.0) * amount * 0.5, 0.0);
}
)";

// Needs no vertex buffer: drawing three vertices gives the corners (0,0), (2,0) and (0,2), which
// become (-1,-1), (3,-1) and (-1,3) in clip space. That one triangle covers the whole target, and
// vUv runs from 0 to 1 across the visible part.
const char* const FullscreenVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Lays down the base light, darker towards the corners. With uAspect at (1, 1), the middle of an
// edge loses half of uVignette and a corner all of it. The result is halved like any other light.
const char* const AmbientFragment = R"(#version 300 es
precision highp float;
uniform vec3 uAmbient;
uniform float uVignette;
uniform vec2 uAspect;
in vec2 vUv;
out vec4 oLight;
void main() {
    vec2 off = (vUv - 0.5) * uAspect * 2.0;
    float fade = 1.0 - uVignette * clamp(dot(off, off) * 0.5, 0.0, 1.0);
    oLight = vec4(uAmbient * fade * 0.5, 0.0);
}
)";

// Blurs along one direction, set by uStep, so a full blur takes one pass across and one down. The
// weights add up to 0.999, which keeps brightness nearly unchanged. The fractional offsets let a
// linearly filtered source blend two texels per fetch.
const char* const BlurFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uSource;
uniform vec2 uStep;
in vec2 vUv;
out vec4 oColour;
void main() {
    vec4 sum = texture(uSource, vUv) * 0.227;
    sum += (texture(uSource, vUv + uStep * 1.385) + texture(uSource, vUv - uStep * 1.385)) * 0.316;
    sum += (texture(uSource, vUv + uStep * 3.231) + texture(uSource, vUv - uStep * 3.231)) * 0.070;
    oColour = sum;
}
)";

// The order matters: tilt-shift first swaps in the blurred scene away from the middle band, bloom
// is then added on top so that the swap cannot remove it, and grading sees the sum. Grading raises
// saturation, then contrast around 0.5, so a grey of 0.8 becomes 0.818. Clamping waits until the
// end, so values above one still count in the grading.
const char* const CompositeFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform sampler2D uBlurred;
uniform float uBloomAmount;
uniform float uTilt;
uniform float uGrade;
uniform vec2 uSceneSize;
in vec2 vUv;
out vec4 oColour;
void main() {
    vec3 c = texture(uScene, vUv).rgb;
    if (uTilt > 0.0) {
        float away = smoothstep(0.2, 0.5, abs(vUv.y - 0.5)) * uTilt;
        c = mix(c, texture(uBlurred, vUv).rgb, away);
    }
    if (uBloomAmount > 0.0) c += texture(uBloom, vUv).rgb * uBloomAmount;
    if (uGrade > 0.0) {
        float luma = dot(c, vec3(0.299, 0.587, 0.114));
        vec3 graded = mix(vec3(luma), c, 1.12);
        graded = (graded - 0.5) * 1.06 + 0.5;
        c = mix(c, graded, uGrade);
    }
    oColour = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// Takes window pixels with y down, and texture coordinates in texels. In a window of 1000 by 500,
// the point (250, 125) lands at (-0.5, 0.5) in clip space. The flip of y puts the window's top row
// at the top of clip space.
const char* const ScreenVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aOutline;
uniform vec2 uWindow;
uniform vec2 uTextureSize;
out vec2 vUv;
out vec4 vColour;
out vec4 vOutline;
void main() {
    gl_Position = vec4(aPosition.x / uWindow.x * 2.0 - 1.0, 1.0 - aPosition.y / uWindow.y * 2.0, 0.0, 1.0);
    vUv = aUv / uTextureSize;
    vColour = aColour;
    vOutline = aOutline;
}
)";

// Glyphs keep their fill in red and the fill grown by a pixel in green, so the outline is
// drawn with the text in one quad.
const char* const ScreenFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
uniform bool uGlyphs;
in vec2 vUv;
in vec4 vColour;
in vec4 vOutline;
out vec4 oColour;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uGlyphs) {
        float fill = t.r * vColour.a, edge = t.g * vOutline.a;
        float alpha = max(fill, edge);
        if (alpha <= 0.0) discard;
        vec3 rgb = mix(vOutline.rgb, vColour.rgb, t.r);
        oColour = vec4(rgb * alpha, alpha);
    } else {
        vec4 c = t * vColour;
        if (c.a <= 0.0) discard;
        oColour = vec4(c.rgb * c.a, c.a);
    }
}
)";

}  // namespace md::shaders
