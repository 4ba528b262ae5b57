/*
 * Runs the timed and contact-driven behaviour of a few world objects. Work that depends on values
 * set around spawning is put off with Delay(0), then carried on by further delays, tweens or
 * contacts. Portals find each other through a scene-wide search and share one colour switch, while
 * the supply box can be launched directly or from a co-op payload that ends in the same SetUp
 * call.
 */
#include "game/dungeon/objects/SkillObjects.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "base/Log.h"
#include "engine/physics/Body.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/projectiles/Bullet.h"
#include "game/combat/projectiles/BulletKinds.h"
#include "game/coop/MultiplayerSession.h"
#include "game/dungeon/run/Dung.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/effects/UnitID.h"
#include "game/foundation/random/RandV2.h"

namespace md {

// The summoner.

void SummonerObject::Describe(Type<SummonerObject>& type) {
    type.Field("SummonAffterTime", &SummonerObject::SummonAffterTime)
        .Field("NotUseID", &SummonerObject::NotUseID)
        .Field("SpawnOb", &SummonerObject::SpawnOb)
        .Field("EffID", &SummonerObject::EffID)
        .Field("mobID", &SummonerObject::mobID)
        .Field("Dame", &SummonerObject::Dame)
        .Field("player", &SummonerObject::player);
}

void SummonerObject::OnEnable() {
    // SummonAffterTime is read when the outer zero delay fires, not at enabling, so a value
    // assigned right after the spawn still counts.
    Delay(0, [this] { Delay(SummonAffterTime, [this] { Summon(); }); });
}

void SummonerObject::Summon() {
    glm::vec2 at = GetObject().Position();
    // In this mode only the template is created, and Dame and player are not passed on.
    if (NotUseID) {
        if (SpawnOb.target) GetApp().Instantiate(*SpawnOb.target, at);
        return;
    }
    EffManager* effects = EffManager::s();
    if (!effects) return;
    // The unit comes first and the effect second, both at the same point. An id of -1 means none,
    // and whichever of the two accepts damage receives the same amount and owner.
    for (int id : {mobID, EffID}) {
        Object* spawned = id == -1 ? nullptr : effects->Spawn(at, id);
        if (ISetDame* damage = spawned ? ISetDame::Of(*spawned) : nullptr) damage->SetDame(Dame, player);
    }
}

// The supply box.

void BoxSpawner::Describe(Type<BoxSpawner>& type) {
    type.Field("animator", &BoxSpawner::animator)
        .Field("timeAnimation", &BoxSpawner::timeAnimation)
        .Field("unitID", &BoxSpawner::unitID);
}

void BoxSpawner::OnEnable() {
    flying = false;
    Delay(0, [this] {
        if (SpriteAnimator* shown = animator.Get()) shown->Restart("normal");
    });
}

// Starts two tweens of equal length, one for the path and one for the turn. With the default 0.6 s
// flight the box opens at 0.6 s, the beam shows at about 0.85 s, and the unit appears at about
// 0.955 s as the box is destroyed.
void BoxSpawner::SetUp(glm::vec2 pos, int unit) {
    unitID = unit;
    flying = true;
    Object& box = GetObject();
    box.SetLocalRotation(0);
    glm::vec2 from = box.Position();
    TweenSpec spec;
    spec.duration = timeAnimation;
    spec.ease = Ease::OutSine;
    // The tween callbacks hold a Ref rather than a bare pointer, because the box can be destroyed
    // while they are still pending.
    Ref<Object> held(&box);
    spec.update = [held, from, pos](float v) {
        if (Object* moving = held.Get()) moving->SetPosition(from + (pos - from) * v);
    };
    spec.complete = [this, held] {
        // This test has to come before any member is touched, since the captured this belongs to
        // the same box.
        if (!held) return;
        flying = false;
        if (SpriteAnimator* shown = animator.Get()) shown->Restart("open");
        Delay(0.25f, [this] {
            EffManager* effects = EffManager::s();
            if (!effects || !effects->Spawn(GetObject().Position(), LightBeam)) Log::Warn("supply box: no light beam");
        });
        Delay(0.355f, [this] {
            EffManager* effects = EffManager::s();
            if (!effects || !effects->Spawn(GetObject().Position(), unitID))
                Log::Warn("supply box: no unit {} to deliver", unitID);
            // Destroying comes last, as the spawn above still needs the box's position and unitID.
            // It happens even when no unit could be delivered, so the box does not linger.
            GetApp().Destroy(&GetObject());
        });
    };
    GetApp().GetTweens().Start(&box, std::move(spec));
    TweenSpec turn;
    turn.duration = timeAnimation;
    turn.ease = Ease::Linear;
    turn.update = [held](float v) {
        // One full turn over the flight: halfway through, v is 0.5 and the box stands at 180
        // degrees.
        if (Object* turning = held.Get()) turning->SetLocalRotation(360 * v);
    };
    GetApp().GetTweens().Start(&box, std::move(turn));
}

void BoxSpawner::SendData(const std::string&, const nlohmann::json& input) {
    // A payload such as [[3, 4], 73] passes. The size and type tests run left to right, so no
    // element is read before it is known to exist; 73.0 is refused as a unit because it is not
    // stored as an integer.
    bool point = input.is_array() && input.size() == 2 && input[0].is_array() && input[0].size() >= 2 &&
                 input[0][0].is_number() && input[0][1].is_number() && input[1].is_number_integer();
    if (!point) {
        Log::Warn("supply box: payload {} is not [point, unit]", input.dump());
        return;
    }
    glm::vec2 to{input[0][0].get<float>(), input[0][1].get<float>()};
    // A JSON number such as 1e300 passes the type test but does not fit a float, and an infinite
    // target would ruin the flight path.
    if (!std::isfinite(to.x) || !std::isfinite(to.y)) {
        Log::Warn("supply box: payload {} is not [point, unit]", input.dump());
        return;
    }
    SetUp(to, input[1].get<int>());
}

namespace {

/// Hands the co-op hub's payload to the supply box on the same object.
class BoxSpawnerPayload : public Component, public INetPassData {
public:
    static void Describe(Type<BoxSpawnerPayload>&) {}
    void SendData(const std::string& method, const Json& input) override {
        // The box has a SendData of its own but does not implement INetPassData, so this component
        // forwards the call; without a box on the object nothing happens.
        if (BoxSpawner* box = Get<BoxSpawner>()) box->SendData(method, input);
    }
};

/// Hands the co-op hub's payload to the magic bolt on the same object.
class MagicBulletPayload : public Component, public INetPassData {
public:
    static void Describe(Type<MagicBulletPayload>&) {}
    void SendData(const std::string& method, const Json& input) override {
        if (MagicBullet* bolt = Get<MagicBullet>()) bolt->SendData(method, input);
    }
};

}  // namespace

// The portals.

void PortalBulletGun::Describe(Type<PortalBulletGun>& type) {
    type.Field("secPortal", &PortalBulletGun::secPortal).Field("spriteRenderer", &PortalBulletGun::spriteRenderer);
}

std::vector<PortalBulletGun*> PortalBulletGun::Active() { return App::Current().FindAll<PortalBulletGun>(); }

// Flips the shared switch before reading it, so colours alternate: it starts false, which makes
// the first portal green (true), the second magenta and the third green again.
void PortalBulletGun::OnEnable() {
    *switchPortal = !*switchPortal;
    secPortal = *switchPortal;
    if (Sprite* sprite = spriteRenderer.Get())
        sprite->colour = secPortal ? glm::vec4(0, 1, 0, 1) : glm::vec4(1, 0, 1, 1);
    Delay(0, [this] { Settle(); });
}

// Turns the portal to face a point just above the player, then retires an older portal of the same
// colour. After green A and magenta B, a new green C sends A back to the pool and pairs with B.
void PortalBulletGun::Settle() {
    glm::vec2 to = ControllPlayer::getPos() + glm::vec2(0, 0.1f), here = GetObject().Position();
    // atan2 gives radians and SetRotation is fed degrees: a point straight above the portal gives
    // 90.
    GetObject().SetRotation(std::atan2(to.y - here.y, to.x - here.x) * 180 / 3.14159265f);
    PortalBulletGun* older = nullptr;
    for (PortalBulletGun* other : Active())
        if (other != this && other->secPortal == secPortal) older = other;
    if (older)
        if (EffManager* effects = EffManager::s()) effects->PoolDespawn(older->GetObject(), PoolId);
}

void PortalBulletGun::OnContactEnter(const Contact& contact) {
    Object* other = contact.other.Get();
    if (!other || other->CompareTag("enemy")) return;
    auto* bullet = other->Get<Bullet>();
    // Only things with a physics Body or a Bullet pass through; other contacts are ignored.
    if (!other->Get<Body>() && !bullet) return;
    PortalBulletGun* partner = nullptr;
    for (PortalBulletGun* portal : Active())
        if (portal->secPortal != secPortal) partner = portal;
    // A single portal leads nowhere, so whatever touches it stays where it is.
    if (!partner) return;
    Object& exit = partner->GetObject();
    // The exit's first child marks the place to come out; an exit without children uses its own
    // position.
    Object* mouth = exit.Children().empty() ? &exit : exit.Children().front();
    other->SetPosition(mouth->Position());
    // Projectiles leave along the exit's rotation with a random spread of up to about 30 degrees
    // to either side, whatever direction they came in from.
    if (bullet) other->SetLocalRotation(exit.Local().rotation + static_cast<float>(RandV2::EngineRange(-30, 30)));
    if (Idamageable* body = Idamageable::Of(*other); body && !bullet) body->ForceAtPoint(exit.Position(), 5);
    if (EffManager* effects = EffManager::s()) effects->Spawn(exit, ExitEffect);
}

// The banner.

void PaperClear::Describe(Type<PaperClear>& type) { type.Field("panel", &PaperClear::panel); }

void PaperClear::OnCreate() {
    // The first banner becomes the shared one, but each banner created subscribes to the cleared
    // signal.
    if (!s->Get()) *s = Ref<PaperClear>(this);
    cleared = Dung::roomCleared->Connect([this] { Show(); });
}

void PaperClear::Show() {
    if (Object* shown = panel.Get()) {
        shown->SetActive(true);
        Delay(2, [this] {
            if (Object* hidden = panel.Get()) hidden->SetActive(false);
        });
    }
    // The sound does not depend on the panel, so it plays even when there is none to show.
    if (SoundManager* sound = SoundManager::s()) sound->Play(56 + RandV2::EngineRange(0, 3));
}

MD_COMPONENT(SummonerObject);
MD_COMPONENT(BoxSpawner);
MD_COMPONENT(BoxSpawnerPayload);
MD_COMPONENT(MagicBulletPayload);
MD_COMPONENT(PortalBulletGun);
MD_COMPONENT(PaperClear);

}  // namespace md
