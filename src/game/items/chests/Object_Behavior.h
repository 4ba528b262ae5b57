// A breakable world object: crates, pots, barrels and the like set into rooms, and the base of
// the dungeon chest. It takes a fixed number of hits, whatever their strength, then breaks: it
// either vanishes with an effect, or hides itself and scatters its debris pieces away from the
// player. Every break counts toward the player's objects-destroyed statistic.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Type.h"
#include "game/combat/damage/Damage.h"

namespace md {

class Object_Behavior : public Component, public Idamageable {
public:
    static void Describe(Type<Object_Behavior>& type);

    /// Hits to break.
    int MaxHeath = 1;
    /// Hits left.
    int Heath = 0;
    /// Sound played on breaking; -1: none.
    int breakSound = -1;
    /// Effect spawned when an object without pieces breaks; -1: none.
    int disableEff = -1;
    /// Parent of the hidden debris pieces; empty: the object vanishes.
    Ref<Object> piece;
    bool broke = false;
    /// What stays where the object stood once its pieces flew; empty: nothing.
    Ref<Object> remains;

    void ForceDir(glm::vec2, float) override {}
    void ForceAtPoint(glm::vec2, float) override {}
    /// Ten hits at once.
    void DamePercent(float p, float maxDame) override;
    /// A breakable object is not moved by others.
    void SetPos(glm::vec2 pos) override;
    Object& getTrans() override { return GetObject(); }
    TypeTarget GetTypeTarget() override { return TypeTarget::NormalObject; }
    float GetHeath() override { return static_cast<float>(Heath); }

    /// Full hits, not broken, drawn and solid; LateStart one frame later.
    void OnFirstFrame() override;
    virtual void LateStart() {}
    virtual void Break();
    virtual void DestroyObject();
    /// One hit, whatever the amount or its sign.
    void Damage(float dame, bool isCritical, int fromPlayer) override;

    /// How far a piece flies, times a draw in [0.5, 1.5].
    static constexpr float PieceDistance = 0.35f;
    static constexpr float PieceTime = 0.5f;

private:
    void ScatterPieces();
};

}  // namespace md
