/*
 * Runs the lives of spawned effects, from being enabled to being parked or destroyed.
 * DestroyAffterTime starts a timer on enabling and ends in DestroyMe, which returns the object to
 * EffManager's pool or destroys it if it has no UnitID. TextPop and DeathPixelTopDown are placed
 * by their SetUp and then animated by tweens. Since copies are reused, each start must undo what
 * the previous life left behind. Callbacks that can outlive their target hold a Ref and check it.
 */
#include "game/foundation/effects/EffectComponents.h"

#include "base/Log.h"
#include "engine/render/Lights.h"
#include "engine/render/Particles.h"
#include "engine/render/WorldText.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/core/Process.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/effects/UnitID.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/tween/TweenExtention.h"

namespace md {

void DestroyAffterTime::Describe(Type<DestroyAffterTime>& type) {
    type.Field("time", &DestroyAffterTime::time).Field("ControlLight", &DestroyAffterTime::ControlLight);
}

void DestroyAffterTime::OnCreate() {
    lightSprite = Get<LightSprite>();
    const UnitID* unit = Get<UnitID>();
    // -1 marks an object without a pool slot, which DestroyMe destroys instead of parking.
    Id = unit ? unit->UnitId : -1;
}

void DestroyAffterTime::OnEnable() { StartTimer(); }

void DestroyAffterTime::StartTimer() {
    destroyed = false;
    // A park still due from an earlier life must not catch this one.
    pendingReturn.Cancel();
    // -1 means no time limit. The cancel above comes first, so that such an object is protected
    // from an old park too.
    if (time == -1) return;
    if (ControlLight) {
        TweenSpec fade;
        fade.duration = time;
        // The light dims late: at half the time v is 0.125 and the intensity still 0.875.
        fade.ease = Ease::InCubic;
        fade.update = [light = lightSprite](float v) {
            if (LightSprite* shown = light.Get()) shown->intensity = 1 - v;
        };
        GetApp().GetTweens().Start(&GetObject(), std::move(fade));
    }
    Delay(time, [this] { DestroyMe(); });
}

void DestroyAffterTime::OnDisable() {
    // DestroyMe sets this flag before it parks the object, and parking deactivates it. Without the
    // check, that would schedule a second park.
    if (destroyed) return;
    // Cancels by owner, so tweens and delays that other components started for this object end as
    // well.
    GetApp().GetTweens().CancelOwner(GetObject());
    GetApp().GetDelays().CancelOwner(GetObject());
    // Owned by the App: the object is inactive now, which would drop a call it owned.
    pendingReturn = GetApp().Delay(0, [self = Ref<DestroyAffterTime>(this)] {
        if (DestroyAffterTime* component = self.Get()) component->DestroyMe();
    });
}

void DestroyAffterTime::DestroyMe() {
    destroyed = true;
    if (Id == -1) {
        GetApp().Destroy(&GetObject());
        return;
    }
    if (EffManager* pool = EffManager::s())
        pool->PoolDespawn(GetObject(), Id);
    else
        GetApp().Destroy(&GetObject());
}

void DestroyAffterTimePlayParticle::OnEnable() {
    // A burst of 0 or less still emits one particle.
    if (Particles* particles = Get<Particles>()) particles->Emit(particles->burst > 0 ? particles->burst : 1);
    StartTimer();
}

void TextPop::OnCreate() { richText = GetInChildren<WorldText>(true); }

void TextPop::OnEnable() {
    // Put off so that SetUp, called after the spawn has enabled the object, can place the text
    // before StartLate reads its position.
    Delay(0, [this] { StartLate(); });
}

void TextPop::SetUp(glm::vec2 to, const std::string& text, glm::vec4 color) {
    if (WorldText* shown = richText.Get()) {
        shown->text = text;
        shown->colour = color;
    }
    GetObject().SetPosition({to.x, to.y + 0.15f});
}

void TextPop::StartLate() {
    Object& object = GetObject();
    // With no canvas this is null, which moves the text to the scene root.
    object.SetParent(TextPopCanvas::Ttransform->Get(), true);
    // A reused copy still has the scale of 0 at which its last shrink ended.
    object.SetLocalScale({1, 1});
    float dy = RandV2::EngineRange(0.2f, 0.4f);
    float dx = RandV2::EngineRange(-0.2f, 0.2f);
    glm::vec2 at = object.Position();
    TweenSpec move;
    move.ease = Ease::OutCubic;
    TweenExtention::Move(object, at + glm::vec2(dx, dy), 1, move);
    TweenSpec shrink;
    shrink.duration = 1;
    // InBack first goes below 0, so the text swells slightly before it shrinks away.
    shrink.ease = Ease::InBack;
    shrink.update = [target = Ref<Object>(&object)](float v) {
        if (Object* o = target.Get()) o->SetLocalScale(glm::vec2(1 - v));
    };
    GetApp().GetTweens().Start(&object, std::move(shrink));
}

void EffIcon::Describe(Type<EffIcon>& type) { type.Field("transPoint", &EffIcon::transPoint); }

void EffIcon::OnFirstFrame() {
    Object* point = transPoint.Get();
    if (!point) return;
    Log::Info("init eff icon with: {}", point->Children().size());
    icon->clear();
    for (Object* child : point->Children()) {
        // A child without a UiImage still takes a place as an empty reference, so ids keep
        // matching the order of the children.
        icon->push_back(Ref<UiImage>(child->Get<UiImage>()));
        child->SetActive(false);
    }
}

void EffIcon::SetImageFill(int id, float t) {
    // Throws std::out_of_range for an id beyond the list.
    Ref<UiImage> image = icon->at(static_cast<size_t>(id));
    if (!image) return;
    image->GetObject().SetActive(true);
    TweenSpec fill;
    fill.duration = t;
    fill.ease = Ease::Linear;
    // With t = 4 the fill is 0.75 after one second, and the icon is hidden when it reaches 0.
    fill.update = [image](float v) {
        if (UiImage* shown = image.Get()) shown->fillAmount = 1 - v;
    };
    fill.complete = [image] {
        if (UiImage* shown = image.Get()) shown->GetObject().SetActive(false);
    };
    GetApp().GetTweens().Start(&GetObject(), std::move(fill));
}

void DeathPixelTopDown::SetUp(glm::vec2 from, glm::vec2 to, float time) {
    Object& object = GetObject();
    object.SetPosition(from);
    TweenSpec spin;
    spin.ease = Ease::OutQuad;
    TweenExtention::RotateLocalZ(object, static_cast<float>(RandV2::EngineRange(0, 360)), time, spin);
    TweenSpec fly;
    fly.ease = Ease::OutQuad;
    fly.complete = [target = Ref<Object>(&object)] {
        // The wait starts when the flight ends and has no owner, so it runs even if the pixel has
        // been switched off.
        Process::Wait(
            [target] {
                // The pixel may be gone with its scene by now.
                Object* pixel = target.Get();
                EffManager* pool = EffManager::s();
                // Must be the id that SpawnDeathPixel takes from, or the pixels would never be
                // reused.
                if (pixel && pool) pool->PoolDespawn(*pixel, EffManager::DeathPixelId);
            },
            RandV2::Bound25Percent(8));
    };
    TweenExtention::Move(object, to, time, fly);
}

MD_COMPONENT(UnitID);
MD_COMPONENT(DestroyAffterTime);
MD_COMPONENT(DestroyAffterTimePlayParticle);
MD_COMPONENT(TextPop);
MD_COMPONENT(TextPopCanvas);
MD_COMPONENT(EffIcon);
MD_COMPONENT(DeathPixelTopDown);

}  // namespace md
