// The components around the effect pool: the timer by which a pooled object parks itself, the
// floating point text and the canvas it rises on, the HUD cooldown icons and the death debris.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/time/Delay.h"
#include "game/foundation/core/RecordCodec.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class LightSprite;
class WorldText;
class UiImage;

/// Parks its object in the slot of its UnitID a set time after each enable, or destroys it
/// when it has none. Deactivated by something else, it parks the object on the next update.
class DestroyAffterTime : public Component {
public:
    static void Describe(Type<DestroyAffterTime>& type);

    int Id = -1;
    float time = -1;  // -1: no timer
    bool ControlLight = false;
    Ref<LightSprite> lightSprite;
    bool destroyed = false;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void DestroyMe();

protected:
    void StartTimer();

private:
    DelayedCall pendingReturn;
};

/// The same, and it plays its object's particles on each enable.
class DestroyAffterTimePlayParticle : public DestroyAffterTime {
public:
    static void Describe(Type<DestroyAffterTimePlayParticle>& type) { type.Extends<DestroyAffterTime>(); }
    void OnEnable() override;
};

/// A data record that names one pooled effect.
struct EffectData {
    TemplateRef Eff;
};
template <>
struct RecordFields<EffectData> {
    static constexpr auto fields = std::make_tuple(Member("Eff", &EffectData::Eff));
};

/// A number or word that rises from a point and shrinks away in a second.
class TextPop : public Component {
public:
    static void Describe(Type<TextPop>&) {}
    Ref<WorldText> richText;
    void OnCreate() override;
    void OnEnable() override;
    void SetUp(glm::vec2 to, const std::string& text, glm::vec4 color);

private:
    void StartLate();
};

/// The object under which every text pop-up rises.
class TextPopCanvas : public Component {
public:
    static void Describe(Type<TextPopCanvas>&) {}
    static inline AppLocal<Ref<Object>> Ttransform{};
    void OnCreate() override { *Ttransform = Ref<Object>(&GetObject()); }
};

/// The HUD's cooldown icons: each empties its radial fill over a time and then hides.
class EffIcon : public Singleton<EffIcon> {
public:
    static void Describe(Type<EffIcon>& type);
    Ref<Object> transPoint;
    static inline AppLocal<std::vector<Ref<UiImage>>> icon{};
    void OnFirstFrame() override;
    void SetImageFill(int id, float t);
};

/// One pixel of a monster's death debris: it spins and flies out, then parks itself.
class DeathPixelTopDown : public Component {
public:
    static void Describe(Type<DeathPixelTopDown>&) {}
    void SetUp(glm::vec2 from, glm::vec2 to, float time);
};

}  // namespace md
