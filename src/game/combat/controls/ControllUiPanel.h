// The touch controls of a run: the attack button, the dash button with its cooldown fill and
// charge counter, the reload, pick-up and bag buttons. On a desktop each carries its key. The
// avatar and the attack read and drive them.
#pragma once

#include "engine/scene/Ref.h"
#include "game/foundation/core/Process.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class UiImage;
class UiText;

class ControllUiPanel : public Singleton<ControllUiPanel> {
public:
    static void Describe(Type<ControllUiPanel>& type);

    Ref<UiImage> fillSkill;
    Ref<UiImage> fillSkill2;
    Ref<Object> IconReload;
    Ref<Object> normalATK;
    Ref<Object> joystickATK;
    Ref<Object> reloadButton;
    Ref<Object> pickUpButton;
    Ref<Object> SpecialSkill;
    Ref<Object> stackCooldownIcon;
    Ref<UiText> stackCooldownText;
    Process p_reload;

    /// The attack button is held; the attack polls it.
    static inline AppLocal<bool> HodeButton{false};

    void RefeshATKButton();
    void ButtonHitATK_Pick(bool Click);
    void AttackDown() { ButtonHitATK_Pick(true); }
    void AttackUp() { ButtonHitATK_Pick(false); }
    void SetSkillFill(float t);
    void RefeshStackCooldownIcon();
    void UseSkill();
    /// The skin-form button: the hero switches its skin's form.
    void SpecialSkin();
    /// The skin-form button shows only while the selected skin has a second form.
    void RefeshSpecialSkill();
    void Reload();
    void OpenBag();
    void OpenSettings();
    void PickupButton();
    void SetPickUpButton(bool isOn);
    void SetReloadButton(bool isOn);
    void RotateIconReload();

    void OnFirstFrame() override;
};

}  // namespace md
