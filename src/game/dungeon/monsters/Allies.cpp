/*
 * Runs the player's helpers: pets that stay near the avatar, a knight with a limited life and a
 * charge that flies at a monster or waits for a timer, along with the pet records read from JSON.
 * PetAI and knightAI extend EnemyAI, and both enter a PlayerSystem list in LateStart once the base
 * has succeeded. The knight leaves its list again in Death. The charge ends by destroying its own
 * object on either path.
 */
#include "game/dungeon/monsters/Allies.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/scene/App.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSystem.h"
#include "game/dungeon/monsters/MonsterSystem.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/store/DataManager.h"

namespace md {

namespace {

float Distance(glm::vec2 a, glm::vec2 b) {
    glm::vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// Like Number below, gives a default for a missing or mistyped member, so one bad field does not
// cost the whole record.
std::string Text(const nlohmann::json& json, const char* key) {
    return json.contains(key) && json[key].is_string() ? json[key].get<std::string>() : std::string();
}

int Number(const nlohmann::json& json, const char* key) {
    return json.contains(key) && json[key].is_number_integer() ? json[key].get<int>() : 0;
}

}  // namespace

// Pet records.

std::vector<Pet> Pet::FromJson(const nlohmann::json& json) {
    std::vector<Pet> pets;
    if (!json.is_array()) return pets;
    for (const nlohmann::json& entry : json) {
        // Entries that are not objects are skipped, so a pet's place in the result can differ from
        // its place in the array.
        if (!entry.is_object()) continue;
        pets.push_back(Pet{Text(entry, "name"), Text(entry, "icon"), Text(entry, "controller"),
                           Number(entry, "idMoney"), Number(entry, "MoneyAmount"), Text(entry, "des")});
    }
    return pets;
}

// Both overloads go through GetBoughtKey; if its result changed for a pet, an earlier purchase
// would no longer be found and would read as false.
bool Pet::Bought() const { return DataManager::Load(GetBoughtKey(), false); }

void Pet::Bought(bool value) const { DataManager::Save(GetBoughtKey(), value); }

// The pet.

void PetAI::Describe(Type<PetAI>& type) {
    type.Extends<EnemyAI>().Field("fox", &PetAI::fox).Field("headBack", &PetAI::headBack);
}

bool PetAI::LateStart() {
    if (!EnemyAI::LateStart()) return false;
    // Monsters never aim at a pet: it leaves the player side's list for the pets' own.
    PlayerSystem::Remove(GetObject());
    // Keeps the list free of duplicates if this runs again for the same pet.
    for (const Ref<Object>& entry : *PlayerSystem::pet)
        if (entry.Get() == &GetObject()) return true;
    PlayerSystem::pet->emplace_back(&GetObject());
    return true;
}

glm::vec2 PetAI::GetValibleTarget() { return ControllPlayer::getPos(); }

void PetAI::OtherUpdate() {
    EnemyAI::OtherUpdate();
    glm::vec2 avatar = ControllPlayer::getPos();
    float distance = Distance(GetObject().Position(), avatar);
    // Called on each update; Freeze itself ignores a call that changes nothing.
    Freeze(distance <= MoveRange);
    // A pet left too far behind jumps to within 0.2 of the avatar on each axis. Freeze has already
    // used the distance from before the jump, so the new place counts from the next update.
    if (distance > TeleportDistance)
        GetObject().SetPosition(avatar + glm::vec2(RandV2::EngineRange(-0.2f, 0.2f), RandV2::EngineRange(-0.2f, 0.2f)));
}

void PetAI::Freeze(bool isOn) {
    // Needed because OtherUpdate repeats the call: without it the sleep delay would start afresh
    // each time and the pet would never fall asleep.
    if (isOn == BlockWalkIdle) return;
    // Only walking stops: the pet's body is never frozen.
    BlockWalkIdle = isOn;
    sleep.Cancel();
    if (!isOn) return;
    PlayAnimation("Idle");
    // `headBack` works as a cooldown: set below and cleared by the first delay some 20 to 30
    // seconds later, so a fox that keeps stopping does not repeat the gesture at every stop.
    if (fox && !headBack) {
        Delay(static_cast<float>(RandV2::EngineRange(20, 30)), [this] {
            headBack = false;
            PlayAnimation("Idle");
        });
        PlayAnimation("HeadBack");
        Delay(1.183f, [this] {
            // The pet may have walked off or changed animation in the meantime, so Idle follows
            // only if it still stands in HeadBack.
            if (BlockWalkIdle && animatorID == "HeadBack") PlayAnimation("Idle");
        });
        headBack = true;
    }
    // The handle is kept so that the next change of state can cancel a sleep that has not begun.
    sleep = Delay(SleepSeconds, [this] { PlayAnimation("Sleep"); });
}

// The allied knight.

float knightAI::getHeathScale() {
    // The perk is a share on top of the base: a scale of 2 with a perk of 0.2 gives 2.4.
    return heathScale * (1 + CombatSeams::PerkPercent(ControllPlayer::getMainPlayerViewId(), PerkHeath));
}

float knightAI::TimeToDeath() const {
    // Here the perk's value is added as seconds, not applied as a share.
    return LifeSeconds + CombatSeams::PerkPercent(ControllPlayer::getMainPlayerViewId(), PerkLife);
}

bool knightAI::LateStart() {
    if (!EnemyAI::LateStart()) return false;
    PlayerSystem::knightBodys->emplace_back(this);
    // A total of zero or less starts no countdown. A routine from an earlier call is stopped
    // first, so two countdowns never run for one knight.
    if (TimeToDeath() > 0) {
        if (life) StopRoutine(life);
        life = Start(KillMe());
    }
    return true;
}

Routine knightAI::KillMe() {
    // The lifetime is read once, as the wait begins; a perk gained later does not extend it.
    co_await Seconds(TimeToDeath());
    Freeze(true);
    co_await Seconds(FreezeSeconds);
    Log::Info("death called 1 ");
    if (*GamePlay::isMultiplay)
        CmdDeath();
    else
        Death();
}

void knightAI::Death() {
    // Has to come before the blast, or a second call on a dead knight would spawn another one.
    if (isDead) return;
    float v = CombatSeams::PerkPercent(ControllPlayer::getMainPlayerViewId(), PerkBlast);
    // The blast's damage is a share of the knight's full health: 0.5 with a MaxHeath of 200 deals
    // 100.
    if (v > 0)
        if (EffManager* effects = EffManager::s())
            if (Object* blast = effects->Spawn(GetObject().Position(), BlastUnit))
                if (ISetDame* setDame = ISetDame::Of(*blast)) setDame->SetDame(v * MaxHeath, playerID);
    EnemyAI::Death();
    // Also clears out entries whose body no longer exists.
    std::erase_if(*PlayerSystem::knightBodys,
                  [this](const Ref<PhysicalBody>& entry) { return !entry || entry.Get() == this; });
}

// The homing charge.

void AutoFindMonster::Describe(Type<AutoFindMonster>& type) {
    type.Field("FindMonster", &AutoFindMonster::FindMonster)
        .Field("time", &AutoFindMonster::time)
        .Field("SpawnExpode", &AutoFindMonster::SpawnExpode)
        .Field("Dame", &AutoFindMonster::Dame)
        .Field("player", &AutoFindMonster::player);
}

void AutoFindMonster::OnFirstFrame() {
    // Picks one of two lives: without FindMonster the charge stays put and goes off after `time`
    // seconds, otherwise it flies.
    if (!FindMonster) {
        Start(Timed());
        return;
    }
    glm::vec2 avatar = ControllPlayer::getPos();
    // The monster under aim: the one the avatar's aim picks, the nearest.
    Object* aimed = MonsterSystem::GetAvalibleTargetTrans(avatar);
    // The end point is fixed at launch and a monster that moves on is not followed. With no
    // monster to aim at, the charge flies to a spot half a unit to the right of the avatar.
    glm::vec2 to = aimed ? aimed->Position() : avatar + glm::vec2(0.5f, 0);
    glm::vec2 from = GetObject().Position();
    GetApp().GetTweens().Start(
        &GetObject(),
        TweenSpec{.duration = FlySeconds,
                  .ease = Ease::InOutCubic,
                  .update = [this, from, to](float t) { GetObject().SetPosition(from + (to - from) * t); },
                  .complete = [this] { Destroy(); }});
}

Routine AutoFindMonster::Timed() {
    co_await Seconds(time);
    if (SpawnExpode) GetApp().Instantiate(*SpawnExpode.target, GetObject().Position());
    GetApp().Destroy(&GetObject());
}

// Runs when the flight completes. Unlike Timed, it hands Dame and player on to what it spawns, if
// that can take them. The spawn comes first because it needs this object's position.
void AutoFindMonster::Destroy() {
    if (SpawnExpode)
        if (Object* burst = GetApp().Instantiate(*SpawnExpode.target, GetObject().Position()))
            if (ISetDame* setDame = ISetDame::Of(*burst)) setDame->SetDame(Dame, player);
    GetApp().Destroy(&GetObject());
}

MD_COMPONENT(PetAI);
namespace {
// Content names components with a capital letter.
[[maybe_unused]] const TypeInfo& knightRegistered = RegisterType<knightAI>("KnightAI");
}  // namespace
MD_COMPONENT(AutoFindMonster);

}  // namespace md
