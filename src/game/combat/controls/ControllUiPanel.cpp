/*
 * Passes button presses on to the local avatar, the attack or a signal, and shows or hides
 * controls to match the game's state. The handlers hold no game logic, and those that need an
 * avatar or an attack do nothing without one. The first frame sets the buttons to a known state;
 * after that, callers push changes in through the setters. SetSkillFill also refreshes the dash
 * count, so that display follows the skill's cooldown.
 */
#include "game/combat/controls/ControllUiPanel.h"

#include <fmt/format.h>

#include "engine/scene/App.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/Characters.h"
#include "game/foundation/store/DataManager.h"

namespace md {

namespace {
constexpr const char* AutoAimKey = "setting.autoAim";
constexpr int DoubleDashPerk = 4;
}  // namespace

void ControllUiPanel::Describe(Type<ControllUiPanel>& type) {
    type.Field("fillSkill", &ControllUiPanel::fillSkill)
        .Field("fillSkill2", &ControllUiPanel::fillSkill2)
        .Field("IconReload", &ControllUiPanel::IconReload)
        .Field("normalATK", &ControllUiPanel::normalATK)
        .Field("joystickATK", &ControllUiPanel::joystickATK)
        .Field("reloadButton", &ControllUiPanel::reloadButton)
        .Field("pickUpButton", &ControllUiPanel::pickUpButton)
        .Field("SpecialSkill", &ControllUiPanel::SpecialSkill)
        .Field("stackCooldownIcon", &ControllUiPanel::stackCooldownIcon)
        .Field("stackCooldownText", &ControllUiPanel::stackCooldownText)
        .Method("AttackDown", &ControllUiPanel::AttackDown)
        .Method("AttackUp", &ControllUiPanel::AttackUp)
        .Method("UseSkill", &ControllUiPanel::UseSkill)
        .Method("SpecialSkin", &ControllUiPanel::SpecialSkin)
        .Method("Reload", &ControllUiPanel::Reload)
        .Method("OpenBag", &ControllUiPanel::OpenBag)
        .Method("OpenSettings", &ControllUiPanel::OpenSettings)
        .Method("PickupButton", &ControllUiPanel::PickupButton)
        .Method("RefeshATKButton", &ControllUiPanel::RefeshATKButton);
}

// A hold or a pick-up button left over from before must not carry into a new panel, so both are
// cleared here.
void ControllUiPanel::OnFirstFrame() {
    *HodeButton = false;
    RefeshATKButton();
    SetPickUpButton(false);
    RefeshSpecialSkill();
}

void ControllUiPanel::RefeshSpecialSkill() {
    const InternalData::Player* character = Characters::SaveChar();
    // Without a saved character the button is hidden; the character is tested first because the
    // skin is read through it.
    if (SpecialSkill) SpecialSkill->SetActive(character && character->SaveSkin().useDynamicSkin);
}

void ControllUiPanel::SpecialSkin() {
    if (ControllPlayer* avatar = ControllPlayer::s()) avatar->SpecialSkin();
}

// One setting drives both controls in opposite ways, so the plain button and the joystick are
// never both switched on here. It has to be called again after the setting changes.
void ControllUiPanel::RefeshATKButton() {
    bool autoAim = Corvix::Internal::DataManager::Load(AutoAimKey, true);
    if (normalATK) normalATK->SetActive(autoAim);
    if (joystickATK) joystickATK->SetActive(!autoAim);
}

// Only the held state is recorded; no attack is started from here.
void ControllUiPanel::ButtonHitATK_Pick(bool Click) { *HodeButton = Click; }

void ControllUiPanel::SetSkillFill(float t) {
    if (fillSkill) {
        fillSkill->GetObject().SetActive(true);
        fillSkill->fillAmount = t;
    }
    if (fillSkill2) {
        // This second image shows only while the skill is filling: at 0.4 both are visible, and at
        // 1 it disappears while fillSkill stays on.
        fillSkill2->GetObject().SetActive(t < 1);
        fillSkill2->fillAmount = t;
    }
    RefeshStackCooldownIcon();
}

void ControllUiPanel::RefeshStackCooldownIcon() {
    ControllPlayer* avatar = ControllPlayer::s();
    // The perk may carry its effect as a value or as a percentage, so either being nonzero counts
    // as owned. Testing the avatar first keeps the calls from reading through null, and since
    // owned implies an avatar, the count below can be read without another check.
    bool owned = avatar && (CombatSeams::PerkValue(avatar->viewId(), DoubleDashPerk) != 0 ||
                            CombatSeams::PerkPercent(avatar->viewId(), DoubleDashPerk) != 0);
    if (stackCooldownIcon) stackCooldownIcon->SetActive(owned);
    if (owned && stackCooldownText) stackCooldownText->text = fmt::format("{}", avatar->curDashCount);
}

void ControllUiPanel::UseSkill() {
    if (ControllPlayer* avatar = ControllPlayer::s()) avatar->SkillAction();
}

void ControllUiPanel::Reload() {
    // The outer test is for an installed attack; the press is dropped when there is none.
    if (*PlayerSeams::attack) (*PlayerSeams::attack)->Reload();
}

// The panel only announces the request, so it needs no knowledge of what opens the bag or the
// settings.
void ControllUiPanel::OpenBag() { PlayerSeams::bagRequested->Emit(); }
void ControllUiPanel::OpenSettings() { PlayerSeams::settingsRequested->Emit(); }

void ControllUiPanel::PickupButton() {
    if (ControllPlayer* avatar = ControllPlayer::s()) avatar->PickupClick();
}

void ControllUiPanel::SetPickUpButton(bool isOn) {
    if (pickUpButton) pickUpButton->SetActive(isOn);
}

void ControllUiPanel::SetReloadButton(bool isOn) {
    if (reloadButton) reloadButton->SetActive(isOn);
}

// The icon is turned to 180 degrees and eases back to 0, passing 90 at t = 0.5. It ends upright,
// so the next reload can start the same way.
void ControllUiPanel::RotateIconReload() {
    if (!IconReload) return;
    Object* icon = IconReload.Get();
    p_reload.Run(
        GetApp().GetTweens().Start(icon, TweenSpec{.duration = 0.5f,
                                                   .ease = Ease::OutCubic,
                                                   .update = [icon](float t) { icon->SetLocalRotation(180 * (1 - t)); },
                                                   .complete = {}}));
}

MD_COMPONENT(ControllUiPanel);

}  // namespace md
