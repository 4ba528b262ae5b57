// The day/night cycle: from a time of day it sets the darkness colour of the drawing, the
// day lighting's shadow values and every registered light control, and applies again only when
// its time changes or its night colour is rewritten. Beside it, the lighting switch from the
// settings and fog that clears when the player walks into it.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Type.h"
#include "game/foundation/core/Singleton.h"
#include "game/foundation/light/Gradient.h"

namespace md {

class Light;
class LightSprite;
class Sprite;
class UiText;
class LightControlOnStart;

/// The shadow settings of the day lighting, over the time of day.
struct DayLighting {
    float shadowAngleOffset = 0;
    Curve shadowHeight;
    Curve shadowAlpha;
    // What the cycle last applied.
    float height = 0.01f, alpha = 0, direction = 0;
};
template <>
struct RecordFields<DayLighting> {
    static constexpr auto fields = std::make_tuple(Member("shadowAngleOffset", &DayLighting::shadowAngleOffset),
                                                   Member("shadowHeight", &DayLighting::shadowHeight),
                                                   Member("shadowAlpha", &DayLighting::shadowAlpha));
};

class LightCycle : public Singleton<LightCycle> {
public:
    static void Describe(Type<LightCycle>& type);

    float time = 0;
    DayLighting dayProperties;
    /// One gradient per darkness preset, by index; the drawing has one, its darkness colour.
    std::vector<Gradient> nightProperties{Gradient{}};
    static inline AppLocal<std::vector<Ref<LightControlOnStart>>> LightControl{};
    float preTime = 0;

    static constexpr int PresetCount = 1;

    /// Replaces the colour of the first gradient's last key and applies again next frame.
    void SetNightColor(glm::vec3 color);
    void SetTime(float setTime) { time = setTime; }
    void OnLateFrame() override;
};

/// Something that follows the time of day: a light's or light sprite's colour and strength, a
/// sprite's colour, a text's colour or a position.
class LightControlOnStart : public Component {
public:
    static void Describe(Type<LightControlOnStart>& type);

    bool invertTime = false;
    bool controllLightSprite = false;
    Gradient lightSprite;
    bool controlLight = false;
    Gradient light;
    bool controlLightAlpha = false;
    bool controllSprite = false;
    Gradient sprite;
    bool controllPos = false;
    glm::vec2 From{0, 0}, To{0, 0};
    bool ControlTextRGB = false;
    Gradient textRGB;

    Ref<LightSprite> lightSpriteComponent;
    Ref<Sprite> spriteComponent;
    Ref<Light> lightComponent;
    Ref<UiText> textComponent;

    void OnFirstFrame() override;
    void UpdateLight(float settime);
};

/// Switches the lighting of the drawing on or off from the settings, when it is made.
class Light2DControl : public Component {
public:
    static void Describe(Type<Light2DControl>&) {}
    void OnCreate() override;
    /// The setting "set.light2d"; the settings set it. Unset, lighting is on, its default.
    static inline AppLocal<std::function<bool()>> light2d{};
};

/// A fog sprite that fades to almost clear the first time the player touches it.
class Fog : public Component {
public:
    static void Describe(Type<Fog>&) {}
    Ref<Sprite> spriteRenderer;
    bool called = false;
    void OnCreate() override;
    void OnContactEnter(const Contact& contact) override;

private:
    Routine Clear(Ref<Component> collider);
};

}  // namespace md
