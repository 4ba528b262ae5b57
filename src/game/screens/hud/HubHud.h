// The hub's part of the HUD: the level progress bar that fills up to the level reached, and the
// stone that switches between day and night.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Type.h"

namespace md {

class UiRect;
class UiText;

class ProgessBar : public Component {
public:
    static void Describe(Type<ProgessBar>& type);

    static constexpr float StartX = -450;
    static constexpr int LastLevel = 13;

    Ref<Object> totem;
    Ref<UiText> text;
    Ref<UiRect> bar;
    float timeDelay = 0;
    float timeAnimation = 2;
    glm::vec2 barPos{0, 0};

    /// The totem stays once the normal mode has been completed.
    static bool disableTotemAniamtion();

    void OnFirstFrame() override;
    void LateStart();
};

class SetTimeStone : public Component {
public:
    static void Describe(Type<SetTimeStone>& type);
    float speed = 2;
    void Click();
};

}  // namespace md
