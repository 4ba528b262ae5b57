/*
 * Stores the chosen difficulty and steps through the tutorial's overlays. Normal and Hard each
 * save the mode, then redraw the highlight from the saved value, so the store is the only record
 * of the choice. The tutorial keeps its own saved flag and shows itself only while that is unset.
 */
#include "game/screens/panels/SetDifficultPanel.h"

#include "engine/scene/Object.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/ui/motion/MotionGroups.h"

namespace md {

namespace {
constexpr int NormalMode = 1;
constexpr int HardMode = 2;
}  // namespace

void SetDifficultPanel::Describe(Type<SetDifficultPanel>& type) {
    type.Field("panel", &SetDifficultPanel::panel)
        .Field("runChild", &SetDifficultPanel::runChild)
        .Method("SetPanel", &SetDifficultPanel::SetPanel)
        .Method("Normal", &SetDifficultPanel::Normal)
        .Method("Hard", &SetDifficultPanel::Hard);
}
MD_COMPONENT(SetDifficultPanel);

void SetDifficultPanel::OnCreate() {
    // The first live instance keeps the place; a later one does not replace it.
    if (!s->Get()) *s = Ref<SetDifficultPanel>(this);
}

void SetDifficultPanel::OnFirstFrame() { ShowChoice(); }

void SetDifficultPanel::ShowChoice() {
    RunAnimationOnChild* highlight = runChild.Get();
    if (!highlight) return;
    // Any stored value other than 2 highlights Normal.
    highlight->Run(HighlightTag, DataManager::Load(ModeKey, NormalMode) != HardMode);
}

void SetDifficultPanel::SetPanel(bool isOn) {
    if (panel) panel->SetActive(isOn);
}

void SetDifficultPanel::Normal() {
    DataManager::Save(ModeKey, NormalMode);
    ShowChoice();
}

void SetDifficultPanel::Hard() {
    DataManager::Save(ModeKey, HardMode);
    ShowChoice();
}

void Tutorial::Describe(Type<Tutorial>& type) {
    type.Field("guide", &Tutorial::guide).Method("ShowNextGuide", &Tutorial::ShowNextGuide);
}
MD_COMPONENT(Tutorial);

void Tutorial::OnFirstFrame() {
    if (DataManager::Load(key, false)) return;
    ShowNextGuide();
    // Saved once the first overlay is up, not after the last one.
    DataManager::Save(key, true);
}

// With two overlays, successive calls show the first, the second, then none, and then start over.
void Tutorial::ShowNextGuide() {
    ResetGuide();
    if (step < static_cast<int>(guide.size())) {
        if (Object* shown = guide[static_cast<size_t>(step)].Get()) shown->SetActive(true);
        step++;
    } else {
        step = 0;
    }
}

void Tutorial::ResetGuide() {
    for (const Ref<Object>& overlay : guide)
        if (overlay) overlay->SetActive(false);
}

}  // namespace md
