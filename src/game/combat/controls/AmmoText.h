// The ammunition label that floats over the hero, with its charge and reload bars; and the bar
// image that turns to its full colour when filled.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/scene/Ref.h"
#include "game/foundation/core/Process.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class UiImage;
class WorldText;

class ChargeUI : public Component {
public:
    static void Describe(Type<ChargeUI>& type);

    glm::vec4 notFull{0.55f, 0.75f, 1, 1};
    glm::vec4 full{1, 0.8f, 0.3f, 1};
    /// The full bar's width as a scale of its sprite (a bar sprite is one pixel wide).
    float width = 1;

    void SetImageFill(float cur, float Max);
};

class AmmoText : public Singleton<AmmoText> {
public:
    static void Describe(Type<AmmoText>& type);
    static constexpr float Raise = 0.248f;
    static constexpr float MoveGap = 0.1f;

    Ref<WorldText> Text;
    Ref<ChargeUI> charge;
    Ref<ChargeUI> reload;
    Process moveProcess, fadeProcess, reloadProcess;

    void SetGameOb(bool isOn);
    void SetBullet(const std::string& bullet, const std::string& maxBullet);
    void SetCharge(float hodeTime, float rate);
    void SetReload(float reloadTime);

    void OnPhysicsStep() override;

private:
    double nextMove = 0;
    float alpha = 1;
};

}  // namespace md
