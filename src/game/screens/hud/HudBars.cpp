/*
 * Draws the health and shield bars and the avatar's portrait and labels. BarManager fills both
 * bars on its first frame and afterwards redraws one whenever its signal fires, reading the
 * current value and maximum from PlayerInfo instead of from the signal. Both bars go through
 * ShowBar, so they treat limits alike. AvatarHUB listens to nothing; its labels change only when
 * its setters are called.
 */
#include "game/screens/hud/HudBars.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/combat/run/Characters.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/ui/motion/FancyMotion.h"
#include "game/screens/loading/Loading.h"

namespace md {

namespace {
/// A bar's fill and its "value/max" text.
void ShowBar(UiImage* fill, UiText* text, FancyMotion* motion, float val, float max) {
    // The motion plays on every refresh, even when the value is the same as before.
    if (motion) motion->Run("");
    // 30 of 120 fills a quarter. A maximum of zero gives an empty bar instead of a division by
    // zero. A value above the maximum fills the bar but stays visible in the text, as in
    // "150/120".
    if (fill) fill->fillAmount = max > 0 ? std::clamp(val / max, 0.0f, 1.0f) : 0;
    // A blow past zero leaves the record below it for a moment; the bar shows none left.
    if (text) text->text = fmt::format("{}/{}", static_cast<int>(std::max(val, 0.0f)), static_cast<int>(max));
}
}  // namespace

void BarManager::Describe(Type<BarManager>& type) {
    type.Field("HeathBar", &BarManager::HeathBar)
        .Field("EnergyBar", &BarManager::EnergyBar)
        .Field("HeathState", &BarManager::HeathState)
        .Field("EnergyState", &BarManager::EnergyState)
        .Field("healthMotion", &BarManager::healthMotion)
        .Field("shellMotion", &BarManager::shellMotion);
}
MD_COMPONENT(BarManager);

// Only the signals are connected here; the first drawing waits for OnFirstFrame.
void BarManager::OnCreate() {
    Loading::Install();
    Ref<BarManager> self(this);
    heathChanged = RunSeams::heathChanged->Connect([self] {
        if (BarManager* bars = self.Get()) bars->RefeshHeathBar();
    });
    energyChanged = RunSeams::energyChanged->Connect([self] {
        if (BarManager* bars = self.Get()) bars->RefeshEnergyBar();
    });
}

void BarManager::ReffeshAll() {
    RefeshHeathBar();
    RefeshEnergyBar();
}

void BarManager::RefeshHeathBar() { SetHeathBar(PlayerInfo::s().Heath(), PlayerInfo::MaxHeath()); }

void BarManager::RefeshEnergyBar() { SetEnergyText(PlayerInfo::s().Energy(), PlayerInfo::MaxEnergy()); }

void BarManager::SetHeathBar(float val, float max) {
    ShowBar(HeathBar.Get(), HeathState.Get(), healthMotion.Get(), val, max);
}

void BarManager::SetEnergyText(float val, float max) {
    ShowBar(EnergyBar.Get(), EnergyState.Get(), shellMotion.Get(), val, max);
}

void AvatarHUB::Describe(Type<AvatarHUB>& type) {
    type.Field("avatar", &AvatarHUB::avatar)
        .Field("textLv", &AvatarHUB::textLv)
        .Field("textRoom", &AvatarHUB::textRoom);
}
MD_COMPONENT(AvatarHUB);

void AvatarHUB::RefeshAvatar() {
    const InternalData::Player* character = Characters::SaveChar();
    // Without a saved character or any skin the portrait stays as it is; the check must come
    // before SaveSkin is asked for one.
    if (!character || character->skins.empty()) return;
    // The portrait is found by name: a skin "knight" needs an image "knight_portrait".
    SetAvatar(character->SaveSkin().skin + "_portrait");
}

void AvatarHUB::SetTextRoom(int room) {
    // Only -1 empties the label; room 0 is shown as "Room: 0".
    if (UiText* text = textRoom.Get()) text->text = room == NoRoom ? "" : "Room: " + std::to_string(room);
}

void AvatarHUB::SetAvatar(const std::string& sprite) {
    if (UiImage* image = avatar.Get()) image->image = sprite;
}

void AvatarHUB::setLv(int lv) {
    if (UiText* text = textLv.Get()) text->text = "-lv" + std::to_string(lv) + "-";
}

}  // namespace md
