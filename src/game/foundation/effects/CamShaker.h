// What hits and slams feel like: the camera shake (gains on the camera's noise for a time), a
// haptic pulse that plays only when the player allows vibration, the red overlay that deepens
// as health runs low, and the black cover that fades out when a scene begins.
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Type.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class Camera;
class UiImage;

/// On the camera. The shake state is one per game.
class CamShaker : public Component {
public:
    static void Describe(Type<CamShaker>& type);

    /// World units of noise at amplitude gain 1, and its speed at frequency gain 1: the
    /// camera's noise profile.
    float profileAmplitude = 0.01f;
    float profileFrequency = 1;

    static inline AppLocal<Ref<CamShaker>> noise{};
    static inline AppLocal<float> shakeTimer{0};
    static inline AppLocal<float> amplitudeGain{0};
    static inline AppLocal<float> frequencyGain{0};

    /// A new shake replaces the running one.
    static void Shake(float am, float f, float time);
    static void Shake(float frequency, float time) { Shake(DefaultAmplitude, frequency, time); }
    static constexpr float DefaultAmplitude = 0.6f;

    void OnEnable() override;
    void OnFrame() override;

private:
    void Apply();
};

class CamShakeAuto : public Component {
public:
    static void Describe(Type<CamShakeAuto>& type);
    int frequency = 0;
    float time = 0;
    float delayTime = 0;
    void OnEnable() override;
};

/// A marker that templates may carry; it does nothing.
class ShakeScreenOnEnable : public Component {
public:
    static void Describe(Type<ShakeScreenOnEnable>&) {}
};

class AutoVibrate : public Component {
public:
    enum class HapticTypes : int {
        Selection = 0,
        Success = 1,
        Warning = 2,
        Failure = 3,
        LightImpact = 4,
        MediumImpact = 5,
        HeavyImpact = 6,
        RigidImpact = 7,
        SoftImpact = 8,
        None = 9,
    };
    static void Describe(Type<AutoVibrate>& type);
    HapticTypes hapticTypes = HapticTypes::LightImpact;
    float delay = 0;
    void OnEnable() override;

    /// One pulse of a kind, only while the vibration setting is on.
    static void Haptic(HapticTypes type, Component* host = nullptr);
    /// Whether the player allows vibration; the settings set it. Unset, vibration is on, the
    /// setting's default.
    static inline AppLocal<std::function<bool()>> isVibrate{};
};

/// The full-screen red overlay.
class Redscreen : public Component {
public:
    static void Describe(Type<Redscreen>& type);
    Ref<UiImage> image;
    static inline AppLocal<Ref<Redscreen>> s{};
    void OnCreate() override;
    void SetA(float a);
    /// The overlay's alpha for a share of health left: 0.4 at 10 % or less, 0.2 at 20 % or less.
    static float AlphaFor(float ratio);
    /// The player's health changed; nothing when the scene has no overlay.
    static void ShowHealth(float health, float maxHealth);
};

/// A black cover that fades out over 1.5 s when the scene begins.
class CamEffOnBegin : public Component {
public:
    static void Describe(Type<CamEffOnBegin>& type);
    Ref<UiImage> black;
    void OnFirstFrame() override;
};

}  // namespace md
