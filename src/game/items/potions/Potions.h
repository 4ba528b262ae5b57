// Potions and the player's energy. A health potion heals a share of the maximum health, starts
// the cooldown of its id, counts the drink and leaves the bag; everyone sees its heal. The scene's
// PotionEffAction shows that heal, applies direct heals and refills the energy shield at a fixed
// rate that pauses after every hit.
#pragma once

#include <vector>

#include "engine/scene/AppLocal.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Signal.h"
#include "game/foundation/core/Singleton.h"
#include "game/items/model/ItemPref.h"

namespace md {

class HeathPotion : public PotionItem {
public:
    static void Describe(Type<HeathPotion>& type) { type.Extends<PotionItem>(); }
    static constexpr int MedicPouch = 175;
    /// Enchantment 32: the damage taken falls for a while after a drink.
    static constexpr int GuardEnchantment = 32;
    void Use() override;
};

class PotionEffAction : public Singleton<PotionEffAction> {
public:
    static void Describe(Type<PotionEffAction>& type);
    /// Entry 0 is the heal effect.
    std::vector<TemplateRef> effect;
    /// No regeneration before this game time.
    static inline AppLocal<float> timeCount{0};
    static constexpr float Pause = 6.5f, Step = 0.5f;

    void OnCreate() override;
    void OnPhysicsStep() override;
    /// The heal effect at a point, here only.
    static void HealEff(float x, float y);
    /// Health of the local run += i (capped at the maximum).
    static void Heal(float i);
    /// A hit pauses the regeneration.
    static void ResetTimeRegeratetion();

private:
    Connection hit;
};

}  // namespace md
