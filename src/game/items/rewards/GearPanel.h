// The end-of-level panel that a finished run passes through on its way out of the game-over
// screen: it turns the dungeon level reached into pieces of a timed reward chest, fills the
// piece bar, breaks the lock when a set is complete, and its button leads on to the
// enchantment reward from level 5, or to the hub (the title screen in co-op).
#pragma once

#include <functional>
#include <string>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class UiImage;
class UiText;

class GearPanel : public Singleton<GearPanel> {
public:
    static void Describe(Type<GearPanel>& type);

    static constexpr float animationTime = 0.5f;
    static constexpr int levelToGetReward = 5;
    static constexpr const char* LockerBreakImage = "LockerBreakImage";

    /// Opens the enchantment reward panel; set by that panel. Unset: the button leads on.
    static inline AppLocal<std::function<void()>> showEnchantmentReward{};

    Ref<Object> panel;
    Ref<UiImage> progressBar;
    Ref<UiText> textProgress;
    Ref<UiImage> chestUI;
    Ref<UiText> buttonText;
    Ref<UiImage> locker;
    bool doneAnimation = false;

    void SetPanel(bool isOn);
    void RunAnimation(int amount);
    void NotHaveSlot();
    void SetChestUI(bool isOn);
    void SetProgressBar(float value, float max, bool playAnimation);
    void SetProgressNum(float value, float max, bool playAnimation);
    void ButtonHit();
    void LoadNextScene();

private:
    Routine Animate(int amount);
    Routine BreakLock();
    bool loading = false;
};

}  // namespace md
