/*
 * Puts the artifacts' effects into play, from the button press to the last timer. A local Use()
 * tests the cooldown, works out its numbers from the user's perks and runs ArtifactItem::Use(),
 * which sets the cooldown afresh; what the shared part needs is packed into a JSON array and
 * reaches Use(avatar, input) through MultiplaySendData(). Longer effects live on in delayed calls,
 * tweens and coroutines, which mostly hold a Ref and test it again because the avatar or monster
 * may be gone by then. Flags and timer handles kept for the whole app let ArtifactKills find a
 * running effect and lengthen it.
 */
#include "game/items/artifacts/Artifacts.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "game/combat/attack/PlayerAttack.h"
#include "game/combat/bodies/PhysicalBody.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSystem.h"
#include "game/combat/projectiles/Bullet.h"
#include "game/combat/projectiles/BulletKinds.h"
#include "game/combat/projectiles/BulletSystem.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/combat/shooters/Emitters.h"
#include "game/combat/shooters/Shooter2D.h"
#include "game/coop/MultiplayerSession.h"
#include "game/dungeon/monsters/MonsterSystem.h"
#include "game/dungeon/objects/SkillObjects.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/effects/UnitID.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/util/Utility.h"
#include "game/items/bag/MyBag.h"
#include "game/items/potions/Potions.h"

namespace md {

namespace {

constexpr int ShieldBubble = 2;

// The code below uses PerkP as a fraction or a chance (1 + p, 1 - p), and PerkV and PerkV1 mostly
// as plain amounts such as seconds or counts.
float PerkP(int user, int perk) { return CombatSeams::PerkPercent(user, perk); }
float PerkV(int user, int perk) { return CombatSeams::PerkValue(user, perk); }
float PerkV1(int user, int perk) { return PlayerSystem::PerkValueSecond(user, perk); }

void Play(int sound) {
    if (SoundManager* manager = SoundManager::s()) manager->Play(sound);
}

Object* SpawnEffect(glm::vec2 at, int id, bool network = false) {
    EffManager* effects = EffManager::s();
    return effects ? effects->Spawn(at, id, network) : nullptr;
}

/// The shield bubble (effect 2) on an avatar, raised a little, removed after `time`.
DelayedCall Bubble(Object& on, float time) {
    EffManager* effects = EffManager::s();
    Object* bubble = effects ? effects->Spawn(on, ShieldBubble) : nullptr;
    if (!bubble) return {};
    bubble->SetLocalPosition({0, 0.07f});
    // The handle is returned so that a caller can lengthen the bubble's life. The Ref covers a
    // bubble that was destroyed before its time: there is then nothing to give back to the pool.
    return App::Current().Delay(time, [held = Ref<Object>(bubble)] {
        Object* shown = held.Get();
        EffManager* pool = EffManager::s();
        if (shown && pool) pool->PoolDespawn(*shown, ShieldBubble);
    });
}

// Builds a list of its own, so that a loop which hurts or kills monsters does not walk the shared
// registry while it may change.
std::vector<Ref<Object>> LiveMonsters() {
    std::vector<Ref<Object>> live;
    for (const Ref<Object>& monster : *MonsterSystem::monster)
        if (monster && monster->IsActive()) live.push_back(monster);
    return live;
}

void AddDameScaleOveral(float p, float time) {
    if (PlayerAttack* attack = PlayerAttack::s()) attack->AddDameScaleOveral(p, time);
}

}  // namespace

// Archer: the dash.

void ArcherHatArtifact::Use() {
    if (!CanUseArtifact()) return;
    ControllPlayer* avatar = ControllPlayer::s();
    if (!avatar) return;
    Play(5);
    // Two places are kept: curPos stays where the dash began and is the point of return, while
    // prePos moves along with the hits and is the point each blow pushes from.
    curPos = prePos = avatar->thisPos();
    avatar->SetTrailLeng(0.6f, 1);
    App::Current().Start(StartAtk(Ref<ArcherHatArtifact>(this), avatar->viewId()));
    ArtifactItem::Use();
}

void ArcherHatArtifact::Use(ControllPlayer& controllPlayer, const nlohmann::json&) {
    controllPlayer.StartDogeBullet(0.8f);
}

// Makes the hops one after another, with done as the handshake: the loop clears it before a hop,
// Hit() sets it again, and the loop polls it every 0.1 seconds. With perk 6 at 1 it asks for 3
// targets and starts a dodge of (1 + 3) * 0.2 = 0.8 seconds, that is 0.2 for each of three hops
// and 0.2 for the way back.
Routine ArcherHatArtifact::StartAtk(Ref<ArcherHatArtifact> self, int userId) {
    int a = static_cast<int>(PerkV(userId, 6));
    std::vector<Ref<Object>> targets = Utility::GetUnitElements(LiveMonsters(), a + 2);
    self->done = true;
    Ref<ControllPlayer> user(ControllPlayer::s());
    if (user) user->StartDogeBullet(static_cast<float>(a + 3) * 0.2f);
    self->dashTargets = static_cast<int>(targets.size());
    Log::Info("using {}", targets.size());
    for (const Ref<Object>& target : targets) {
        if (!target || !target->IsActive()) {
            Log::Info("mon is null");
            continue;
        }
        while (self && !self->done) co_await Seconds(0.1);
        // The artifact, the user and the monster can each vanish during a wait, so the Refs are
        // tested again after it.
        if (!self) co_return;
        self->done = false;
        if (!user || !target) {
            // No tween starts for this target, so nothing would call Hit(). Without setting done
            // here the next wait would never end.
            self->done = true;
            continue;
        }
        // Both ends are fixed when the hop starts, so a monster that moves during the 0.2 seconds
        // is not followed.
        glm::vec2 from = user->thisPos(), to = target->Position();
        TweenSpec spec;
        spec.duration = 0.2f;
        spec.update = [user, from, to](float v) {
            if (ControllPlayer* moving = user.Get()) moving->GetObject().SetPosition(from + (to - from) * v);
        };
        spec.complete = [self, target, userId] {
            if (ArcherHatArtifact* hat = self.Get()) hat->Hit(target, userId);
        };
        App::Current().GetTweens().Start(&user->GetObject(), std::move(spec));
    }
    while (self && !self->done) co_await Seconds(0.1);
    if (!self || !user) co_return;
    // Back where the dash began.
    user->StartDogeBullet(0.2f);
    glm::vec2 from = user->thisPos(), back = self->curPos;
    TweenSpec spec;
    spec.duration = 0.2f;
    spec.update = [user, from, back](float v) {
        if (ControllPlayer* moving = user.Get()) moving->GetObject().SetPosition(from + (back - from) * v);
    };
    App::Current().GetTweens().Start(&user->GetObject(), std::move(spec));
    co_await Seconds(0.2);
    if (!user) co_return;
    // The closing perks come only after the way back is finished: 8 gives a time without damage, 9
    // strengthens the first damage, 10 restores shield.
    user->StartNoTakeDame(PerkV(userId, 8));
    if (*PlayerSeams::attack) (*PlayerSeams::attack)->MulBuffFirstDame(1 + PerkP(userId, 9));
    PlayerInfo::s().RestoreShieldPercent(PerkP(userId, 10));
}

// Ends one hop. Every path through it must set done, also when the monster or the user is gone,
// because StartAtk() waits for that before it goes on.
void ArcherHatArtifact::Hit(Ref<Object> target, int userId) {
    ControllPlayer* user = ControllPlayer::s();
    PhysicalBody* body = target ? target->Get<PhysicalBody>() : nullptr;
    if (!body || !user) {
        done = true;
        return;
    }
    body->ForceAtPoint(prePos, 3);
    body->DamePercent(DAME_PERCENT, 5, 20, userId);
    if (body->isDead) ScaleCooldown(PerkP(userId, 11));
    // The blow may have killed it: a destroyed monster reads as gone.
    if (Object* struck = target.Get(); !struck || !struck->IsActive()) curCoolDown -= coolDownTime * PerkP(userId, 11);
    SpawnEffect(user->thisPos() + glm::vec2(0, 0.1f), 10);
    // The next blow pushes from this stop. Once no monster is left the old place stays.
    if (MonsterSystem::MonCount() > 0) prePos = user->thisPos();
    done = true;
}

// Archer: rapid fire.

void ArcherHatV2::Use() {
    if (!CanUseArtifact()) return;
    ControllPlayer* avatar = ControllPlayer::s();
    if (!avatar) return;
    int user = avatar->viewId();
    Play(6);
    SpawnEffect(avatar->thisPos() + glm::vec2(0, 0.1f), 102);
    // The attack changes last t seconds, 3 plus the second value of perk 12, while speed, damage
    // taken and trail keep to a fixed 3 seconds.
    float t = 3 + PerkV1(user, 12);
    *isUsingArcherHatV2 = true;
    App::Current().Delay(t, [] { *isUsingArcherHatV2 = false; });
    // Perk 12 shortens the attack time further: at 0.2 the scale is (1 - 0.2) * 0.5 = 0.4, without
    // it 0.5.
    PlayerAttack::ScaleTimeATK((1 - PerkP(user, 12)) * 0.5f, t);
    PlayerAttack::ScaleBulletCost(static_cast<int>(CombatSeams::PerkValueAt(user, 13, 2)), t);
    PlayerAttack::ScaleCritRate(PerkP(user, 13), t);
    PlayerAttack::ScaleCritx(PerkV1(user, 13), t);
    avatar->AddSpeedBurst(1.15f, 3);
    ControllPlayer::ScaleDamtakenFor(0.8f, 3);
    avatar->SetTrailLeng(0.75f, 3);
    ArtifactItem::Use();
}

// Knight: the summoned knight.

void KnightHatV1::Use() {
    if (!CanUseArtifact()) return;
    Play(7);
    ControllPlayer* avatar = ControllPlayer::s();
    // Returning here skips both the summon and the base, so no cooldown starts.
    if (!avatar || avatar->notAuthMultiplay()) return;
    int unit = avatar->selectSkinName == "Shadow Knight" ? shadowKnightUnit : knightUnit;
    SpawnEffect(avatar->thisPos(), unit, *GamePlay::isMultiplay && avatar->authMultiplay());
    ArtifactItem::Use();
}

// Knight: the transformation.

float KnightHatArtifactV2::PowerFactor(float perk25, float shieldFraction) {
    // Perk 25 is the divisor, so a smaller value gives more power, and zero or less turns the
    // bonus off instead of dividing. With perk 25 at 2 and a quarter of the shield left the factor
    // is 1 + 0.75 / 2 = 1.375; with a full shield it is 1.
    return perk25 > 0 ? 1 + (1 - shieldFraction) / perk25 : 1;
}

// Runs in three stages: a freeze of FreezeTime, then t seconds of changed numbers, then a second
// freeze of 1.017 seconds that turns the hand back. The hand is moved and enlarged when the first
// freeze ends and gets its usual place and size when the last one does.
void KnightHatArtifactV2::Use() {
    if (!CanUseArtifact()) return;
    ControllPlayer* avatar = ControllPlayer::s();
    if (!avatar) return;
    int user = avatar->viewId();
    Ref<ControllPlayer> held(avatar);
    avatar->FreezzEff(0, FreezeTime, [held] {
        if (ControllPlayer* a = held.Get()) {
            a->blockChangeAnimation = false;
            if (Object* hand = a->Hand.Get()) {
                hand->SetLocalPosition({hand->LocalPosition().x, 0.1f});
                hand->SetLocalScale({1.2f, 1.2f});
            }
        }
    });
    *isUsing = true;
    *PlayerSystem::knightHatInUse = 2;
    float t = PerkV(user, 24) + 9;
    ArtifactItem::Use();
    // AutoSendData() is false for this kind, so the base sends nothing and the shared part is
    // started here. It carries t, because the other clients must show the titan for the same time
    // as the numbers last.
    MultiplaySendData(nlohmann::json::array({t, avatar->selectSkinName}));
    App::Current().Delay(FreezeTime, [held, user, t] {
        ControllPlayer* a = held.Get();
        if (!a) return;
        ControllPlayer::ScaleDamtakenFor(0.8f, t);
        float s = 0.8f + PerkP(user, 27);
        a->ScaleSpeedFor(s, t);
        float p = PerkV(user, 25);
        Log::Info("shield to power: {}", p);
        // The shield is read after the freeze, so what was lost or regained during it counts.
        float b = PowerFactor(p, PlayerInfo::s().energyPercent());
        // +0.5, then times b, as one share that its end takes back whole.
        float before = *PlayerAttack::DameScaleOveral;
        // The share is the difference between the wanted total and the present one. From a scale
        // of 1 and b = 1.375 the total is (1 + 0.5) * 1.375 = 2.0625, so 1.0625 is added.
        AddDameScaleOveral((before + 0.5f) * b - before, t);
        App::Current().Delay(t, [held] {
            *isUsing = false;
            // Cleared only if it still holds this hat's number, so that a KnightHatV3 used in the
            // meantime keeps its 3.
            if (*PlayerSystem::knightHatInUse == 2) *PlayerSystem::knightHatInUse = 0;
            ControllPlayer* ending = held.Get();
            if (!ending) return;
            ending->blockChangeAnimation = true;
            ending->FreezzEff(0, 1.017f, [held] {
                if (ControllPlayer* back = held.Get()) {
                    back->blockChangeAnimation = false;
                    if (Object* hand = back->Hand.Get()) {
                        hand->SetLocalPosition({hand->LocalPosition().x, 0.05f});
                        hand->SetLocalScale({1, 1});
                    }
                }
            });
        });
    });
}

void KnightHatArtifactV2::Use(ControllPlayer& controllPlayer, const nlohmann::json& input) {
    // Input of the wrong shape falls back to 9 seconds, the length without perk 24, and to the
    // plain titan.
    float t = input.is_array() && input.size() > 0 && input[0].is_number() ? input[0].get<float>() : 9;
    std::string skin = input.is_array() && input.size() > 1 && input[1].is_string() ? input[1].get<std::string>() : "";
    Play(8);
    controllPlayer.blockChangeAnimation = true;
    SpriteAnimator* animator = controllPlayer.animator.Get();
    if (animator) animator->Restart("transform");
    Ref<ControllPlayer> held(&controllPlayer);
    // Remembered before the change, so that the last delayed call can put the user's own
    // controller back.
    std::string before = animator ? animator->controller : "";
    std::string titan = skin == "Shadow Knight" ? "titan_shadow" : "titan";
    // The three calls follow the stages of the local part. With t = 9 the titan appears at 0.517
    // seconds, the transform animation plays again at 9.517, and the old controller returns at
    // 10.034.
    App::Current().Delay(FreezeTime, [held, titan] {
        if (ControllPlayer* a = held.Get(); a && a->animator) a->animator->SetController(titan);
    });
    App::Current().Delay(FreezeTime + t, [held] {
        if (ControllPlayer* a = held.Get(); a && a->animator) a->animator->Restart("transform");
    });
    App::Current().Delay(FreezeTime + t + FreezeTime, [held, before] {
        if (ControllPlayer* a = held.Get(); a && a->animator) a->animator->SetController(before);
    });
}

// Knight: the shield.

void KnightHatV3::Use() {
    if (!CanUseArtifact()) return;
    ControllPlayer* avatar = ControllPlayer::s();
    if (!avatar) return;
    int user = avatar->viewId();
    *isUsing = true;
    *PlayerSystem::knightHatInUse = 3;
    float t = PerkV(user, 30) + 4;
    // One timer decides the end of the whole shield. Its handle goes to shield, for AddCooldown(),
    // and to the coroutine below, which watches it.
    DelayedCall invulnerable = ControllPlayer::HoldInvulnerable(t);
    // The end clears the flag and pays the shield back; a lengthened shield ends later.
    *shield = invulnerable;
    // Polls the handle on each frame, since a fixed delay of t would not follow a Lengthen(). The
    // values are parameters and not captures: a coroutine keeps its parameters in its own frame,
    // while the captures would die with this temporary lambda at its first wait.
    App::Current().Start([](DelayedCall end, int userId) -> Routine {
        while (end.Pending()) co_await NextFrame();
        *isUsing = false;
        if (*PlayerSystem::knightHatInUse == 3) *PlayerSystem::knightHatInUse = 0;
        PlayerInfo::s().RestoreShieldPercent(PerkP(userId, 35));
    }(invulnerable, user));
    ArtifactItem::Use();
    // The second value says whether perk 34 also covers the other players; either of its two
    // numbers above zero is enough.
    MultiplaySendData(nlohmann::json::array({t, PerkV(user, 34) > 0 || PerkP(user, 34) > 0}));
}

// Without usable input the shield lasts 4 seconds, the length without perk 30, and covers the user
// alone.
void KnightHatV3::Use(ControllPlayer& controllPlayer, const nlohmann::json& input) {
    float t = input.is_array() && input.size() > 0 && input[0].is_number() ? input[0].get<float>() : 4;
    bool friendShield = input.is_array() && input.size() > 1 && input[1].is_boolean() && input[1].get<bool>();
    SpawnShield(controllPlayer, t, friendShield);
}

void KnightHatV3::SpawnShield(ControllPlayer& controllPlayer, float time, bool friendShield) {
    Play(9);
    ControllPlayer* local = ControllPlayer::s();
    bool mine = local == &controllPlayer;
    // The user's own client holds its invulnerability from its use; the others hold theirs here.
    if (friendShield && !mine && local && !ControllPlayer::Invulnerable()) ControllPlayer::HoldInvulnerable(time);
    DelayedCall bubble = Bubble(controllPlayer.GetObject(), time);
    // Only the bubble of the local user is kept, so a kill that lengthens the shield lengthens
    // that bubble. The bubbles on the other players keep the time they started with.
    if (mine) *shieldTime = bubble;
    if (!friendShield) return;
    for (const Ref<Object>& body : *PlayerSystem::player)
        if (body && body->IsActive() && body.Get() != &controllPlayer.GetObject()) Bubble(*body, time);
}

// The bubble and the invulnerability are separate timers and must grow together, or one would
// outlast the other. A timer that has already run out is left alone.
void KnightHatV3::AddCooldown(float time) {
    if (shieldTime->Pending()) shieldTime->Lengthen(time);
    if (shield->Pending()) shield->Lengthen(time);
}

// Wizard: the bolts.

void WizardHatV1::Use() {
    if (!CanUseArtifact()) return;
    ControllPlayer* avatar = ControllPlayer::s();
    if (!avatar) return;
    int user = avatar->viewId();
    glm::vec2 p = avatar->thisPos();
    // The perks add to a base of 4 bounces, 3 bolts and 3 damage: perk 37 at 1 gives 4 bolts, and
    // perk 38 at 0.5 gives (1 + 0.5) * 3 = 4.5 damage each.
    int bounces = static_cast<int>(PerkV(user, 36)) + 4;
    int n = static_cast<int>(PerkV(user, 37)) + 3;
    float damage = (1 + PerkP(user, 38)) * 3;
    const UnitID* unit = bolt.target ? bolt.target->Get<UnitID>() : nullptr;
    EffManager* effects = EffManager::s();
    for (int i = 0; unit && effects && i < n; i++) {
        if (*GamePlay::isMultiplay) {
            // The array holds the same values in the same order as the SetUp() call for a single
            // player below; a change to one needs the same change in the other.
            MultiplayerSession::CmdSpawnUnitID(p, unit->UnitId, "",
                                               nlohmann::json::array({damage, bounces, 1.25f, false, user}));
            continue;
        }
        Object* shot = effects->Spawn(*unit, p);
        if (auto* magic = shot ? shot->Get<MagicBullet>() : nullptr) magic->SetUp(damage, bounces, 1.25f, false, user);
    }
    ArtifactItem::Use();
    // The base sets curCoolDown anew, so a perk that shortens the cooldown has to come after it.
    ScaleCooldown(PerkP(user, 40));
}

// Wizard: the time stop.

void WizardHatV2::FreezeTime(bool isOn) {
    BulletSystem::SetFreeze(isOn);
    MonsterSystem::Freeze(isOn);
}

void WizardHatV2::Use() {
    if (!CanUseArtifact()) return;
    ControllPlayer* avatar = ControllPlayer::s();
    if (!avatar) return;
    glm::vec2 at = avatar->thisPos();
    // The user's place is sent along, so that the effect appears at the same point on every client
    // even where the avatar's shown place lags behind.
    MultiplaySendData(nlohmann::json::array({nlohmann::json::array({at.x, at.y})}));
    ArtifactItem::Use();
    ScaleCooldown(PerkP(avatar->viewId(), 45));
}

// Length and extras come from the perks of the avatar that used the hat, not from those of the
// local player. With perk 42 at 2 the stop lasts 2 + 4 = 6 seconds.
void WizardHatV2::Use(ControllPlayer& controllPlayer, const nlohmann::json& input) {
    int user = controllPlayer.viewId();
    FreezeTime(true);
    *isUsing = true;
    // Read at the start and captured by value, so the end of the stop does not need the avatar any
    // more.
    bool clearBullets = PerkV(user, 43) > 0 || PerkP(user, 43) > 0;
    *timeStopCall = App::Current().Delay(PerkV(user, 42) + 4, [clearBullets] {
        FreezeTime(false);
        *isUsing = false;
        if (!clearBullets) return;
        // Time runs again before the bullets are cleared. Those that ignore "Player" are spared,
        // the others are destroyed.
        for (Bullet* bullet : App::Current().FindAll<Bullet>())
            if (bullet->targetIgnor != "Player") bullet->DestroyThis();
    });
    if (PerkV(user, 47) > 0 || PerkP(user, 47) > 0)
        for (const Ref<Object>& monster : LiveMonsters())
            if (auto* body = monster->Get<PhysicalBody>()) body->SetOnFire(1, 1, 0.2f);
    // The avatar's own place serves when the input holds no pair of numbers.
    glm::vec2 at = controllPlayer.thisPos();
    if (input.is_array() && !input.empty() && input[0].is_array() && input[0].size() == 2 && input[0][0].is_number() &&
        input[0][1].is_number())
        at = {input[0][0].get<float>(), input[0][1].get<float>()};
    SpawnEffect(at, 78);
}

// The flag and the handle must both say that the stop is running, so a kill after its end changes
// nothing.
void WizardHatV2::AddCooldown(float time) {
    if (*isUsing && timeStopCall->Pending()) timeStopCall->Lengthen(time);
}

void ArtifactKills::MonsterKilled(int killerId) {
    int local = ArtifactItem::UserId();
    // A kill by a summon counts only for perk 23 and returns here, so it never feeds the perks
    // below. The hat in question is item 158, and it need not be in the bag.
    if (killerId == OwnerId::Summon) {
        float p23 = PerkP(local, 23);
        if (p23 > 0)
            if (ItemPref* hat = MyBag::GetItem(158); hat && hat->artifactItem())
                hat->artifactItem()->ScaleCooldown(p23);
        return;
    }
    // From here on only the local player's own kills count.
    if (!CombatSeams::isMainPlayer(killerId)) return;
    if (*KnightHatArtifactV2::isUsing) PlayerInfo::s().RestoreShieldPercent(PerkP(local, 26));
    if (*KnightHatV3::isUsing && MyBag::GetItem(160)) KnightHatV3::AddCooldown(PerkV(local, 33));
    // The shared part of WizardHatV2 sets isUsing on each client it runs on, so the flag alone
    // does not tell whose stop it is. The look into the bag limits the lengthening to a player who
    // carries the hat.
    if (*WizardHatV2::isUsing && MyBag::GetItem(162)) WizardHatV2::AddCooldown(PerkV(local, 44));
}

// The fireman's firebolt.

void FireManArtifactV1::Use() {
    if (!CanUseArtifact()) return;
    ControllPlayer* avatar = ControllPlayer::s();
    Object* target = PlayerAttack::enemy->Get();
    // Without an active aimed monster nothing is sent and no cooldown starts.
    if (!avatar || !target || !target->IsActive()) return;
    int user = avatar->viewId();
    // Both points lie 0.1 above the positions. Perk 48 raises the base damage of 7: at 0.5 it is
    // 1.5 * 7 = 10.5.
    glm::vec2 start = avatar->thisPos() + glm::vec2(0, 0.1f), to = target->Position() + glm::vec2(0, 0.1f);
    float damage = (1 + PerkP(user, 48)) * 7;
    nlohmann::json input = nlohmann::json::array(
        {nlohmann::json::array({start.x, start.y, 0}), nlohmann::json::array({to.x, to.y, 0}), damage});
    MultiplaySendData(input);
    if (RandV2::Rand01(PerkP(user, 50))) App::Current().Delay(0.125f, [this, input] { MultiplaySendData(input); });
    ArtifactItem::Use();
}

// Takes nothing from the local aim: start, end and damage all come from the input. Unlike the
// kinds that fall back to the avatar's place, a use without valid points is dropped, since a bolt
// has no sensible default direction.
void FireManArtifactV1::Use(ControllPlayer& controllPlayer, const nlohmann::json& input) {
    // Reads entry i as a point and ignores a third coordinate. Infinite or undefined numbers are
    // refused, because they would pass into the bullet's path.
    auto point = [&](size_t i, glm::vec2& out) {
        if (!input.is_array() || input.size() <= i || !input[i].is_array() || input[i].size() < 2) return false;
        if (!input[i][0].is_number() || !input[i][1].is_number()) return false;
        out = {input[i][0].get<float>(), input[i][1].get<float>()};
        return std::isfinite(out.x) && std::isfinite(out.y);
    };
    glm::vec2 start, to;
    if (!point(0, start) || !point(1, to) || input.size() < 3 || !input[2].is_number()) {
        Log::Warn("firebolt: a use without its points is dropped");
        return;
    }
    const UnitID* unit = bolt.target ? bolt.target->Get<UnitID>() : nullptr;
    if (!unit) return;
    Projectile projectile{2, 1};
    Shooter2D::SpawnBullet(controllPlayer.viewId(), *unit, start, to, input[2].get<float>(), &projectile, ShotSound,
                           -1);
}

// The heal books.

void HealBookArtifact::Use() {
    if (!CanUseArtifact()) return;
    // The fraction is cut off, not rounded: 0.3 of 105 is 31.5 and heals 31.
    PotionEffAction::Heal(std::trunc(healP * PlayerInfo::MaxHeath()));
    if (ControllPlayer* avatar = ControllPlayer::s())
        SpawnEffect(avatar->thisPos(), HealBookArtifact::HealEffect, *GamePlay::isMultiplay);
    ArtifactItem::Use();
}

void MagicBookArtifact::Use() {
    if (!CanUseArtifact()) return;
    ArtifactItem::Use();
    PotionEffAction::Heal(std::trunc(0.25f * PlayerInfo::MaxHeath()));
    if (ControllPlayer* avatar = ControllPlayer::s())
        SpawnEffect(avatar->thisPos(), HealBookArtifact::HealEffect, *GamePlay::isMultiplay);
}

// The healman's group heal.

void HealmanArtifactV1::Use() {
    if (!CanUseArtifact()) return;
    ControllPlayer* avatar = ControllPlayer::s();
    if (!avatar) return;
    glm::vec2 at = avatar->thisPos();
    // Sent by hand, as AutoSendData() is false here, with the place where the heal is to appear.
    MultiplaySendData(nlohmann::json::array({nlohmann::json::array({at.x, at.y, 0})}));
    ArtifactItem::Use();
    ScaleCooldown(PerkP(avatar->viewId(), 56));
}

void HealmanArtifactV1::Use(ControllPlayer& controllPlayer, const nlohmann::json& input) {
    int user = controllPlayer.viewId();
    glm::vec2 at = controllPlayer.thisPos();
    if (input.is_array() && !input.empty() && input[0].is_array() && input[0].size() >= 2 && input[0][0].is_number() &&
        input[0][1].is_number())
        at = {input[0][0].get<float>(), input[0][1].get<float>()};
    PotionEffAction::HealEff(at.x, at.y);
    // Heals each listed player that has a body by a share of 0.2, which perk 54 raises: at 0.5 it
    // is 1.5 * 0.2 = 0.3.
    for (const Ref<Object>& entry : *PlayerSystem::player) {
        PhysicalBody* body = entry ? entry->Get<PhysicalBody>() : nullptr;
        if (!body) continue;
        body->HealPercent((1 + PerkP(user, 54)) * 0.2f);
        glm::vec2 there = entry->Position();
        PotionEffAction::HealEff(there.x, there.y);
    }
    // What follows goes to the local player of the client that runs this, but its size comes from
    // the perks of the user. The share for perk 59 is negative, so it lowers the next damage
    // taken.
    if (!ControllPlayer::s()) return;
    ControllPlayer::AddFirstDametakenScale(-PerkP(user, 59));
    if (*PlayerSeams::attack) (*PlayerSeams::attack)->MulBuffFirstDame(1 + PerkP(user, 55));
    PlayerInfo::s().RestoreShieldPercent(PerkV1(user, 55) + 1);
}

// The plague doctor.

void PlagueDoctorArtifactV1::Use(ControllPlayer& controllPlayer, const nlohmann::json&) {
    controllPlayer.AddBaseLifeSteal(0.2f, 3);
    if (!machineGun.target) return;
    // The gun is made a child of the user's object, so it moves with the avatar.
    Object* gun = App::Current().Instantiate(*machineGun.target, &controllPlayer.GetObject());
    if (auto* shooter = gun ? gun->GetInChildren<AutoShot2Side>(true) : nullptr)
        shooter->SetUp(controllPlayer.viewId());
}

void PlagueDoctorArtifactV2::Use(ControllPlayer& controllPlayer, const nlohmann::json&) {
    controllPlayer.AddBaseLifeSteal(0.2f, 5);
    AddDameScaleOveral(0.25f, 5);
    // The poison carries the user's id, so its damage counts for that player.
    for (const Ref<Object>& monster : LiveMonsters())
        if (auto* body = monster->Get<PhysicalBody>()) body->Poison(6, controllPlayer.viewId());
}

// The amulet of power.

void PowerAmulet::Use() {
    if (!CanUseArtifact()) return;
    // The base comes first, then the damage share for the local player. Size and outline are left
    // to the shared part, which ends them after the same Time.
    ArtifactItem::Use();
    AddDameScaleOveral(0.5f, Time);
}

void PowerAmulet::Use(ControllPlayer& controllPlayer, const nlohmann::json&) {
    controllPlayer.SetSize(1.4f);
    // The outline is read before it turns red, so that the end can restore whatever colour the
    // avatar had.
    glm::vec4 before = controllPlayer.GetColorOutLine();
    controllPlayer.SetColorOutLine({1, 0, 0, 1});
    App::Current().Delay(Time, [held = Ref<ControllPlayer>(&controllPlayer), before] {
        ControllPlayer* user = held.Get();
        if (!user || !user->GetObject().IsActive()) return;
        user->SetSize(1);
        user->SetColorOutLine(before);
    });
}

// The shield.

void ShieldArtifact::Use() {
    if (!CanUseArtifact()) return;
    // Only the user's own damage taken is halved here; the shared part adds nothing but the
    // bubble.
    ControllPlayer::ScaleDamtakenFor(0.5f, Time);
    ArtifactItem::Use();
}

void ShieldArtifact::Use(ControllPlayer& controllPlayer, const nlohmann::json&) {
    Bubble(controllPlayer.GetObject(), Time);
}

// The teleports.

void TeleportArtifact::Use() {
    if (!CanUseArtifact()) return;
    ControllPlayer* avatar = ControllPlayer::s();
    if (!avatar) return;
    Ref<ControllPlayer> held(avatar);
    Object& body = avatar->GetObject();
    // The scale is taken before the shrinking starts, since both tweens multiply it and the second
    // must end on the full value.
    glm::vec2 scale = body.Local().scale;
    TweenSpec shrink;
    shrink.duration = 0.2f;
    shrink.ease = Ease::InCubic;
    shrink.update = [held, scale](float v) {
        if (ControllPlayer* a = held.Get()) a->GetObject().SetLocalScale(scale * (1 - v));
    };
    App::Current().GetTweens().Start(&body, std::move(shrink));
    avatar->SetTrailLeng(0.6f, 0.5f);
    App::Current().Delay(0.2f, [self = Ref<TeleportArtifact>(this), held, scale] {
        ControllPlayer* a = held.Get();
        if (!a) return;
        SpawnEffect(a->thisPos(), 10);
        TweenSpec grow;
        grow.duration = 0.2f;
        grow.ease = Ease::OutCubic;
        grow.update = [held, scale](float v) {
            if (ControllPlayer* back = held.Get()) back->GetObject().SetLocalScale(scale * v);
        };
        // Growing starts before a monster is looked for, so the avatar gets its size back even
        // when there is none to jump to.
        App::Current().GetTweens().Start(&a->GetObject(), std::move(grow));
        // A monster still on its way counts as alive but has no place yet.
        Object* target = MonsterSystem::GetRandEnemy();
        if (!target) return;
        a->GetObject().SetPosition(target->Position());
        SpawnEffect(a->thisPos(), 10);
        // Called only after a real jump, so that a derived kind gives its bonus for an arrival and
        // not for a mere use.
        if (TeleportArtifact* artifact = self.Get()) artifact->Arrived();
    });
    // Runs at once and not after the jump, so the cooldown also starts when no monster is found.
    ArtifactItem::Use();
}

void TeleportV2Artifact::Arrived() {
    if (*PlayerSeams::attack) (*PlayerSeams::attack)->MulBuffFirstDame(1.5f);
}

// The turret.

void TurretSArtifact::Use() {
    if (!CanUseArtifact()) return;
    ControllPlayer* avatar = ControllPlayer::s();
    Object* target = PlayerAttack::enemy->Get();
    // No aimed monster means no box and no cooldown.
    if (!avatar || !target) return;
    glm::vec2 to = target->Position(), at = avatar->thisPos();
    if (*GamePlay::isMultiplay) {
        // The box lands with the same two facts on either route, the goal and the unit to drop:
        // packed in an array for the session, or handed to SetUp() directly.
        MultiplayerSession::CmdSpawnUnitID(at, Box, "",
                                           nlohmann::json::array({nlohmann::json::array({to.x, to.y, 0}), Turret}));
    } else if (Object* box = SpawnEffect(at, Box)) {
        if (auto* spawner = box->Get<BoxSpawner>()) spawner->SetUp(to, Turret);
    }
    ArtifactItem::Use();
}

// Each artifact class has its own line here, TurretSItem too, whose code stands wholly in the
// header.
MD_COMPONENT(ArcherHatArtifact);
MD_COMPONENT(ArcherHatV2);
MD_COMPONENT(KnightHatV1);
MD_COMPONENT(KnightHatArtifactV2);
MD_COMPONENT(KnightHatV3);
MD_COMPONENT(WizardHatV1);
MD_COMPONENT(WizardHatV2);
MD_COMPONENT(FireManArtifactV1);
MD_COMPONENT(HealBookArtifact);
MD_COMPONENT(HealmanArtifactV1);
MD_COMPONENT(MagicBookArtifact);
MD_COMPONENT(PlagueDoctorArtifactV1);
MD_COMPONENT(PlagueDoctorArtifactV2);
MD_COMPONENT(PowerAmulet);
MD_COMPONENT(ShieldArtifact);
MD_COMPONENT(TeleportArtifact);
MD_COMPONENT(TeleportV2Artifact);
MD_COMPONENT(TurretSArtifact);
MD_COMPONENT(TurretSItem);

}  // namespace md
