/*
 * Applies a time of day to the shadow values, the ambient colour and a shared list of light
 * controls. A control adds itself to that list on its first frame and takes the cycle's current
 * time at once; from then on the cycle's late frame passes new times to it. The last applied time,
 * kept in the cycle, decides whether a late frame does any work. The lighting switch and the fog
 * run apart from this.
 */
#include "game/foundation/light/LightCycle.h"

#include <algorithm>

#include "engine/render/Lights.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiText.h"

namespace md {

void LightCycle::Describe(Type<LightCycle>& type) {
    type.Field("time", &LightCycle::time)
        .Field("dayProperties", &LightCycle::dayProperties)
        .Field("nightProperties", &LightCycle::nightProperties)
        .Method("SetTime", &LightCycle::SetTime);
}

// Needs a first gradient with at least one colour key: at() throws otherwise, since size() - 1
// wraps to a huge index when there are no keys.
void LightCycle::SetNightColor(glm::vec3 color) {
    Gradient& night = nightProperties.at(0);
    night.colourKeys.at(night.colourKeys.size() - 1).colour = color;
    // No time in 0..1 equals -1, so the next late frame applies the colour even while the time
    // stands still.
    preTime = -1;
}

void LightCycle::OnLateFrame() {
    if (time == preTime) return;
    auto& controls = *LightControl;
    // A control may be gone with its scene; the one after it is still updated in this pass.
    std::erase_if(controls, [](const Ref<LightControlOnStart>& control) { return !control.Get(); });
    for (const Ref<LightControlOnStart>& control : controls) control->UpdateLight(time);
    // The floor keeps the height above zero: a curve without keys gives 0, so the height becomes
    // 0.01.
    dayProperties.height = std::max(dayProperties.shadowHeight.Evaluate(time), 0.01f);
    dayProperties.alpha = std::max(dayProperties.shadowAlpha.Evaluate(time), 0.f);
    // Not wrapped at a full turn: time 0.75 with an offset of 120 gives 390.
    dayProperties.direction = time * 360 + dayProperties.shadowAngleOffset;
    Renderer& renderer = GetApp().Get<Renderer>();
    for (size_t i = 0; i < nightProperties.size() && i < PresetCount; i++)
        renderer.SetAmbient(glm::vec3(nightProperties[i].Evaluate(time)));
    preTime = time;
}

void LightControlOnStart::Describe(Type<LightControlOnStart>& type) {
    type.Field("invertTime", &LightControlOnStart::invertTime)
        .Field("controllLightSprite", &LightControlOnStart::controllLightSprite)
        .Field("lightSprite", &LightControlOnStart::lightSprite)
        .Field("controlLight", &LightControlOnStart::controlLight)
        .Field("light", &LightControlOnStart::light)
        .Field("controlLightAlpha", &LightControlOnStart::controlLightAlpha)
        .Field("controllSprite", &LightControlOnStart::controllSprite)
        .Field("sprite", &LightControlOnStart::sprite)
        .Field("controllPos", &LightControlOnStart::controllPos)
        .Field("From", &LightControlOnStart::From)
        .Field("To", &LightControlOnStart::To)
        .Field("ControlTextRGB", &LightControlOnStart::ControlTextRGB)
        .Field("textRGB", &LightControlOnStart::textRGB);
}

void LightControlOnStart::OnFirstFrame() {
    LightCycle::LightControl->push_back(Ref<LightControlOnStart>(this));
    if (controllLightSprite || controlLightAlpha) lightSpriteComponent = Get<LightSprite>();
    if (controllSprite) spriteComponent = Get<Sprite>();
    if (controlLight || controlLightAlpha) lightComponent = Get<Light>();
    if (ControlTextRGB) textComponent = Get<UiText>();
    // The cycle skips frames whose time has not changed, so without this a control made while time
    // stands still would keep its old look.
    if (LightCycle* cycle = LightCycle::s()) UpdateLight(cycle->time);
}

void LightControlOnStart::UpdateLight(float settime) {
    float t = invertTime ? 1 - settime : settime;
    if (controllLightSprite) lightSpriteComponent->tint = glm::vec3(lightSprite.Evaluate(t));
    if (controlLight) lightComponent->tint = glm::vec3(light.Evaluate(t));
    if (controlLightAlpha) {
        // A light takes precedence; the light sprite is set only when there is none. At exactly 0
        // the component is switched off.
        if (Light* shown = lightComponent.Get()) {
            shown->SetEnabled(t != 0);
            shown->intensity = t;
        } else if (LightSprite* beam = lightSpriteComponent.Get()) {
            beam->SetEnabled(t != 0);
            beam->intensity = t;
        }
    }
    if (controllSprite) spriteComponent->colour = sprite.Evaluate(t);
    // The clamp keeps the object between the ends: From (0, 0), To (10, 0) and t = 0.3 give (3,
    // 0).
    if (controllPos) GetObject().SetLocalPosition(From + (To - From) * std::clamp(t, 0.f, 1.f));
    if (ControlTextRGB) textComponent->colour = {glm::vec3(textRGB.Evaluate(t)), textComponent->colour.a};
}

void Light2DControl::OnCreate() {
    const auto& setting = *light2d;
    // An empty std::function throws when called, so it is tested first.
    GetApp().Get<Renderer>().SetLighting(!setting || setting());
}

void Fog::OnCreate() { spriteRenderer = Get<Sprite>(); }

void Fog::OnContactEnter(const Contact& contact) {
    Object* other = contact.other.Get();
    if (called || !other || !other->CompareTag("Player")) return;
    // Set before the routine starts, so later contacts cannot start a second one.
    called = true;
    Start(Clear(contact.selfCollider));
}

Routine Fog::Clear(Ref<Component> collider) {
    // t runs 0.5, 0.48 ... 0.02, counted in whole steps so that rounding adds no 26th.
    constexpr int Steps = 25;
    for (int step = 0; step < Steps; step++) {
        float t = 0.5f - 0.02f * static_cast<float>(step);
        if (Sprite* shown = spriteRenderer.Get()) shown->colour.a = std::clamp(1 - 2 * t, 0.f, 1.f);
        co_await Seconds(0.02);
    }
    // Reached after 25 waits of 0.02, half a second in all; the collider may be gone by then, so
    // it is looked up again.
    if (Component* gone = collider.Get()) GetApp().Destroy(gone);
}

MD_COMPONENT(LightCycle);
MD_COMPONENT(LightControlOnStart);
MD_COMPONENT(Light2DControl);
MD_COMPONENT(Fog);

}  // namespace md
