// A boss's blow that is an object of its own: a falling sword, a demon hand, a hurled boulder, a
// rune's burst. It hits each hero in its trigger area once: all at `delay` seconds after it is
// shown, or, with `onContact`, each as it first touches it while it is shown. The hit is a
// monster hit of `dameScale` at the run's level and difficulty.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Type.h"
#include "engine/time/Delay.h"

namespace md {

class BossStrike : public Component {
public:
    static void Describe(Type<BossStrike>& type);

    float dameScale = 1;
    float delay = 0;
    bool onContact = false;
    float force = 0;

    void OnEnable() override;
    void OnContactEnter(const Contact& contact) override;
    /// Hits every hero standing in the area now, each once.
    void Strike();

private:
    void Hit(Object& hero);
    std::vector<Ref<Object>> struck;
    DelayedCall pending;
};

}  // namespace md
