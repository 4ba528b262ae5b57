// The artifact kinds: each class's hat (its special move) and the other artifacts. A kind's
// local Use() does what only the user's client does and runs the base; its shared part
// Use(controllPlayer, input) runs on every client for the avatar that used it.
//
// Every change a kind makes to the local player's damage taken, damage dealt or speed goes
// through a timed share that undoes exactly itself (ControllPlayer::ScaleDamtakenFor,
// HoldInvulnerable, ScaleSpeedFor, AddSpeedBurst; PlayerAttack::AddDameScaleOveral), and a reset
// of the avatar (a death and a revive) drops every share still pending, so that any mix of
// overlapping uses returns those numbers to their base.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/AppLocal.h"
#include "engine/time/Delay.h"
#include "game/items/model/ItemPref.h"

namespace md {

class PhysicalBody;

// Class hats.

/// Dashes through several monsters, then returns.
class ArcherHatArtifact : public ArtifactItem {
public:
    static void Describe(Type<ArcherHatArtifact>& type) { type.Extends<ArtifactItem>(); }
    static constexpr float DAME_PERCENT = 0.35f;
    glm::vec2 curPos{0, 0}, prePos{0, 0};
    using ArtifactItem::Use;
    void Use() override;
    void Use(ControllPlayer& controllPlayer, const nlohmann::json& input) override;
    /// The number of dash hits of the last use, for the tests and the log.
    int dashTargets = 0;

private:
    Routine StartAtk(int userId);
    void Hit(Ref<Object> target, int userId);
    bool done = false;
};

/// Rapid fire.
class ArcherHatV2 : public ArtifactItem {
public:
    static void Describe(Type<ArcherHatV2>& type) { type.Extends<ArtifactItem>(); }
    static inline AppLocal<bool> isUsingArcherHatV2{false};
    void Use() override;
};

/// Summons an allied knight.
class KnightHatV1 : public ArtifactItem {
public:
    static void Describe(Type<KnightHatV1>& type) {
        type.Extends<ArtifactItem>()
            .Field("knightUnit", &KnightHatV1::knightUnit)
            .Field("shadowKnightUnit", &KnightHatV1::shadowKnightUnit);
    }
    /// The pooled knight summoned, and the one a shadow knight summons.
    int knightUnit = 61, shadowKnightUnit = 61;
    void Use() override;
};

/// The knight's transformation: harder to hurt, stronger and slower for a while.
class KnightHatArtifactV2 : public ArtifactItem {
public:
    static void Describe(Type<KnightHatArtifactV2>& type) { type.Extends<ArtifactItem>(); }
    static inline AppLocal<bool> isUsing{false};
    static constexpr float FreezeTime = 0.517f;
    bool AutoSendData() const override { return false; }
    using ArtifactItem::Use;
    void Use() override;
    void Use(ControllPlayer& controllPlayer, const nlohmann::json& input) override;
    /// The power factor of the shield's emptiness: 1, or 1 + (1 - shield) / p with perk 25.
    static float PowerFactor(float perk25, float shieldFraction);
};

/// A shield of invulnerability, which perk 34 spreads to the other players.
class KnightHatV3 : public ArtifactItem {
public:
    static void Describe(Type<KnightHatV3>& type) { type.Extends<ArtifactItem>(); }
    static inline AppLocal<bool> isUsing{false};
    /// The end of the local user's invulnerability, and the removal of its bubble.
    static inline AppLocal<DelayedCall> shield{};
    static inline AppLocal<DelayedCall> shieldTime{};
    bool AutoSendData() const override { return false; }
    using ArtifactItem::Use;
    void Use() override;
    void Use(ControllPlayer& controllPlayer, const nlohmann::json& input) override;
    static void AddCooldown(float time);
    static void SpawnShield(ControllPlayer& controllPlayer, float time, bool friendShield);
};

/// Hopping magic bolts.
class WizardHatV1 : public ArtifactItem {
public:
    static void Describe(Type<WizardHatV1>& type) { type.Extends<ArtifactItem>().Field("bolt", &WizardHatV1::bolt); }
    /// The pooled magic bolt.
    TemplateRef bolt;
    void Use() override;
};

/// Stops time: monsters and their bullets stand still.
class WizardHatV2 : public ArtifactItem {
public:
    static void Describe(Type<WizardHatV2>& type) { type.Extends<ArtifactItem>(); }
    static inline AppLocal<bool> isUsing{false};
    static inline AppLocal<DelayedCall> timeStopCall{};
    bool AutoSendData() const override { return false; }
    using ArtifactItem::Use;
    void Use() override;
    void Use(ControllPlayer& controllPlayer, const nlohmann::json& input) override;
    static void AddCooldown(float time);
    static void FreezeTime(bool isOn);
};

/// What a monster's death does to the artifacts: a summon's kill readies the knight hat sooner
/// (perk 23); the local player's kill during the transformation restores shield (perk 26), and
/// lengthens a running shield (perk 33) or time stop (perk 44). killerId is the owner id of the
/// killing hit.
struct ArtifactKills {
    static void MonsterKilled(int killerId);
};

// The other artifacts.

/// A firebolt at the aimed monster; perk 50 may send a second.
class FireManArtifactV1 : public ArtifactItem {
public:
    static void Describe(Type<FireManArtifactV1>& type) {
        type.Extends<ArtifactItem>().Field("bolt", &FireManArtifactV1::bolt);
    }
    static constexpr int ShotSound = 28;
    /// The pooled firebolt.
    TemplateRef bolt;
    bool AutoSendData() const override { return false; }
    using ArtifactItem::Use;
    void Use() override;
    void Use(ControllPlayer& controllPlayer, const nlohmann::json& input) override;
};

/// Heals a share of the maximum health.
class HealBookArtifact : public ArtifactItem {
public:
    static void Describe(Type<HealBookArtifact>& type) {
        type.Extends<ArtifactItem>().Field("healP", &HealBookArtifact::healP);
    }
    static constexpr int HealEffect = 79;
    float healP = 0.3f;
    void Use() override;
};

/// Heals every player.
class HealmanArtifactV1 : public ArtifactItem {
public:
    static void Describe(Type<HealmanArtifactV1>& type) { type.Extends<ArtifactItem>(); }
    bool AutoSendData() const override { return false; }
    using ArtifactItem::Use;
    void Use() override;
    void Use(ControllPlayer& controllPlayer, const nlohmann::json& input) override;
};

/// Starts its cooldown, then heals a quarter of the maximum health.
class MagicBookArtifact : public ArtifactItem {
public:
    static void Describe(Type<MagicBookArtifact>& type) { type.Extends<ArtifactItem>(); }
    void Use() override;
};

/// Life steal and an automatic gun.
class PlagueDoctorArtifactV1 : public ArtifactItem {
public:
    static void Describe(Type<PlagueDoctorArtifactV1>& type) {
        type.Extends<ArtifactItem>().Field("machineGun", &PlagueDoctorArtifactV1::machineGun);
    }
    TemplateRef machineGun;
    using ArtifactItem::Use;
    void Use() override { ArtifactItem::Use(); }
    void Use(ControllPlayer& controllPlayer, const nlohmann::json& input) override;
};

/// Life steal, more damage, and every monster poisoned.
class PlagueDoctorArtifactV2 : public ArtifactItem {
public:
    static void Describe(Type<PlagueDoctorArtifactV2>& type) { type.Extends<ArtifactItem>(); }
    using ArtifactItem::Use;
    void Use() override { ArtifactItem::Use(); }
    void Use(ControllPlayer& controllPlayer, const nlohmann::json& input) override;
};

/// More damage for a while; the user grows and glows red on every client.
class PowerAmulet : public ArtifactItem {
public:
    static void Describe(Type<PowerAmulet>& type) { type.Extends<ArtifactItem>(); }
    static constexpr float Time = 10;
    using ArtifactItem::Use;
    void Use() override;
    void Use(ControllPlayer& controllPlayer, const nlohmann::json& input) override;
};

/// Half the damage taken for a while, with a bubble every client sees.
class ShieldArtifact : public ArtifactItem {
public:
    static void Describe(Type<ShieldArtifact>& type) { type.Extends<ArtifactItem>(); }
    static constexpr float Time = 5;
    using ArtifactItem::Use;
    void Use() override;
    void Use(ControllPlayer& controllPlayer, const nlohmann::json& input) override;
};

/// Jumps onto a random monster.
class TeleportArtifact : public ArtifactItem {
public:
    static void Describe(Type<TeleportArtifact>& type) { type.Extends<ArtifactItem>(); }
    void Use() override;

protected:
    virtual void Arrived() {}
};

/// Jumps onto a random monster, and the next shot hits harder.
class TeleportV2Artifact : public TeleportArtifact {
public:
    static void Describe(Type<TeleportV2Artifact>& type) { type.Extends<TeleportArtifact>(); }

protected:
    void Arrived() override;
};

/// Sends a supply box that drops a turret at the aimed monster.
class TurretSArtifact : public ArtifactItem {
public:
    static void Describe(Type<TurretSArtifact>& type) { type.Extends<ArtifactItem>(); }
    static constexpr int Box = 121, Turret = 123;
    void Use() override;
};

/// Its use is the base alone: the units it spawns.
class TurretSItem : public ArtifactItem {
public:
    static void Describe(Type<TurretSItem>& type) { type.Extends<ArtifactItem>(); }
    void Use() override {
        if (CanUseArtifact()) ArtifactItem::Use();
    }
};

}  // namespace md
