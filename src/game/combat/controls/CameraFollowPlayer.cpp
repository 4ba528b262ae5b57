/*
 * Places the look point on every physics step and eases the size of a camera. The step takes a
 * custom target if one is set, otherwise the attack's middle point, otherwise the avatar's
 * position. Only the last two are kept inside the area and can make the camera snap. The target
 * methods just set fields that the next step reads. Every zoom change goes through Zoom, which
 * starts from the size the camera has at that moment.
 */
#include "game/combat/controls/CameraFollowPlayer.h"

#include "engine/input/Input.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/App.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/foundation/balance/GamePlay.h"

namespace md {

void CameraFollowPlayer::Describe(Type<CameraFollowPlayer>& type) {
    type.Field("camera", &CameraFollowPlayer::camera).Field("LookPoint", &CameraFollowPlayer::LookPoint);
}

void CameraFollowPlayer::OnPhysicsStep() {
    ControllPlayer* local = ControllPlayer::s();
    if (!local || !LookPoint) return;
    if (customTarget) {
        Object* target = customTargetTransform.Get();
        // ActionAllow comes last, so it is asked only when a change is really wanted. The target
        // is read again below because this call may have replaced it.
        if (target && !target->IsActive() && *GamePlay::isMultiplay && changeTargetDDOS.ActionAllow())
            AutoChangeTargetToOtherPlayer();
        if (Object* followed = customTargetTransform.Get()) LookPoint->SetPosition(followed->Position());
        return;
    }
    glm::vec2 point{0, 0};
    // MiddlePoint fills in point only when it succeeds; without an attack, or when it declines,
    // the avatar's own position is used.
    if (!*PlayerSeams::attack || !(*PlayerSeams::attack)->MiddlePoint(point)) point = local->thisPos();
    point = KeepInArea(point);
    LookPoint->SetPosition(point);
    // A jump past the screen (a new level, a revive) is not panned across.
    if (Camera* view = camera.Get(); view && glm::distance(view->GetObject().Position(), point) > SnapDistance)
        view->SnapToTarget();
}

glm::vec2 CameraFollowPlayer::KeepInArea(glm::vec2 point) const {
    Camera* view = camera.Get();
    if (!*viewArea || !view) return point;
    std::optional<std::pair<glm::vec2, glm::vec2>> area = (*viewArea)();
    if (!area) return point;
    glm::vec2 window = GetApp().Get<Input>().WindowSize();
    // A size of 1 at zoom 2 shows 0.5 above and below the centre. The floor of 0.01 keeps a zero
    // zoom from dividing by zero.
    float halfHeight = view->size / std::max(view->zoom, 0.01f);
    // The width follows the window's shape: 1600 by 900 with a half height of 0.9 gives a half
    // width of 1.6. A window without height is treated as square.
    glm::vec2 half{window.y > 0 ? halfHeight * window.x / window.y : halfHeight, halfHeight};
    // With a half view of 2, an area from 0 to 10 moves a point at 1 to 2, while an area from 0 to
    // 3 puts it at 1.5.
    auto [low, high] = *area;
    // Along an axis where the area is narrower than the view, the view centres on it.
    for (int axis = 0; axis < 2; axis++)
        point[axis] = high[axis] - low[axis] <= 2 * half[axis]
                          ? (low[axis] + high[axis]) / 2
                          : std::clamp(point[axis], low[axis] + half[axis], high[axis] - half[axis]);
    return point;
}

void CameraFollowPlayer::AutoChangeTargetToOtherPlayer() {
    if (!*GamePlay::isMultiplay) {
        Log::Info("Error can only change on multiplay");
        return;
    }
    ControllPlayer* local = ControllPlayer::s();
    Object* chosen = nullptr;
    // The last active avatar found wins. If there is none, the present target stays.
    for (ControllPlayer* avatar : GetApp().FindAll<ControllPlayer>())
        if (avatar != local && avatar->GetObject().IsActive()) chosen = &avatar->GetObject();
    if (chosen) SetCustomTarget(*chosen);
}

void CameraFollowPlayer::FollowMainPlayer() {
    customTarget = false;
    ControllPlayer* local = ControllPlayer::s();
    customTargetTransform = Ref<Object>(local ? &local->GetObject() : nullptr);
}

void CameraFollowPlayer::SetCustomTarget(Object& newTarget) {
    customTarget = true;
    customTargetTransform = Ref<Object>(&newTarget);
}

// Zoom.

void CamControl::Describe(Type<CamControl>& type) {
    type.Field("virtualCam", &CamControl::virtualCam).Field("normalZoom", &CamControl::normalZoom);
}

float CamControl::getNormalZoom() const {
    return CombatSeams::HaveItemLocal(WideViewItem) ? normalZoom * 1.25f : normalZoom;
}

// Without a camera the relative zooms still get a usable base.
float CamControl::CurrentSize() const { return virtualCam ? virtualCam->size : normalZoom; }

void CamControl::Zoom(float to, float time) {
    Camera* camera = virtualCam.Get();
    if (!camera) return;
    float from = camera->size;
    ZoomCam.Run(GetApp().GetTweens().Start(
        &camera->GetObject(),
        TweenSpec{.duration = time,
                  .ease = Ease::OutCubic,
                  .update = [camera, from, to](float t) { camera->size = from + (to - from) * t; },
                  .complete = {}}));
}

// The base is the current size, even in the middle of another zoom, so repeated calls compound:
// 0.85 times 1.2 is 1.02, and once more about 1.22.
void CamControl::ZoomMulP(float p, float time) { Zoom(CurrentSize() * p, time); }

void CamControl::ZoomMulP(float p, float time, float timeBackToNormal) {
    ZoomMulP(p, time);
    // An earlier pending return would otherwise end this zoom too soon. The delay counts from this
    // call, not from the end of the zoom.
    timeBackNorP.Cancel();
    // The normal size is worked out when the delay ends, so an item gained or lost meanwhile
    // counts.
    timeBackNorP = Delay(timeBackToNormal, [this] { Zoom(getNormalZoom(), 1.5f); });
}

void CamControl::ZoomAddP(float p, float time) { Zoom(CurrentSize() + p, time); }

void CamControl::SetToNormalZoom(float time) { Zoom(getNormalZoom(), time); }

MD_COMPONENT(CameraFollowPlayer);
MD_COMPONENT(CamControl);

}  // namespace md
