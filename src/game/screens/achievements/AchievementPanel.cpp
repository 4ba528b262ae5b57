/*
 * Keeps the achievement table, feeds counters into it and draws one row per achievement. Install
 * connects the pushed counters and the cloud save's flag sources, while RefeshAchive reads the
 * remaining counters when the panel opens. Rows hold an achievement id and look the record up
 * through Find. A claim goes through AchivementBar::GetReward, which pays, stores the progress and
 * redraws the row; the badges are checked again when the panel closes.
 */
#include "game/screens/achievements/AchievementPanel.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/startup/GameData.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/online/save/BackendAdapter.h"

namespace md {

namespace {

// A reader that no screen has set counts as 0.
int Read(const std::function<int()>& reader) { return reader ? reader() : 0; }

std::string Roman(int number) {
    std::string numeral = Corvix::Internal::DataManager::CovertToRomandNumber(number);
    return numeral.empty() ? "..." : numeral;
}

}  // namespace

void AchievementPanel::Describe(Type<AchievementPanel>& type) {
    type.Field("panel", &AchievementPanel::panel)
        .Field("Content", &AchievementPanel::Content)
        .Field("AchivementPref", &AchievementPanel::AchivementPref)
        .Method("SetPanel", &AchievementPanel::SetPanel)
        .Method("Close", &AchievementPanel::Close);
}

// The list is built on the first call, so GameData must be loaded by then. It is not rebuilt
// afterwards, which keeps the pointers that Find returns valid.
const std::vector<Achievement>& AchievementPanel::achievements() {
    if (!table->has_value()) {
        std::vector<Achievement> list;
        for (const nlohmann::json& record : GameData::s()->achievements) list.push_back(Achievement::FromJson(record));
        *table = std::move(list);
    }
    return **table;
}

const Achievement* AchievementPanel::Find(int id) {
    for (const Achievement& achievement : achievements())
        if (achievement.id == id) return &achievement;
    return nullptr;
}

void AchievementPanel::Install() {
    // A second panel instance must not connect again.
    if (*installed) return;
    *installed = true;
    // The cloud save carries every level's flags, claimed ones first.
    BackendAdapter::sources->achievementsClaimed = [] {
        // Each flag travels with its full store key, so levels of different achievements can share
        // one flat list.
        std::vector<std::pair<std::string, bool>> flags;
        for (const Achievement& achievement : achievements())
            for (auto& flag : achievement.GetKeyAndValueClammed()) flags.push_back(std::move(flag));
        return flags;
    };
    BackendAdapter::sources->achievementsUnlocked = [] {
        std::vector<std::pair<std::string, bool>> flags;
        for (const Achievement& achievement : achievements())
            for (auto& flag : achievement.GetKeyAndValueUnlocked()) flags.push_back(std::move(flag));
        return flags;
    };
    *counters = std::make_shared<Connection>(SaveData::achievementValue->Connect([](int id, int value, bool smaller) {
        const Achievement* achievement = Find(id);
        // A counter may be pushed under an id that the table does not hold; it is dropped.
        if (!achievement) return;
        if (smaller)
            achievement->valueCompareSmaller(value);
        else
            achievement->valueCompare(value);
    }));
}

void AchievementPanel::RefeshAchive() {
    // The order must match ReadOnOpen position by position: the fifth value, castSpell, goes to id
    // 4 and the sixth, effectsBought, to id 11. A new entry is needed in both lists, since the
    // loop takes its length from ReadOnOpen alone.
    const int values[] = {
        SaveData::monsterKillTotal(), SaveData::gemCollectTotal(), SaveData::bossKillTotal(), SaveData::potionUse(),
        SaveData::castSpell(),        Read(*effectsBought),        Read(*petsBought),         Read(*charactersBought)};
    for (size_t i = 0; i < std::size(ReadOnOpen); i++)
        if (const Achievement* achievement = Find(ReadOnOpen[i])) achievement->valueCompare(values[i]);
}

void AchievementPanel::OnCreate() { Install(); }

bool AchievementPanel::IsOpen() const { return panel && panel->IsActive(); }

void AchievementPanel::SetPanel(bool isOn) {
    // Asking for the state already shown does nothing, so the rows are not rebuilt and the sound
    // does not repeat.
    if (IsOpen() == isOn) return;
    if (Object* shown = panel.Get()) shown->SetActive(isOn);
    if (!isOn) {
        // Claims made while the panel was open may have used up the last waiting reward.
        for (CheckAchivement* badge : GetApp().FindAll<CheckAchivement>(true)) badge->Check();
        return;
    }
    if (SoundManager* sound = SoundManager::s()) sound->Play(OpenSound);
    // Counters go in before the rows are built, so a level reached since the last opening already
    // shows as unlocked.
    RefeshAchive();
    UiRect* list = Content.Get();
    if (!list || !AchivementPref) return;
    // The child pointers are copied first, so destroying the rows cannot disturb the list being
    // walked.
    std::vector<Object*> old(list->GetObject().Children().begin(), list->GetObject().Children().end());
    for (Object* child : old) GetApp().Destroy(child);
    for (const Achievement& achievement : achievements()) {
        Object* row = GetApp().Instantiate(*AchivementPref.target, &list->GetObject());
        row->SetActive(true);
        if (auto* bar = row->Get<AchivementBar>()) bar->SetUp(achievement.id);
    }
}

void AchivementBar::Describe(Type<AchivementBar>& type) {
    type.Field("title", &AchivementBar::title)
        .Field("des", &AchivementBar::des)
        .Field("number", &AchivementBar::number)
        .Field("icon", &AchivementBar::icon)
        .Field("rewardIcon", &AchivementBar::rewardIcon)
        .Field("locker", &AchivementBar::locker)
        .Field("rewardBurron", &AchivementBar::rewardBurron)
        .Method("GetReward", &AchivementBar::GetReward);
}

void AchivementBar::SetUp(int id) {
    // The id is kept even when the lookup fails, because GetReward and Refesh work from it.
    achievement = id;
    const Achievement* a = AchievementPanel::Find(id);
    if (!a || a->maxLv() == 0) return;
    int level = a->getAvalibleLv();
    // Levels count from 0 in the table and from 1 on screen, so level 0 is passed as 1.
    if (UiText* text = title.Get()) text->text = a->nameTile() + " " + Roman(level + 1);
    std::string description = CorvixLocal::GetStringData("Achivements", "des." + a->tile);
    // The 5 is the length of the placeholder "{val}"; only its first occurrence is replaced.
    if (size_t at = description.find("{val}"); at != std::string::npos)
        description.replace(at, 5, std::to_string(a->valueCompare()));
    bool claimed = a->CurClammed(), unlocked = a->CurUnlocked();
    // lv() moves past claimed levels until the last, so a claimed level here usually means the
    // whole achievement is done.
    if (claimed) description = CorvixLocal::GetStringData("UI", "Accomplished");
    if (UiText* text = des.Get()) text->text = description;
    if (UiImage* image = icon.Get()) {
        image->image = a->getCurIcon();
        image->colour.a = unlocked ? 1.0f : 0.5f;
    }
    if (UiImage* image = rewardIcon.Get()) image->image = ItemManager::GetSprite(a->getCurIdReward());
    if (UiText* text = number.Get()) text->text = std::to_string(a->getCurNumberReward()) + "x";
    if (Object* button = rewardBurron.Get()) {
        // The button's parent is switched, which hides whatever else sits beside the button in it.
        if (Object* parent = button->Parent()) parent->SetActive(!claimed);
        // A level not yet reached shows its button greyed: a press would do nothing.
        if (auto* press = button->Get<Button>()) press->SetInteractable(unlocked);
    }
    if (Object* lock = locker.Get()) lock->SetActive(!unlocked);
}

void AchivementBar::GetReward() {
    const Achievement* a = AchievementPanel::Find(achievement);
    // The stored flags decide, not the look of the button. One press pays one level at most.
    if (!a || !a->CurUnlocked() || a->CurClammed()) return;
    // The reward is paid before the flags change, because both getters look up the level waiting
    // now; after the claim they would name another one.
    PlayerInfo::s().Add(a->getCurIdReward(), a->getCurNumberReward());
    // The level advances before the claim is stored. When level 0 is claimed, lv() goes from 0 to
    // 1 and CurClammed(true) still finds level 0 as the lowest unclaimed one. In the reverse order
    // lv() would already give 1 and the stored level would jump to 2.
    a->lv(a->lv() + 1);
    a->CurClammed(true);
    SetUp(achievement);
    if (SoundManager* sound = SoundManager::s()) sound->Play(ClaimSound);
}

bool CheckAchivement::AnyWaiting() {
    // Only stored flags are read here; no counter is pushed.
    for (const Achievement& achievement : AchievementPanel::achievements())
        if (achievement.maxLv() > 0 && achievement.CurUnlocked() && !achievement.CurClammed()) return true;
    return false;
}

void CheckAchivement::Check() { GetObject().SetActive(AnyWaiting()); }

MD_COMPONENT(AchievementPanel);
MD_COMPONENT(AchivementBar);
MD_COMPONENT(CheckAchivement);

}  // namespace md
