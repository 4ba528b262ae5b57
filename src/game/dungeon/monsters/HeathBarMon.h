// The health bar of the monster hit last: its picture, a bar of three layers and the number of
// health stacks left ("3X"). Each stack has a colour of the master data's table; the colour of
// the next stack shows under the current one, and a white trail follows each drop. It shows
// itself at a hit and hides at the kill on the last stack, and never shows in the hub.
#pragma once

#include <vector>

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Signal.h"
#include "engine/time/Tween.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/foundation/core/Singleton.h"

namespace md {

/// The colours of the health stacks, one per stack from the first; held by the master data.
struct HeathColorStackManager {
    int size = 0;
    std::vector<glm::vec4> colors;
    int confirmColor = 0;

    static HeathColorStackManager FromJson(const nlohmann::json& json);
    /// The colour of the (index + 1)-th stack; past the table the last colour, white without one.
    glm::vec4 GetColor(int index) const;
    /// The editor's tool: the third call and each after it make `size` new colours.
    void ChangeColor();
};

class HeathBarMon : public Singleton<HeathBarMon> {
public:
    static void Describe(Type<HeathBarMon>& type);
    static constexpr float FillSeconds = 0.2f;
    static constexpr const char* HubScene = "Prison";

    Ref<UiImage> Front;
    Ref<UiImage> Mid;
    Ref<UiImage> Behide;
    Ref<UiText> TextUI;
    Ref<UiImage> Avatar;
    Ref<Object> Panel;

    void OnEnable() override;
    void OnDisable() override;

    /// A hit: the fractions of one stack before and after it, and the stacks left.
    void Setvalue(const std::string& sprite, float from, float to, int Stack);
    void Setpanel(bool isActive);
    void SetUpColor(glm::vec4 front, glm::vec4 behide);
    void Fill(int index, float a);
    void SetColor(int index, glm::vec4 color);

    /// The colour table in use: the master data's.
    const HeathColorStackManager& Colors();

private:
    void Animate(UiImage& image, float from, float to, float delay, Ease ease);
    UiImage* Layer(int index) const;
    Connection hits;
    std::vector<TweenId> fills;
    glm::vec2 avatarSlot{0, 0};  // the portrait's size in the template: the most it may take
    bool colorsRead = false;
    HeathColorStackManager colors;
};

}  // namespace md
