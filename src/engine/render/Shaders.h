// The GLSL of the renderer: the one sprite shader with its named material values, the light
// map, the blur of bloom and tilt-shift, the final composite, and screen quads for UI and text.
#pragma once

namespace md::shaders {

extern const char* const WorldVertex;
extern const char* const WorldFragment;
extern const char* const LightVertex;
extern const char* const LightFragment;
extern const char* const FullscreenVertex;
extern const char* const AmbientFragment;
extern const char* const BlurFragment;
extern const char* const CompositeFragment;
extern const char* const ScreenVertex;
extern const char* const ScreenFragment;

}  // namespace md::shaders
