// The play camera's look point, which follows the local avatar's aim midpoint or a custom
// target (a chest being opened, another co-op player after the local one fell); and the zoom
// changes of boss moves, chests and the bag.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Ref.h"
#include "engine/time/Delay.h"
#include "game/foundation/AntiDDOS.h"
#include "game/foundation/core/Process.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class Camera;

class CameraFollowPlayer : public Singleton<CameraFollowPlayer> {
public:
    static void Describe(Type<CameraFollowPlayer>& type);

    /// The camera that follows the look point; it jumps to it when the point is this far off.
    Ref<Camera> camera;
    static constexpr float SnapDistance = 1.5f;
    Ref<Object> LookPoint;
    bool customTarget = false;
    Ref<Object> customTargetTransform;
    AntiDDOS changeTargetDDOS{500};

    void AutoChangeTargetToOtherPlayer();
    void FollowMainPlayer();
    void SetCustomTarget(Object& newTarget);

    /// The area the view keeps inside (the room the player stands in), as its lower-left and
    /// upper-right corners; nothing for no limit. The dungeon installs it.
    static inline AppLocal<std::function<std::optional<std::pair<glm::vec2, glm::vec2>>()>> viewArea{};
    /// The look point moved so that the camera shows no more than the area, where it can.
    glm::vec2 KeepInArea(glm::vec2 point) const;

    void OnPhysicsStep() override;
};

class CamControl : public Singleton<CamControl> {
public:
    static void Describe(Type<CamControl>& type);
    static constexpr int WideViewItem = 116;

    Ref<Camera> virtualCam;
    float normalZoom = 0.85f;
    Process ZoomCam;
    DelayedCall timeBackNorP;

    float getNormalZoom() const;
    void Zoom(float to, float time);
    void ZoomMulP(float p, float time);
    void ZoomMulP(float p, float time, float timeBackToNormal);
    void ZoomAddP(float p, float time);
    void SetToNormalZoom(float time);
    float CurrentSize() const;
};

}  // namespace md
