/*
 * Keeps the currency counters and the score pop-ups up to date. MoneyUI registers one counter in a
 * shared slot, and signals from the run and from the saved data both lead to RefeshNum, which
 * rewrites its numbers from PlayerInfo. ScoreManager adds points to the run's statistics and shows
 * them on a pooled SetText line, which switches itself off after its lifetime and is then free for
 * the next score.
 */
#include "game/screens/hud/HudCounters.h"

#include "base/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/combat/run/PlayerStatistics.h"
#include "game/foundation/startup/AssetLoader.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/ui/motion/FancyMotion.h"

namespace md {

namespace {

bool InHub() { return App::Current().SceneName() == SceneName(sceneIndex::Prison); }

/// The icons of the four currencies the counters show.
std::string CurrencyIcon(int id) {
    switch (id) {
    case 777: return "icon_coin";
    case 778: return "icon_element_stone";
    case 800: return "icon_gem";
    case 801: return "icon_ethernal";
    // An unknown id yields an empty image name.
    default: return {};
    }
}

}  // namespace

void MoneyUI::Describe(Type<MoneyUI>& type) {
    type.Field("tweenOnstart", &MoneyUI::tweenOnstart)
        .Field("images", &MoneyUI::images)
        .Field("amountTexts", &MoneyUI::amountTexts)
        .Field("itemBar", &MoneyUI::itemBar)
        .Method("SetPanel", &MoneyUI::SetPanel);
}
MD_COMPONENT(MoneyUI);

void MoneyUI::OnEnable() {
    // The slot is taken only while it is empty, so a second counter enabled beside a living one
    // does not replace it and gets no numbers from RefeshNum.
    if (!s->Get()) *s = Ref<MoneyUI>(this);
    runChanged = RunSeams::currencyChanged->Connect([] { RefeshNum(); });
    storeChanged = SaveData::currencyChanged->Connect([] { RefeshNum(); });
}

// Chooses the icons for the current scene and shows the item bars in the hub alone. The loop stops
// at the shorter of the two lists.
void MoneyUI::RefeshIcon() {
    bool hub = InHub();
    const std::array<int, 2>& ids = hub ? HubCurrencies : RunCurrencies;
    for (size_t i = 0; i < images.size() && i < ids.size(); i++)
        if (UiImage* image = images[i].Get()) image->image = CurrencyIcon(ids[i]);
    for (const Ref<Object>& bar : itemBar)
        if (bar) bar->SetActive(hub);
    RefeshNum();
}

void MoneyUI::RefeshNum() {
    MoneyUI* counter = s->Get();
    if (!counter) return;
    bool hub = *GameManager::curScence == sceneIndex::Prison;
    // The amounts share their slots with the icons set in RefeshIcon, so their order must match
    // that of the currency id tables.
    int amounts[2] = {hub ? PlayerInfo::Gem() : PlayerInfo::s().Money(),
                      hub ? PlayerInfo::Ethernal() : PlayerInfo::s().UpdateRock()};
    for (size_t i = 0; i < counter->amountTexts.size() && i < 2; i++)
        if (UiText* text = counter->amountTexts[i].Get()) text->text = std::to_string(amounts[i]);
}

void MoneyUI::SetPanel(bool isOn) {
    FancyMotion* motion = tweenOnstart.Get();
    if (!motion) return;
    if (isOn)
        motion->Run("");
    else
        motion->RunReverse("");
}

void SetText::Describe(Type<SetText>& type) {
    type.Field("text", &SetText::text).Field("lifeTime", &SetText::lifeTime);
}
MD_COMPONENT(SetText);

void SetText::Set(int index, const std::string& content) { Set(index, index, content); }

// Both ends are included and the range is cut to the lines that exist: with three lines, Set(2, 3)
// writes only index 2. Negative indexes are skipped.
void SetText::Set(int fromIndex, int toIndex, const std::string& content) {
    for (int i = fromIndex; i <= toIndex && i < static_cast<int>(text.size()); i++)
        if (i >= 0)
            if (UiText* line = text[static_cast<size_t>(i)].Get()) line->text = content;
}

void SetText::OnEnable() {
    // The delay holds a Ref to the object, so a line destroyed before its time is up is left
    // alone.
    Ref<Object> self(&GetObject());
    Delay(lifeTime, [self] {
        if (Object* line = self.Get()) line->SetActive(false);
    });
}

void ScoreManager::Describe(Type<ScoreManager>& type) { type.Field("barScores", &ScoreManager::barScores); }
MD_COMPONENT(ScoreManager);

void ScoreManager::OnCreate() {
    scoreAdded = CombatSeams::scoreAdded->Connect([self = Ref<ScoreManager>(this)](int score, std::string content) {
        if (ScoreManager* manager = self.Get()) manager->AddScore(score, content);
    });
}

void ScoreManager::AddScore(int score, const std::string& content) {
    // The points count first, so they are kept even when no line is free to show them.
    PlayerStatistics::s().score += score;
    SetText* line = nullptr;
    // Takes the first line that is switched off. When all are in use, the last one is overwritten.
    for (const Ref<SetText>& bar : barScores)
        if (SetText* candidate = bar.Get(); candidate && !candidate->GetObject().IsActiveSelf()) {
            line = candidate;
            break;
        }
    if (!line && !barScores.empty()) line = barScores.back().Get();
    if (!line) return;
    line->GetObject().SetActive(true);
    // Indexes 0 and 1 both get the points, such as "+50", and 2 and 3 both get the description.
    line->Set(0, 1, "+" + std::to_string(score));
    line->Set(2, 3, content);
}

}  // namespace md
