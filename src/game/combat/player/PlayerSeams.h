// What the avatar asks of the parts built beside and after it: the run state that holds its
// health and shield (the run's record unless another is installed), the attack it starts, and
// the screens it tells about its death, the map and the bag. While a side is absent the avatar
// goes without it.
#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Signal.h"

namespace md {

struct Material;

/// The run state of the local player: health, the energy shield, attack and speed.
class IPlayerRun {
public:
    virtual ~IPlayerRun() = default;
    virtual float Heath() = 0;
    virtual void SetHeath(float value) = 0;
    virtual float MaxHeath() = 0;
    virtual float Energy() = 0;
    virtual void SetEnergy(float value) = 0;
    virtual float MaxEnergy() = 0;
    virtual float atk() = 0;
    virtual float speed() = 0;
    virtual void SetSpeed(float value) = 0;
    /// Takes damage from the shield first, the rest from health; a negative amount heals.
    virtual void TakeDame(float dame) = 0;
    virtual std::string PlayerName() = 0;
};

/// What the avatar asks of its attack and of the gun in its hand.
class IPlayerAttackSide {
public:
    virtual ~IPlayerAttackSide() = default;
    /// The attack holds the facing while it aims.
    virtual bool IgnorRotate() = 0;
    virtual void AddCritRateFirst(float p) = 0;
    virtual void AddCritRateXFirst(float p) = 0;
    virtual void MulBuffFirstDame(float p) = 0;
    /// The overall damage factor back to 1, its pending undos dropped.
    virtual void ResetDameScaleOveral() = 0;
    /// The gun in hand gains bullets, or a share of its ammunition; nothing without a gun.
    virtual void AddBullet(int count) = 0;
    virtual void AddBulletPercent(float p) = 0;
    virtual void Reload() = 0;
    /// An ammunition pack refills the gun in hand; false without a gun that takes ammunition.
    virtual bool RefillAmmoPack() = 0;
    /// One shot of the local attack, or its visual copy on a remote avatar.
    virtual void Attack(bool remoteCopy) = 0;
    /// The midpoint between the avatar and its aim; false when there is none.
    virtual bool MiddlePoint(glm::vec2& point) = 0;
};

struct PlayerSeams {
    static inline AppLocal<IPlayerRun*> run{nullptr};
    static inline AppLocal<IPlayerAttackSide*> attack{nullptr};
    /// The id of the selected character ("Knight", "Archer"...), set by the character screen.
    static inline AppLocal<std::string> characterId{};
    /// Puts the character effects named in a player's "effPath" text on a material; unset: a
    /// copy keeps its plain look.
    static inline AppLocal<std::function<void(const std::string& effPath, Material&)>> wearEffects{};

    // Screens that listen; nothing happens while none does.
    /// The death and continue panel of a lone player.
    static inline AppLocal<Signal<>> continuePanelRequested{};
    /// The revive text of a co-op player whose avatar fell.
    static inline AppLocal<Signal<bool>> reviveTextShown{};
    /// In co-op the last hero of the room fell: nobody is left to finish the level.
    static inline AppLocal<Signal<>> everyoneFell{};
    /// The minimap: true opens it, false toggles it.
    static inline AppLocal<Signal<bool>> miniMapRequested{};
    static inline AppLocal<Signal<>> bagRequested{};
    static inline AppLocal<Signal<>> settingsRequested{};
    /// The shield's regeneration delay starts again (a hit that was not dodged).
    static inline AppLocal<Signal<>> shieldRegenerationReset{};
    /// A damage-taken amount for the run's statistics.
    static inline AppLocal<Signal<int>> dameTaken{};
    /// The other players are healed by an amount (perk 57).
    static inline AppLocal<Signal<float>> healOthersRequested{};
    /// In co-op, every client places its avatar at this point. The flag is set when the local
    /// player entered a fight room first and pulls the others in; otherwise (a level's start,
    /// where every client gathers) only the master's point counts.
    static inline AppLocal<Signal<glm::vec2, bool>> gatherRequested{};
};

}  // namespace md
