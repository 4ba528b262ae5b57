/*
 * Animates the hub's level bar and its day and night stone. The bar starts at its empty position,
 * waits for timeDelay and then slides while the level label counts up; when that ends, a second
 * tween may shrink the totem away. The stone moves the time of the shared LightCycle to the
 * opposite end of its range. Tween and delay callbacks look their targets up again each time,
 * since these may be gone by then.
 */
#include "game/screens/hud/HubHud.h"

#include <glm/common.hpp>

#include "engine/scene/Object.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/foundation/light/LightCycle.h"

namespace md {

void ProgessBar::Describe(Type<ProgessBar>& type) {
    type.Field("totem", &ProgessBar::totem)
        .Field("text", &ProgessBar::text)
        .Field("bar", &ProgessBar::bar)
        .Field("timeDelay", &ProgessBar::timeDelay)
        .Field("timeAnimation", &ProgessBar::timeAnimation)
        .Field("barPos", &ProgessBar::barPos);
}
MD_COMPONENT(ProgessBar);

bool ProgessBar::disableTotemAniamtion() { return PlayerInfo::CompleteNormal(); }

void ProgessBar::OnFirstFrame() {
    // The bar is put at its empty position right away, so it does not show as filled during the
    // delay.
    if (UiRect* rect = bar.Get()) rect->position = {StartX, 0};
    Ref<ProgessBar> self(this);
    Delay(timeDelay, [self] {
        if (ProgessBar* progress = self.Get()) progress->LateStart();
    });
}

// The level is read once and kept for the whole animation. Example for level 7 when t is 0.5: the
// label shows 1 + 6 * 0.5 = 4, and the bar stands at -450 + 450 * (0.5 * 7 / 13), about -329. Only
// level 13 brings it to 0, the full position.
void ProgessBar::LateStart() {
    int level = PlatManager::Level();
    Ref<ProgessBar> self(this);
    TweenSpec spec;
    spec.duration = timeAnimation;
    spec.ease = Ease::OutCubic;
    spec.update = [self, level](float t) {
        ProgessBar* progress = self.Get();
        if (!progress) return;
        if (UiText* label = progress->text.Get())
            label->text = "Level " + std::to_string(static_cast<int>(1 + (static_cast<float>(level) - 1) * t));
        float share = static_cast<float>(level) / static_cast<float>(LastLevel);
        float x = StartX + (0 - StartX) * (t * share);
        // Only x is animated; y comes from barPos, which also keeps the last x reached.
        if (UiRect* rect = progress->bar.Get()) rect->position = {x, progress->barPos.y};
        progress->barPos.x = x;
    };
    spec.complete = [self] {
        ProgessBar* progress = self.Get();
        // The totem shrinks only when the normal mode has been completed; otherwise the animation
        // ends with the bar.
        if (!progress || !disableTotemAniamtion() || !progress->totem) return;
        Object* totemObject = progress->totem.Get();
        glm::vec2 from = totemObject->Local().scale;
        // Shrinking starts from the scale the totem has now, so a totem of any size goes smoothly
        // to zero.
        progress->GetApp().GetTweens().Start(totemObject,
                                             TweenSpec{.duration = 1,
                                                       .ease = Ease::InCubic,
                                                       .update =
                                                           [totem = Ref<Object>(totemObject), from](float t) {
                                                               if (Object* o = totem.Get())
                                                                   o->SetLocalScale(from * (1 - t));
                                                           },
                                                       .complete = {}});
    };
    GetApp().GetTweens().Start(&GetObject(), spec);
}

void SetTimeStone::Describe(Type<SetTimeStone>& type) {
    type.Field("speed", &SetTimeStone::speed).Method("Click", &SetTimeStone::Click);
}
MD_COMPONENT(SetTimeStone);

void SetTimeStone::Click() {
    LightCycle* cycle = LightCycle::s();
    if (!cycle) return;
    float from = cycle->time;
    // Heads for the farther end: 0.3 goes to 1 and 0.8 goes to 0, with exactly 0.5 going to 1.
    // Starting from the current time avoids a jump in the light.
    float to = from <= 0.5f ? 1.0f : 0.0f;
    GetApp().GetTweens().Start(&GetObject(), TweenSpec{.duration = speed,
                                                       .ease = Ease::OutCubic,
                                                       .update =
                                                           [from, to](float t) {
                                                               if (LightCycle* light = LightCycle::s())
                                                                   light->time = from + (to - from) * t;
                                                           },
                                                       .complete = {}});
}

}  // namespace md
