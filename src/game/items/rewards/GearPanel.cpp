/*
 * Plays the chest-piece scene after a run and then routes the player onward. SetPanel turns the
 * stored level into a number of pieces and starts Animate, which shows the old count, tweens to
 * the new one, books the pieces and, if AddPiece reports true, breaks the lock. doneAnimation is
 * the gate between the coroutine and the button: ButtonHit ignores presses while it is false. The
 * tweens run unscaled, so they do not depend on the game's time scale.
 */
#include "game/items/rewards/GearPanel.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/time/Tween.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/items/enchant/DataList.h"
#include "game/items/rewards/RewardChest.h"
#include "game/screens/loading/Loading.h"

namespace md {

namespace {

constexpr glm::vec4 White{1, 1, 1, 1};
constexpr glm::vec4 Grey{0.35f, 0.35f, 0.38f, 1};

int LevelReached() { return DataManager::Load("platmanager.level", 0); }

}  // namespace

void GearPanel::Describe(Type<GearPanel>& type) {
    type.Field("panel", &GearPanel::panel)
        .Field("progressBar", &GearPanel::progressBar)
        .Field("textProgress", &GearPanel::textProgress)
        .Field("chestUI", &GearPanel::chestUI)
        .Field("buttonText", &GearPanel::buttonText)
        .Field("locker", &GearPanel::locker)
        .Method("ButtonHit", &GearPanel::ButtonHit)
        .Method("SetPanel", &GearPanel::SetPanel);
}

void GearPanel::SetPanel(bool isOn) {
    Object* shown = panel.Get();
    // Shown once per run: a second return must not hand out the pieces again.
    if (shown && shown->IsActive() == isOn) return;
    // Level 5 gives 4 pieces; levels 0 and 1 both give 0, as the result is never allowed below
    // zero.
    if (shown) shown->SetActive(isOn);
    // A run grants one piece less than the level it reached.
    if (isOn) RunAnimation(std::max(0, LevelReached() - 1));
}

void GearPanel::RunAnimation(int amount) { Start(Animate(amount)); }

void GearPanel::NotHaveSlot() {
    SetChestUI(false);
    // One of one: the bar is drawn full at once, without a tween.
    SetProgressBar(1, 1, false);
    if (UiText* label = textProgress.Get()) label->text = CorvixLocal::GetStringData("Rewards", "FullOfSlot");
    if (UiText* label = buttonText.Get()) label->text = CorvixLocal::GetStringData("Rewards", "OkaySad");
}

void GearPanel::SetChestUI(bool isOn) {
    if (UiImage* image = chestUI.Get()) image->colour = isOn ? White : Grey;
}

void GearPanel::SetProgressBar(float value, float max, bool playAnimation) {
    UiImage* bar = progressBar.Get();
    if (!bar) return;
    // Clamped, so pieces beyond a full set do not overfill the bar, and a max of zero gives an
    // empty bar instead of a division by zero.
    float to = max > 0 ? std::clamp(value / max, 0.0f, 1.0f) : 0;
    if (!playAnimation) {
        bar->fillAmount = to;
        return;
    }
    float from = bar->fillAmount;
    // The tween outlives this call, so it reaches the image through a reference that is checked at
    // each update.
    Ref<UiImage> held(bar);
    TweenSpec spec;
    spec.duration = animationTime;
    spec.ease = Ease::InOutCubic;
    spec.unscaled = true;
    spec.update = [held, from, to](float v) {
        if (UiImage* image = held.Get()) image->fillAmount = from + (to - from) * v;
    };
    GetApp().GetTweens().Start(&bar->GetObject(), std::move(spec));
}

void GearPanel::SetProgressNum(float value, float max, bool playAnimation) {
    UiText* label = textProgress.Get();
    if (!label) return;
    auto write = [max](UiText& text, float current) {
        text.text = fmt::format("{}/{}", static_cast<int>(current), static_cast<int>(max));
    };
    if (!playAnimation) {
        write(*label, value);
        return;
    }
    float from = 0;
    size_t slash = label->text.find('/');
    // The starting number is read back from the label: "7/20" yields 7. Text that does not begin
    // with a number makes stof throw, and then the label goes straight to the target value without
    // counting.
    try {
        from = std::stof(label->text.substr(0, slash));
    } catch (const std::exception&) {
        from = value;
    }
    Ref<UiText> held(label);
    TweenSpec spec;
    spec.duration = animationTime;
    spec.ease = Ease::InOutCubic;
    spec.unscaled = true;
    spec.update = [held, from, value, write](float v) {
        if (UiText* text = held.Get()) write(*text, from + (value - from) * v);
    };
    // Writes the exact target at the end, because the updates cut fractions off and rounding could
    // leave the label one short.
    spec.complete = [held, value, write] {
        if (UiText* text = held.Get()) write(*text, value);
    };
    GetApp().GetTweens().Start(&label->GetObject(), std::move(spec));
}

Routine GearPanel::Animate(int amount) {
    doneAnimation = false;
    // Tested before any piece is booked: with no slot available the coroutine ends here and
    // AddPiece is not called.
    if (!RewardChest::HaveAvalibleSlot()) {
        Log::Info("not have slot");
        NotHaveSlot();
        doneAnimation = true;
        co_return;
    }
    if (UiText* label = buttonText.Get()) label->text = CorvixLocal::GetStringData("Rewards", "OkayHappy");
    RewardChestPiece::Init();
    // Read before AddPiece, so the bar can start from the count the player had. With 18 of 20 and
    // 4 new pieces, the label counts to 22/20 while the bar stops at full.
    auto c = static_cast<float>(RewardChestPiece::ChestCollect());
    auto n = static_cast<float>(RewardChestPiece::curChestType().pieceNeed);
    SetChestUI(false);
    SetProgressBar(c, n, false);
    SetProgressNum(c, n, false);
    SetProgressBar(c + static_cast<float>(amount), n, true);
    SetProgressNum(c + static_cast<float>(amount), n, true);
    // The button already works while the tweens run. If AddPiece returns true, the flag is lowered
    // again before the first wait, so no press gets in between.
    doneAnimation = true;
    if (!RewardChestPiece::AddPiece(amount)) co_return;
    doneAnimation = false;
    SetChestUI(true);
    co_await RealSeconds(0.75);
    co_await BreakLock();
    SetProgressBar(static_cast<float>(RewardChestPiece::ChestCollect()), n, true);
    SetProgressNum(static_cast<float>(RewardChestPiece::ChestCollect()), n, true);
    doneAnimation = true;
}

// Four frames of 0.09 s make 0.36 s. The image is looked up again after each wait, as it may be
// gone by then; without a locker the routine ends at once and Animate goes on.
Routine GearPanel::BreakLock() {
    UiImage* lock = locker.Get();
    if (!lock) co_return;
    Ref<UiImage> held(lock);
    for (const char* frame :
         {"effect_lock_shatter1", "effect_lock_shatter2", "effect_lock_shatter3", "effect_lock_shatter4"}) {
        if (UiImage* image = held.Get()) image->image = frame;
        co_await RealSeconds(0.09);
    }
    if (UiImage* image = held.Get()) image->GetObject().SetActive(false);
}

void GearPanel::ButtonHit() {
    if (!doneAnimation) return;
    int level = LevelReached();
    DataList* table = DataList::singleton();
    bool canAdd = table && table->canAddEnchantment();
    Log::Info("level above 4: {}, can add enchantment: {}", level > 4, canAdd);
    // Three conditions must hold: the level is at least 5, the table can still take an
    // enchantment, and some panel has set the function. If one fails, the button leads straight to
    // the next scene.
    if (level >= levelToGetReward && canAdd && *showEnchantmentReward) {
        (*showEnchantmentReward)();
        if (Object* shown = panel.Get()) shown->SetActive(false);
        return;
    }
    LoadNextScene();
}

void GearPanel::LoadNextScene() {
    // Nothing here resets the flag, so a second press while the scene loads cannot start another
    // load.
    if (loading) return;
    loading = true;
    Loading::LoadSceneLoading(*GamePlay::isMultiplay ? sceneIndex::StartScreen : sceneIndex::Prison);
}

MD_COMPONENT(GearPanel);

}  // namespace md
