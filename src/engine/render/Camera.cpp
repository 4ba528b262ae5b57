/*
 * Keeps the camera object near its target and adds a wandering offset for noise and shake. Each
 * late frame moves the object towards the target, then recomputes the offset, which View adds only
 * when asked. The stored position therefore never contains shake, and the smoothing does not chase
 * it. While enabled, the camera is listed in the Renderer.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"

namespace md {

void Camera::Describe(Type<Camera>& type) {
    type.Field("size", &Camera::size)
        .Field("zoom", &Camera::zoom)
        .Field("follow", &Camera::follow)
        .Field("offset", &Camera::offset)
        .Field("smoothing", &Camera::smoothing)
        .Field("noiseAmplitude", &Camera::noiseAmplitude)
        .Field("noiseFrequency", &Camera::noiseFrequency)
        .Field("panel", &Camera::panel)
        .Field("panelSize", &Camera::panelSize)
        .Method("Shake", &Camera::Shake);
}
MD_COMPONENT(Camera);

void Camera::OnEnable() { GetApp().Get<Renderer>().cameras.emplace_back(this); }

void Camera::OnDisable() {
    // Empty references are swept out along with this camera; the null test comes first, so Get is
    // called only on live ones.
    std::erase_if(GetApp().Get<Renderer>().cameras, [&](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

void Camera::Shake(float amplitude, float seconds) {
    // A shake weaker than what is left of the current one is dropped. With 0.1 over 1 s and half
    // of it left, the bar is 0.05: 0.04 is ignored, 0.06 takes over.
    if (amplitude < shakeAmplitude * (shakeSeconds > 0 ? shakeLeft / shakeSeconds : 0)) return;
    shakeAmplitude = amplitude;
    shakeSeconds = shakeLeft = std::max(seconds, 0.001f);
    noisePhase = GetApp().Get<Renderer>().EffectsRandom().Range(0.0f, 100.0f);
}

void Camera::SnapToTarget() {
    if (Object* target = follow.Get()) GetObject().SetPosition(target->Position() + offset);
}

void Camera::OnLateFrame() {
    float dt = GetApp().Time().UnscaledDeltaTime();
    if (Object* target = follow.Get()) {
        // Where the target is drawn, so that a walking hero stays still on the screen.
        const Physics* physics = GetApp().Find<Physics>();
        glm::vec2 goal = (physics ? physics->InterpolatedPosition(*target) : target->Position()) + offset;
        glm::vec2 at = GetObject().Position();
        // Exponential decay makes the motion independent of the frame rate. With smoothing 8, one
        // step of 1/60 s keeps about 0.875 of the distance, and so do two steps of 1/120 s.
        float keep = smoothing > 0 ? std::exp(-smoothing * dt) : 0.0f;
        GetObject().SetPosition(goal + (at - goal) * keep);
    }
    shakeLeft = std::max(0.0f, shakeLeft - dt);
    float amplitude = noiseAmplitude + (shakeSeconds > 0 ? shakeAmplitude * shakeLeft / shakeSeconds : 0);
    noisePhase += dt * noiseFrequency;
    // Two sines at unrelated rates wander without repeating visibly.
    noiseOffset = amplitude * glm::vec2(std::sin(noisePhase * 1.31f) * std::cos(noisePhase * 0.73f),
                                        std::sin(noisePhase * 1.67f + 1.3f) * std::cos(noisePhase * 0.41f));
}

CameraView Camera::View() const { return {GetObject().Position() + noiseOffset, size, zoom}; }

}  // namespace md
