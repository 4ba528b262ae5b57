// What the world is seen through: half its height in world units (0.85 shows 170 art
// pixels), a zoom, a target it follows with smoothing, and noise for shake. A camera marked
// as a panel is not the main one: it draws into a picture of panelSize pixels, which the UI
// shows with Renderer::ShowPanel.
#pragma once

#include "engine/render/FrameRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Type.h"

namespace md {

class Object;

class Camera final : public Component {
public:
    static void Describe(Type<Camera>& type);

    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

    /// Shakes by up to `amplitude` world units, fading over `seconds`.
    void Shake(float amplitude, float seconds);
    /// Jumps to the target at once (after a scene loads or a teleport).
    void SnapToTarget();
    CameraView View() const;

    float size = 0.85f;
    float zoom = 1;
    Ref<Object> follow;
    glm::vec2 offset{0, 0};
    float smoothing = 8;        // how fast it closes the distance, per second; 0 jumps
    float noiseAmplitude = 0;   // constant noise, world units
    float noiseFrequency = 12;  // per second
    bool panel = false;
    glm::vec2 panelSize{160, 90};  // pixels of its picture

private:
    float shakeAmplitude = 0, shakeSeconds = 0, shakeLeft = 0;
    float noisePhase = 0;
    glm::vec2 noiseOffset{0, 0};
};

}  // namespace md
