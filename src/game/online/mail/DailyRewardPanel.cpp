/*
 * Runs the daily reward from two saved values, the server time of the last collection and the
 * number of rewards taken. CanCollect derives from them whether the button shows and whether
 * Collect may pay; Collect then moves both on, schedules the reminder and closes the panel.
 */
#include "game/online/mail/DailyRewardPanel.h"

#include "base/Log.h"
#include "game/combat/run/Characters.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/online/backend/BackendManager.h"
#include "game/online/notices/MobileNotificationManager.h"

namespace md {

namespace {

int64_t Millis(DateTime time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

/// The reward of one day of the ladder.
void Pay(int combo) {
    const auto& players = Characters::players();
    // Gives nullptr for a character the roster does not have, so the days that unlock something
    // skip it instead of reading past the end.
    auto character = [&](size_t index) { return index < players.size() ? &players[index] : nullptr; };
    switch (combo) {
    case 0: SaveData::gem(SaveData::gem() + 200); break;
    case 1:
        if (auto* first = character(0)) first->UnlockKeySkin(1);
        break;
    case 2: SaveData::ethernal(SaveData::ethernal() + 10); break;
    case 3:
        if (auto* second = character(1)) second->isBought(true);
        break;
    case 4: SaveData::gem(SaveData::gem() + 2000); break;
    case 5:
        if (auto* first = character(0)) first->SetBoughtSkill(1, true);
        break;
    case 6:
        if (auto* second = character(1)) second->UnlockKeySkin(1);
        break;
    default: break;
    }
}

}  // namespace

void DailyRewardPanel::Describe(Type<DailyRewardPanel>& type) {
    type.Field("panel", &DailyRewardPanel::panel)
        .Field("button", &DailyRewardPanel::button)
        .Field("canvasGroups", &DailyRewardPanel::canvasGroups)
        .Method("SetPanel", &DailyRewardPanel::SetPanel)
        .Method("Collect", &DailyRewardPanel::Collect)
        .Method("TrySetButtonOn", &DailyRewardPanel::TrySetButtonOn);
}
MD_COMPONENT(DailyRewardPanel);

int DailyRewardPanel::colectCombo() { return DataManager::Load(comboKey, 0); }
void DailyRewardPanel::colectCombo(int value) { DataManager::Save(comboKey, value); }

// Both times are in milliseconds and 86,400,000 of them make a day, so 36 hours give 129,600,000 /
// 86,400,000 = 1.5.
double DailyRewardPanel::DayGap() {
    int64_t last = DateTimeSave(lastedSaveKey).DateTime();
    return static_cast<double>(Millis(*BackendManager::timeServer) - last) / 86'400'000.0;
}

// The count runs from 0 to 7. Once all seven rewards are taken it stands at 7 and this stays false
// however long the gap.
bool DailyRewardPanel::CanCollect() { return DayGap() >= 1.0 && colectCombo() < Days; }

void DailyRewardPanel::TrySetButtonOn() {
    Log::Info("last save: {} time server: {} day gap: {} collect combo: {}", DateTimeSave(lastedSaveKey).DateTime(),
              Millis(*BackendManager::timeServer), DayGap(), colectCombo());
    if (button) button->SetActive(CanCollect());
}

void DailyRewardPanel::SetPanel(bool isOn) {
    if (panel) panel->SetActive(isOn);
    Init();
}

void DailyRewardPanel::Init() {
    // All groups are dimmed first, so at most the next reward ends up bright.
    for (Ref<CanvasGroup>& group : canvasGroups)
        if (group) group->alpha = 0.4f;
    int next = colectCombo();
    // After the last reward the count is 7, past the last index of seven groups, so none is
    // highlighted. Empty references are skipped.
    if (next >= 0 && next < static_cast<int>(canvasGroups.size()) && canvasGroups[static_cast<size_t>(next)])
        canvasGroups[static_cast<size_t>(next)]->alpha = 1;
}

void DailyRewardPanel::Collect() {
    // Checked again here: the button may still be on screen after a collection.
    if (!CanCollect()) return;
    if (SoundManager* sound = SoundManager::s()) sound->PlayCollectSound();
    // The time is stored before the payment. From here the gap is 0, so a repeated call stops at
    // the check above.
    DateTimeSave(lastedSaveKey).DateTime(Millis(*BackendManager::timeServer));
    int combo = colectCombo();
    Pay(combo);
    // Raised before SetPanel, whose Init reads the count again to highlight the next reward.
    colectCombo(combo + 1);
    PushNotification();
    SetPanel(false);
    if (button) button->SetActive(false);
}

// Schedules the reminder for one day after the current server time, which is when DayGap reaches 1
// again.
void DailyRewardPanel::PushNotification() {
    MobileNotificationManager::StartSchedule(CorvixLocal::GetStringData("Notification", "dailyreward"),
                                             CorvixLocal::GetStringData("Notification", "dailyrewardisready"),
                                             *BackendManager::timeServer + std::chrono::days(1));
}

}  // namespace md
