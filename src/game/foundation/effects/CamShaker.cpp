/*
 * Turns game events into camera noise, haptic pulses and screen overlays. Shake stores gains and a
 * timer in state shared by the whole game, and CamShaker's OnFrame runs the timer down and copies
 * the gains, scaled by its profile, to the camera. CamShakeAuto and AutoVibrate make the same
 * static calls when they are enabled, at once or after a delay. Redscreen and CamEffOnBegin work
 * on an image's alpha instead.
 */
#include "game/foundation/effects/CamShaker.h"

#include "base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/App.h"
#include "engine/ui/UiImage.h"

namespace md {

void CamShaker::Describe(Type<CamShaker>& type) {
    type.Field("profileAmplitude", &CamShaker::profileAmplitude)
        .Field("profileFrequency", &CamShaker::profileFrequency);
}

void CamShaker::Shake(float am, float f, float time) {
    *amplitudeGain = am;
    *frequencyGain = f;
    *shakeTimer = time;
    // Applies the gains now instead of at the next OnFrame. With no live shaker they stay stored
    // until one runs a frame.
    if (CamShaker* shaker = noise->Get()) shaker->Apply();
}

void CamShaker::OnEnable() {
    Log::Info("camshake: {}", GetObject().Name());
    *noise = Ref<CamShaker>(this);
}

void CamShaker::OnFrame() {
    if (*shakeTimer > 0) {
        *shakeTimer -= GetApp().Time().DeltaTime();
        // Only the frequency gain ends with the timer; the amplitude gain keeps its value until
        // the next Shake.
        if (*shakeTimer <= 0) *frequencyGain = 0;
    }
    Apply();
}

void CamShaker::Apply() {
    if (Camera* camera = Get<Camera>()) {
        // With the default gain of 0.6 and the default profile of 0.01 this gives 0.006.
        camera->noiseAmplitude = *amplitudeGain * profileAmplitude;
        camera->noiseFrequency = *frequencyGain * profileFrequency;
    }
}

void CamShakeAuto::Describe(Type<CamShakeAuto>& type) {
    type.Field("frequency", &CamShakeAuto::frequency)
        .Field("time", &CamShakeAuto::time)
        .Field("delayTime", &CamShakeAuto::delayTime);
}

void CamShakeAuto::OnEnable() {
    if (delayTime != 0)
        Delay(delayTime, [this] { CamShaker::Shake(static_cast<float>(frequency), time); });
    else
        CamShaker::Shake(static_cast<float>(frequency), time);
}

void AutoVibrate::Describe(Type<AutoVibrate>& type) {
    type.Field("hapticTypes", &AutoVibrate::hapticTypes).Field("delay", &AutoVibrate::delay);
}

void AutoVibrate::OnEnable() {
    if (delay > 0)
        Delay(delay, [this] { Haptic(hapticTypes, this); });
    else
        Haptic(hapticTypes, this);
}

void AutoVibrate::Haptic(HapticTypes type, Component*) {
    const auto& setting = *isVibrate;
    // The pulse is skipped only when a setting exists and returns false.
    if (setting && !setting()) return;
    App::Current().GetPlatform().Device().Haptic(static_cast<int>(type));
}

void Redscreen::Describe(Type<Redscreen>& type) { type.Field("image", &Redscreen::image); }

void Redscreen::OnCreate() {
    // The first live overlay keeps the slot; a later one can take it only once that one is gone.
    if (!s->Get()) *s = Ref<Redscreen>(this);
}

void Redscreen::SetA(float a) {
    if (UiImage* shown = image.Get()) shown->colour.a = a;
}

float Redscreen::AlphaFor(float ratio) {
    if (ratio <= 0.1f) return 0.4f;
    if (ratio <= 0.2f) return 0.2f;
    return 0;
}

void Redscreen::ShowHealth(float health, float maxHealth) {
    Redscreen* overlay = s->Get();
    // A maximum of 0 would divide by zero. Health 15 of 100 gives alpha 0.2; 25 of 100 gives 0,
    // which clears the overlay.
    if (!overlay || maxHealth <= 0) return;
    overlay->SetA(AlphaFor(health / maxHealth));
}

void CamEffOnBegin::Describe(Type<CamEffOnBegin>& type) { type.Field("black", &CamEffOnBegin::black); }

void CamEffOnBegin::OnFirstFrame() {
    TweenSpec fade;
    fade.duration = 1.5f;
    fade.ease = Ease::Linear;
    fade.update = [cover = black](float v) {
        if (UiImage* shown = cover.Get()) shown->colour.a = 1 - v;
    };
    // Hides the object that carries this component, whichever object the image is on.
    fade.complete = [self = Ref<Object>(&GetObject())] {
        if (Object* object = self.Get()) object->SetActive(false);
    };
    GetApp().GetTweens().Start(nullptr, std::move(fade));
}

MD_COMPONENT(CamShaker);
MD_COMPONENT(CamShakeAuto);
MD_COMPONENT(ShakeScreenOnEnable);
MD_COMPONENT(AutoVibrate);
MD_COMPONENT(Redscreen);
MD_COMPONENT(CamEffOnBegin);

}  // namespace md
