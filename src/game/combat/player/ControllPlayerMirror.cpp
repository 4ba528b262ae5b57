// The avatar in co-op: the owner's remote calls and what a copy does with them; and the
// interactable it stands at, which the pick-up button clicks.
#include <glm/geometric.hpp>

#include "base/Log.h"
#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "engine/scene/App.h"
#include "engine/scene/Contact.h"
#include "game/combat/attack/PlayerAttack.h"
#include "game/combat/controls/ControllUiPanel.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSeams.h"
#include "game/combat/player/PlayerSystem.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/effects/EffManager.h"
#include "game/items/bag/MyBag.h"
#include "game/items/model/ItemPref.h"
#include "game/items/ui/InfoItemPanel.h"

namespace md {

// Reaches the other clients only, so the caller must also do the work locally. An avatar without a
// network view sends nothing.
void ControllPlayer::SendRemoteCall(std::string_view method) {
    if (const NetworkView* view = Get<NetworkView>())
        GetApp().Get<Realtime>().Call<ControllPlayer>(*view, RpcTarget::Others, method);
}

void ControllPlayer::SetActive(bool isOn) {
    if (authMultiplay()) SendRemoteCall("RpcSetActive", isOn);
    GetObject().SetActive(isOn);
}

void ControllPlayer::RpcSetActive(bool isOn) {
    GetObject().SetActive(isOn);
    // An owner switches its hero off only when it falls.
    if (!isOn) CheckEveryoneFell();
}

// True when at least one hero still counts and none of those is active. If one hero is down and
// the other is active but its player has left, the second is skipped and the answer is true.
bool ControllPlayer::EveryHeroDown() {
    // A hero whose player has left goes with them, perhaps a little later than the news.
    const Realtime* realtime = App::Current().Find<Realtime>();
    auto gone = [realtime](const ControllPlayer& hero) {
        const NetworkView* view = hero.Get<NetworkView>();
        if (hero.GetObject().IsDestroyed()) return true;
        // Without a view, a room or an owner number nobody can be said to have left, so the hero
        // still counts.
        if (!view || !realtime || !realtime->InRoom() || view->Owner() == 0) return false;
        return view->Owner() != realtime->LocalActor() && !realtime->FindPlayer(view->Owner());
    };
    int heroes = 0;
    for (ControllPlayer* hero : App::Current().FindAll<ControllPlayer>(true)) {
        // This comes before the activity check, or the still active hero of a player who left
        // would keep the others from being counted as fallen.
        if (gone(*hero)) continue;
        if (hero->GetObject().IsActiveSelf()) return false;
        heroes++;
    }
    // With no hero counted the answer is false, so an empty scene is not reported as a defeat.
    return heroes > 0;
}

void ControllPlayer::CheckEveryoneFell() {
    if (*GamePlay::isMultiplay && EveryHeroDown()) PlayerSeams::everyoneFell->Emit();
}

// Both amounts are fill fractions and not points: 50 health of 200 arrives as 0.25.
void ControllPlayer::RpcRefeshAllPlayerStatUI(std::string namePlayer, float heathP, float energyP) {
    remoteName = std::move(namePlayer);
    heathBarFill = heathP;
    energyBarFill = energyP;
}

void ControllPlayer::RpcRefeshHeathUI(float fill) { heathBarFill = fill; }
void ControllPlayer::RpcRefeshEnergyUI(float fill) { energyBarFill = fill; }
void ControllPlayer::RpcUpdatePlayerAtk(float val) { _playerAtk = val; }

PlayerAttack* ControllPlayer::playerAttack() const { return GetObject().GetInChildren<PlayerAttack>(true); }

void ControllPlayer::CmdAtk(float angle) {
    // The limiter is asked only when the shot would really be sent. A shot it refuses is dropped
    // and not queued, so the copies simply do not show it.
    if (authMultiplay() && antiDDOS.ActionAllow()) SendRemoteCall("RpcAtk", angle);
}

void ControllPlayer::RpcAtk(float angle) {
    if (PlayerAttack* attack = playerAttack()) attack->RemoteAttack(angle);
}

void ControllPlayer::CmdChangeWeapon(int id) {
    if (authMultiplay()) SendRemoteCall("RpcChangeWeapon", id);
}

void ControllPlayer::RpcChangeWeapon(int id) {
    if (PlayerAttack* attack = playerAttack()) attack->RemoteChangeWeapon(id);
}

void ControllPlayer::RpcFlip(bool flip) {
    // The limit is applied on the receiving side; a refused flip leaves the copy facing as it did
    // until a later one is let through.
    if (flip_DDOS.ActionAllow()) FlipPlayer(flip);
}

void ControllPlayer::RefeshSkill(const std::string& skillID) {
    // Cleared first, so an id that is not in allSkill leaves an empty skill and not the previous
    // one.
    skill = {};
    for (const Skill& entry : allSkill)
        if (entry.id == skillID) {
            skill = entry;
            break;
        }
    // The id is sent whether or not it was found. RpcSetSkill runs this same method on a copy, so
    // this check also decides whether a copy would send it on.
    if (authMultiplay()) SendRemoteCall("RpcSetSkill", skillID);
}

void ControllPlayer::RpcSetSkill(const std::string& skillID) { RefeshSkill(skillID); }

void ControllPlayer::CmdSetAnimationState(State newState) {
    if (authMultiplay()) SendRemoteCall("RpcSetAnimationState", static_cast<int>(newState));
}

void ControllPlayer::RpcSetAnimationState(int newState) {
    // The number comes from another client, so it is checked before the cast: below 0 or above
    // State::special it is ignored and the animation stays.
    if (newState >= 0 && newState <= static_cast<int>(State::special))
        ChangeAnimationState(static_cast<State>(newState));
}

void ControllPlayer::SpawnEmoji(int id) {
    if (EffManager* effects = EffManager::s()) effects->SpawnEmoji(GetObject(), id);
}

void ControllPlayer::OpenInventory() { PlayerSeams::bagRequested->Emit(); }

// The interactable.

void ControllPlayer::SetInteractable(Object* collider) {
    // The remembered object, the pick-up button and the item panel change together here; null
    // clears all three. Setting myCollision alone would leave the button and the panel on the old
    // object.
    myCollision = Ref<Object>(collider);
    if (ControllUiPanel* panel = ControllUiPanel::s()) panel->SetPickUpButton(collider != nullptr);
    InfoItemPanel::StandAt(collider);
}

void ControllPlayer::OnContactStay(const Contact& contact) {
    if (notAuthMultiplay() || !contact.trigger) return;
    Object* other = contact.other.Get();
    if (!other || other == myCollision.Get()) return;
    // Among overlapping triggers the nearer one wins. With the current one at distance 1, another
    // at 0.6 may replace it and one at 1.4 may not. When the current object is gone there is
    // nothing to compare with, and the next tagged trigger is taken.
    if (Object* current = myCollision.Get()) {
        glm::vec2 here = thisPos();
        if (glm::distance(other->Position(), here) > glm::distance(current->Position(), here)) return;
    }
    if (other->CompareTag("Interative")) SetInteractable(other);
}

void ControllPlayer::OnContactExit(const Contact& contact) {
    // Leaving some other trigger changes nothing. After the current one is cleared, a trigger
    // still touched can take its place at its next stay contact.
    if (notAuthMultiplay() || contact.other.Get() != myCollision.Get()) return;
    SetInteractable(nullptr);
}

// Returns true only when the item was taken: put in the bag or, for an ammunition pack, used by
// the gun. It needs an interactable that the avatar stands at.
bool ControllPlayer::PickUp(ItemPref& item) {
    if (!myCollision) return false;
    // Handled ahead of the bag, so a full bag does not keep the gun from being refilled.
    if (item.id == AmmoPackItem) return *PlayerSeams::attack && (*PlayerSeams::attack)->RefillAmmoPack();
    MyBag* bag = MyBag::s();
    if (!bag) return false;
    if (bag->isFull(item)) {
        SpawnEmoji(FullBagEmoji);
        return false;
    }
    if (item.type() == ItemType::Money) return false;
    bag->AddItem(item);
    bag->UpdateCache();
    return true;
}

void ControllPlayer::CmdRefeshHeathUI(float fill) {
    if (authMultiplay()) SendRemoteCall("RpcRefeshHeathUI", fill);
}
void ControllPlayer::CmdRefeshEnergyUI(float fill) {
    if (authMultiplay()) SendRemoteCall("RpcRefeshEnergyUI", fill);
}
void ControllPlayer::CmdUpdatePlayerAtk(float val) {
    if (authMultiplay()) SendRemoteCall("RpcUpdatePlayerAtk", val);
}

void ControllPlayer::PickupClick() {
    Object* current = myCollision.Get();
    if (!current) return;
    for (auto& component : current->Components())
        if (auto* click = dynamic_cast<IEventPlayerClick*>(component.get())) {
            click->Click();
            // Only the first clickable component gets the click. Returning at once also means that
            // the component list is not walked further after Click, which may have changed it.
            return;
        }
}

}  // namespace md
