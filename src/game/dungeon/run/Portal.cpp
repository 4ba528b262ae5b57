/*
 * Reacts to players touching or clicking the things that move them: portals, doorways, locks, pits
 * and hub doors. Contacts pass through one of two filters, one accepting any player and one only
 * the avatar this client steers, so that in co-op a client acts for its own player alone. Leaving
 * a level ends in Portal::Enter, which hands over to PlatManager::ChangeNewDung; the flag set
 * there makes repeated calls harmless.
 */
#include "game/dungeon/run/Portal.h"

#include <limits>

#include <glm/geometric.hpp>

#include "base/Log.h"
#include "engine/online/Realtime.h"
#include "engine/scene/App.h"
#include "engine/time/Tween.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSystem.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/coop/MultiplayerSession.h"
#include "game/coop/hub/MultiplayerHUB.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/DungeonSeams.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/core/Process.h"
#include "game/foundation/core/SceneIndex.h"
#include "game/items/bag/MyBag.h"

namespace md {

namespace {

/// The local player's avatar behind a contact, or null.
ControllPlayer* LocalAvatar(const Contact& contact) {
    Object* other = contact.other.Get();
    if (!other || !other->CompareTag("Player")) return nullptr;
    auto* player = other->Get<ControllPlayer>();
    if (!player) return nullptr;
    // The co-op check drops other players' avatars; in single-player any tagged object with a
    // ControllPlayer passes.
    if (*GamePlay::isMultiplay && player != ControllPlayer::s()) return nullptr;
    return player;
}

bool IsPlayer(const Contact& contact) {
    Object* other = contact.other.Get();
    return other && other->CompareTag("Player") && other->Get<ControllPlayer>();
}

}  // namespace

void Portal::Describe(Type<Portal>& type) { type.Field("InPortal", &Portal::InPortal).Method("Click", &Portal::Click); }
MD_COMPONENT(Portal);

void Portal::Click() {
    // InPortal is tested first, so clicks on a portal not yet in use never reach the click
    // limiter.
    if (!InPortal || !spamClick.ActionAllow()) return;
    InPortal = true;
    entered = true;
    // In co-op the click only sends a command and does not leave the level itself.
    if (*GamePlay::isMultiplay && *DungeonSeams::cmdEnterPortal)
        (*DungeonSeams::cmdEnterPortal)();
    else
        Enter();
}

void Portal::Enter() {
    if (*PlatManager::leavingLevel) return;
    // Has to run before ChangeNewDung, which raises the level from 12 to 13 and would make this
    // test fail.
    if (PlatManager::Level() == PlatManager::LastLevel) {
        SaveData::finishGame(SaveData::finishGame() + 1);
        if (!PlayerInfo::CompleteNormal()) PlayerInfo::CompleteNormal(true);
    }
    if (ControllPlayer* avatar = ControllPlayer::s()) avatar->CheckCursed();
    *PlatManager::arrivalPending = true;
    PlatManager::ChangeNewDung();
}

void DoorExit::Describe(Type<DoorExit>& type) { type.Field("index", &DoorExit::index).Field("dung", &DoorExit::dung); }
MD_COMPONENT(DoorExit);

void DoorExit::OnContactEnter(const Contact& contact) {
    ControllPlayer* player = LocalAvatar(contact);
    Dung* room = dung.Get();
    if (player && room) room->PlayerEnterGate(player->GetObject(), index);
}

void Locker::Describe(Type<Locker>& type) {
    type.Field("BreakLockEff", &Locker::BreakLockEff).Field("gate", &Locker::gate).Field("sprite", &Locker::sprite);
}
MD_COMPONENT(Locker);

void Locker::OnCreate() {
    // AddLock creates the glow child before adding this component, so the sprite is found here
    // even though the field is assigned later.
    if (!sprite) sprite = Ref<Sprite>(GetInChildren<Sprite>(true));
    FadeSprite(0);
}

void Locker::FadeSprite(float alpha) {
    // Tint supplies only the colour; its own alpha is ignored.
    if (Sprite* shown = sprite.Get()) shown->colour = glm::vec4(Tint.r, Tint.g, Tint.b, alpha);
}

void Locker::Fade(float from, float to) {
    TweenSpec spec;
    spec.duration = 1;
    spec.ease = Ease::Linear;
    // Blends linearly: Fade(1, 0) shows an alpha of 0.75 a quarter of the way through.
    spec.update = [this, from, to](float t) { FadeSprite(from + (to - from) * t); };
    GetApp().GetTweens().Start(&GetObject(), std::move(spec));
}

void Locker::OnContactEnter(const Contact& contact) {
    ControllPlayer* player = LocalAvatar(contact);
    if (!player || isTurnOn) return;
    // Set before the bag is searched, so repeated contacts while the player stands here can't
    // spend a second key.
    isTurnOn = true;
    Fade(0, 1);
    MyBag* bag = MyBag::s();
    // This call both tests for the key and spends it, so the lock has to break whenever it
    // succeeds.
    if (bag && bag->FindAndRemove(KeyItem)) {
        BreakLock();
        return;
    }
    player->SpawnEmoji(NoKeyEmoji);
}

void Locker::OnContactExit(const Contact& contact) {
    if (!IsPlayer(contact) || !isTurnOn) return;
    isTurnOn = false;
    Fade(1, 0);
}

// The effect goes first because it needs the lock's position. It is created apart from the lock,
// and the lock's own object is destroyed last.
void Locker::BreakLock() {
    if (BreakLockEff) GetApp().Instantiate(*BreakLockEff.target, GetObject().Position());
    if (Object* held = gate.Get()) GetApp().Destroy(held);
    GetApp().Destroy(&GetObject());
}

void TeleportPointPlayer::Describe(Type<TeleportPointPlayer>& type) {
    type.Field("randRange", &TeleportPointPlayer::randRange);
}
MD_COMPONENT(TeleportPointPlayer);

void TeleportPointPlayer::OnFirstFrame() { Start(Gather()); }

Routine TeleportPointPlayer::Gather() {
    // The start point's scene can be ready before the players are, so it waits for both the local
    // avatar and a filled player list.
    co_await Until([] { return ControllPlayer::s() != nullptr && !PlayerSystem::player->empty(); });
    co_await PlayerSystem::TpAllPlayerToStartPoint(GetObject().Position(), randRange);
}

void Hole::Describe(Type<Hole>& type) { type.Field("spawnPoint", &Hole::spawnPoint); }
MD_COMPONENT(Hole);

// Scans all points for the nearest one. For a body at (0, 0), points (3, 4) and (0, 2) lie 5 and 2
// away, so (0, 2) wins; on a tie the earlier point stays. With no points the body is left where it
// is.
void Hole::Respawn(Object& body) {
    if (spawnPoint.empty()) return;
    glm::vec2 from = body.Position(), best = spawnPoint.front();
    float nearest = std::numeric_limits<float>::max();
    for (glm::vec2 point : spawnPoint)
        if (float distance = glm::distance(point, from); distance < nearest) {
            nearest = distance;
            best = point;
        }
    body.SetPosition(best);
}

void DoorBehavior::Describe(Type<DoorBehavior>& type) { type.Field("type", &DoorBehavior::type); }
MD_COMPONENT(DoorBehavior);

void DoorBehavior::OnContactEnter(const Contact& contact) {
    if (!IsPlayer(contact)) return;
    // The way out only animates, and does so for any player, so it returns before the local avatar
    // check.
    if (type == Door::Out) {
        if (auto* animator = GetInChildren<SpriteAnimator>()) animator->Play("opening");
        return;
    }
    // In co-op the way down is the ready check's: it declares this player ready, and each
    // client goes down once every player is; alone it would leave the others behind. Only the
    // hero this client steers declares it.
    if (!LocalAvatar(contact)) return;
    if (*GamePlay::isMultiplay && GetApp().Get<Realtime>().InRoom()) {
        if (MultiplayerHUB* coop = MultiplayerHUB::s())
            coop->PlayerReady();
        else
            MultiplayerSession::SetPlayerReady(true);
        return;
    }
    // Stops further contacts from loading the scene again while the first load is under way.
    if (leaving) return;
    leaving = true;
    PlatManager::LoadThroughLoading(std::string(SceneName(sceneIndex::Dung1)));
}

void DoorBehavior::OnContactExit(const Contact& contact) {
    if (IsPlayer(contact) && type == Door::Out)
        if (auto* animator = GetInChildren<SpriteAnimator>()) animator->Play("closing");
}

}  // namespace md
