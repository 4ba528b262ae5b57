/*
 * Counts hits down to zero and then breaks the object. Both damage calls lower the same counter
 * and go through the virtual Break, so a subclass can refuse or extend the breaking there. Break
 * sets the broke flag, leaves the visible part to DestroyObject and plays the sound. Whether a
 * pieces parent is set decides if the object is destroyed or only hidden while tweens carry the
 * pieces away.
 */
#include "game/items/chests/Object_Behavior.h"

#include <algorithm>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/render/ShadowCaster.h"
#include "engine/render/Sprite.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/model/ItemSeams.h"

namespace md {

void Object_Behavior::Describe(Type<Object_Behavior>& type) {
    type.Field("MaxHeath", &Object_Behavior::MaxHeath)
        .Field("Heath", &Object_Behavior::Heath)
        .Field("breakSound", &Object_Behavior::breakSound)
        .Field("disableEff", &Object_Behavior::disableEff)
        .Field("piece", &Object_Behavior::piece)
        .Field("broke", &Object_Behavior::broke)
        .Field("remains", &Object_Behavior::remains);
}

namespace {

// Switches single components and leaves the object itself active; a component the object lacks is
// skipped.
void ShowWhole(Object& object, bool whole) {
    if (auto* sprite = object.Get<Sprite>()) sprite->SetEnabled(whole);
    if (auto* box = object.Get<Box>()) box->SetEnabled(whole);
    if (auto* shadow = object.Get<ShadowCaster>()) shadow->SetEnabled(whole);
}

}  // namespace

void Object_Behavior::OnFirstFrame() {
    // Overwrites whatever hit count and broke flag were loaded, so MaxHeath alone sets the
    // strength.
    Heath = MaxHeath;
    broke = false;
    ShowWhole(GetObject(), true);
    Delay(0, [this] { LateStart(); });
}

// Code that moves targets through Idamageable must leave this type out, or it gets the exception.
void Object_Behavior::SetPos(glm::vec2) { throw std::logic_error("a breakable object cannot be moved"); }

void Object_Behavior::Damage(float, bool, int) {
    Heath -= 1;
    if (Heath <= 0) Break();
}

void Object_Behavior::DamePercent(float, float) {
    // Both arguments are ignored. With 25 hits left it takes three calls: 15, 5, -5.
    Heath -= 10;
    if (Heath <= 0) Break();
}

void Object_Behavior::Break() {
    if (broke) {
        // A copy that another client broke already is removed when it is asked again.
        if (*GamePlay::isMultiplay) GetApp().Destroy(&GetObject());
        return;
    }
    // Set before the work below, so that later calls take the branch above and the statistic rises
    // once per break.
    broke = true;
    DestroyObject();
    if (breakSound != -1)
        if (SoundManager* sound = SoundManager::s()) sound->Play(breakSound, 0.8f);
}

void Object_Behavior::DestroyObject() {
    SaveData::objectDestroy(SaveData::objectDestroy() + 1);
    Object* pieces = piece.Get();
    if (!pieces) {
        if (disableEff != -1)
            if (EffManager* effects = EffManager::s()) effects->Spawn(GetObject().Position(), disableEff);
        GetApp().Destroy(&GetObject());
        return;
    }
    // The object lives on here, and disableEff is not used.
    ShowWhole(GetObject(), false);
    if (Object* left = remains.Get()) left->SetActive(true);
    ScatterPieces();
}

void Object_Behavior::ScatterPieces() {
    glm::vec2 from = GetObject().Position();
    // Without a player position the pieces fly away from the object's own centre.
    if (*ItemSeams::playerPosition) (*ItemSeams::playerPosition)(from);
    // Copied first: a piece may be re-parented while its flight runs.
    std::vector<Object*> children(piece->Children().begin(), piece->Children().end());
    for (Object* child : children) {
        child->SetActive(true);
        glm::vec2 start = child->Position();
        glm::vec2 away = start - from;
        // A piece lying exactly on that point has no direction, and normalizing a zero vector
        // would give NaN; it flies straight down instead.
        away = glm::length(away) > 1e-5f ? glm::normalize(away) : glm::vec2(0, -1);
        // The flight covers 0.175 to 0.525 units. With the player at (1, 0), a piece at (1.4, 0)
        // and a draw of 1, the target is (1.75, 0).
        glm::vec2 target = start + away * (PieceDistance * RandV2::EngineRange(0.5f, 1.5f));
        float spin = static_cast<float>(RandV2::EngineRange(-180, 180));
        // Held by reference, so an update after the piece is gone finds null and does nothing.
        Ref<Object> held(child);
        TweenSpec spec;
        spec.duration = RandV2::Bound25Percent(PieceTime);
        spec.ease = Ease::OutQuad;
        spec.update = [held, start, target, spin](float v) {
            Object* moving = held.Get();
            if (!moving) return;
            moving->SetPosition(start + (target - start) * std::clamp(v, 0.0f, 1.0f));
            moving->SetLocalRotation(spin * v);
        };
        GetApp().GetTweens().Start(child, std::move(spec));
    }
}

MD_COMPONENT(Object_Behavior);

}  // namespace md
