// The hero's look: the selected character's skin on the local hero, and the skin a copy takes
// from its owner, with the character effects the owner has in use.
#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/scene/App.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSeams.h"
#include "game/combat/player/PlayerSystem.h"
#include "game/combat/run/Characters.h"
#include "game/foundation/balance/GamePlay.h"

namespace md {

namespace {

const PlayerSkin* SkinAt(int indexPlayer, int indexSkin) {
    const auto& players = Characters::players();
    if (indexPlayer < 0 || indexPlayer >= static_cast<int>(players.size())) return nullptr;
    const auto& skins = players[static_cast<size_t>(indexPlayer)].skins;
    if (indexSkin < 0 || indexSkin >= static_cast<int>(skins.size())) return nullptr;
    return &skins[static_cast<size_t>(indexSkin)];
}

}  // namespace

void ControllPlayer::RefeshPlayerSkin() {
    ControllPlayer* avatar = s();
    const InternalData::Player* character = Characters::SaveChar();
    if (!avatar || !character) return;
    const auto& players = Characters::players();
    int index = static_cast<int>(character - players.data());
    *PlayerSeams::characterId = character->id;
    *PlayerSystem::characterIndex = index;
    const PlayerSkin& skin = character->SaveSkin();
    if (SpriteAnimator* animation = avatar->animator.Get(); animation && !skin.controller.empty())
        animation->SetController(skin.controller);
    avatar->selectSkinName = skin.id;
    if (avatar->authMultiplay()) avatar->SendRemoteCall("RpcRefeshSkin", index, character->SelectSkinIndex());
}

// The indices come from another player: one that names no skin leaves the copy as it is.
void ControllPlayer::RpcRefeshSkin(int indexPlayer, int indexSkin) {
    const PlayerSkin* skin = SkinAt(indexPlayer, indexSkin);
    if (!skin) return;
    selectSkinName = skin->id;
    if (SpriteAnimator* animation = animator.Get(); animation && !skin->controller.empty())
        animation->SetController(skin->controller);
    WearOwnerEffects();
}

void ControllPlayer::WearOwnerEffects() {
    const NetworkView* view = Get<NetworkView>();
    const Realtime* realtime = GetApp().Find<Realtime>();
    if (!*PlayerSeams::wearEffects || !view || view->IsMine() || !realtime) return;
    const NetPlayer* owner = realtime->FindPlayer(view->Owner());
    if (!owner) return;
    auto effPath = owner->properties.find("effPath");
    Sprite* sprite = GetObject().GetInChildren<Sprite>();
    if (sprite && effPath != owner->properties.end()) (*PlayerSeams::wearEffects)(effPath->second, sprite->material);
}

}  // namespace md
