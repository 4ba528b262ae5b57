// What monsters throw: the net that traps a player for 2 s, and the flask that bursts into a
// damage area where its target stood.
#pragma once

#include "engine/render/SpriteAnimator.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "game/foundation/core/Process.h"

namespace md {

class NetKuaToa : public Component {
public:
    static void Describe(Type<NetKuaToa>& type);
    static constexpr int PoolSlot = 85;
    static constexpr float TrapSeconds = 2;

    float speed = 1.2f;
    Ref<SpriteAnimator> animator;
    bool despawn = false;
    Process process;

    void OnCreate() override;
    /// Flies to a point; it despawns there unless it caught a player on the way.
    void Setup(glm::vec2 pos);
    void OnContactEnter(const Contact& contact) override;
    void DespawnNet();
};

class WizardPotion : public Component {
public:
    static void Describe(Type<WizardPotion>& type);
    static constexpr int SplashEffect = 35;

    float speed = 1.2f;
    TemplateRef Spawn;  // the damage area of the burst

    /// Flies to where the target stands now and bursts there with damage `dame`.
    void SetPoition(float dame, Object& target);

private:
    void Burst();
    float dame = 0;
};

}  // namespace md
