// The hero's look: the selected character's skin on the local hero, and the skin a copy takes
// from its owner, with the character effects the owner has in use.
#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/scene/App.h"
#include "game/combat/controls/ControllUiPanel.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSeams.h"
#include "game/combat/player/PlayerSystem.h"
#include "game/combat/run/Characters.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/startup/GameData.h"

namespace md {

namespace {

// Turns two indices into a skin, or null when either is out of range. The pointer leads into the
// character list itself, so it must not outlive that list.
const PlayerSkin* SkinAt(int indexPlayer, int indexSkin) {
    const auto& players = Characters::players();
    if (indexPlayer < 0 || indexPlayer >= static_cast<int>(players.size())) return nullptr;
    const auto& skins = players[static_cast<size_t>(indexPlayer)].skins;
    if (indexSkin < 0 || indexSkin >= static_cast<int>(skins.size())) return nullptr;
    return &skins[static_cast<size_t>(indexSkin)];
}

// Finds a skin by its ids, or gives null. The character must match as well as the skin, so two
// characters may use the same skin id.
const PlayerSkin* SkinNamed(const std::string& player, const std::string& skin) {
    for (const InternalData::Player& character : Characters::players())
        if (character.id == player)
            for (const PlayerSkin& entry : character.skins)
                if (entry.id == skin) return &entry;
    return nullptr;
}

/// The animation table's entry at `index` (the other form of a skin), or null.
const nlohmann::json* AnimatorEntry(int index) {
    const GameData* data = GameData::s();
    if (!data || index < 0) return nullptr;
    auto tags = data->animatorTagManager.find("animatorTags");
    // A missing table, one that is not an array and an index past its end all count as no other
    // form.
    if (tags == data->animatorTagManager.end() || !tags->is_array() || index >= static_cast<int>(tags->size()))
        return nullptr;
    const nlohmann::json& entry = (*tags)[static_cast<size_t>(index)];
    // An entry without a controller name is refused too, so a caller that gets an entry always has
    // a controller to switch to.
    return entry.is_object() && entry.value("runtimeAnimatorController", "") != "" ? &entry : nullptr;
}

}  // namespace

void ControllPlayer::RefeshPlayerSkin() {
    ControllPlayer* avatar = s();
    const InternalData::Player* character = Characters::SaveChar();
    if (!avatar || !character) return;
    const auto& players = Characters::players();
    // The index is the distance from the start of the list, which holds only while SaveChar points
    // into that same list. RpcRefeshSkin looks the skin up by this number on the copies.
    int index = static_cast<int>(character - players.data());
    *PlayerSeams::characterId = character->id;
    *PlayerSystem::characterIndex = index;
    const PlayerSkin& skin = character->SaveSkin();
    // A skin without a controller keeps the animation already in place; its id is still recorded
    // below.
    if (SpriteAnimator* animation = avatar->animator.Get(); animation && !skin.controller.empty())
        animation->SetController(skin.controller);
    avatar->selectSkinName = skin.id;
    avatar->ResetEff();
    if (avatar->authMultiplay()) avatar->SendRemoteCall("RpcRefeshSkin", index, character->SelectSkinIndex());
    if (ControllUiPanel* panel = ControllUiPanel::s()) panel->RefeshSpecialSkill();
}

// Switches the local hero between the two forms of its skin and tells the copies. They get the ids
// and work out the direction themselves from the controller they currently show.
void ControllPlayer::SpecialSkin() {
    const InternalData::Player* character = Characters::SaveChar();
    if (!character || !character->SaveSkin().useDynamicSkin) return;
    const std::string& skin = character->SaveSkin().id;
    SpecialSkin(character->id, skin);
    if (authMultiplay()) SendRemoteCall("RpcSpecialSkin", character->id, skin);
}

void ControllPlayer::SpecialSkin(const std::string& player, const std::string& skin) {
    const PlayerSkin* record = SkinNamed(player, skin);
    SpriteAnimator* animation = animator.Get();
    // A skin without a second form, a missing animator or a frozen hero leaves everything as it
    // is.
    if (!record || !record->useDynamicSkin || !animation || isFrezee) return;
    const nlohmann::json* other = AnimatorEntry(record->firstSkin);
    if (!other) return;
    // The controller in use tells which form is worn. On the skin's own controller the switch goes
    // to the table's entry; on any other it goes back to the skin's own.
    bool toOther = animation->controller == record->controller;
    std::string next = toOther ? other->value("runtimeAnimatorController", "") : record->controller;
    // The shadow belongs to the other form only, so it is false on the way back whatever the tag
    // says.
    bool fullShadow = toOther && other->value("tag", "") == FullShadowTag;
    ChangeAnimationState(State::special);
    // Clears the effects of the form being left. The shadow effects are switched on only in the
    // callback, after this reset, and so survive it.
    ResetEff();
    // The controller changes when the freeze ends, not now. The callback carries its own copies of
    // the name and the flag, and a reference to the hero, who may be gone by then.
    FreezzEff(0, SkinSwitchTime, [self = Ref<ControllPlayer>(this), next, fullShadow] {
        ControllPlayer* hero = self.Get();
        if (!hero) return;
        hero->ChangeAnimationState(State::Idle);
        if (SpriteAnimator* animation = hero->animator.Get()) animation->SetController(next);
        if (fullShadow) {
            hero->SetEff(0, true);
            hero->SetEff(1, true);
        }
    });
}

void ControllPlayer::RpcSpecialSkin(std::string player, std::string skin) { SpecialSkin(player, skin); }

// The indices come from another player: one that names no skin leaves the copy as it is.
void ControllPlayer::RpcRefeshSkin(int indexPlayer, int indexSkin) {
    const PlayerSkin* skin = SkinAt(indexPlayer, indexSkin);
    if (!skin) return;
    selectSkinName = skin->id;
    if (SpriteAnimator* animation = animator.Get(); animation && !skin->controller.empty())
        animation->SetController(skin->controller);
    WearOwnerEffects();
}

// Reads the effects from the owner's room properties, so the skin call need not carry them.
void ControllPlayer::WearOwnerEffects() {
    const NetworkView* view = Get<NetworkView>();
    const Realtime* realtime = GetApp().Find<Realtime>();
    // The local hero is left out here: this is only for an avatar whose view belongs to someone
    // else.
    if (!*PlayerSeams::wearEffects || !view || view->IsMine() || !realtime) return;
    const NetPlayer* owner = realtime->FindPlayer(view->Owner());
    if (!owner) return;
    auto effPath = owner->properties.find("effPath");
    Sprite* sprite = GetObject().GetInChildren<Sprite>();
    // An owner who has not published the property leaves the sprite's material untouched.
    if (sprite && effPath != owner->properties.end()) (*PlayerSeams::wearEffects)(effPath->second, sprite->material);
}

}  // namespace md
