/*
 * Rebuilds the perk strip from nothing on each Refesh: the old entries are destroyed, then the
 * template is copied and filled through Set for each perk.
 */
#include "game/combat/perks/BuffUIPanel.h"

#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/combat/perks/SkillSystem.h"

namespace md {

void BuffUIPanel::Refesh() {
    if (!pref || !childPoint) return;
    App& app = App::Current();
    // A copy of the child list, so the loop does not walk the live list while destroying its
    // entries.
    std::vector<Object*> old(childPoint->Children().begin(), childPoint->Children().end());
    for (Object* entry : old) {
        // The template may itself sit under childPoint and must outlive the rebuild.
        if (entry != pref.Get()) app.Destroy(entry);
    }
    for (const auto& perk : SkillSystem::GetSkillPlayer(SkillSystem::getMainPlayerID())) {
        if (!perk) continue;
        if (Object* entry = app.Instantiate(*pref, childPoint.Get())) Set(*entry, perk->sprite, perk->curLevel());
    }
}

void BuffUIPanel::Set(Object& entry, const std::string& icon, int lv) {
    entry.SetActive(true);
    if (!entry.Children().empty()) {
        if (auto* image = entry.Children().front()->Get<UiImage>()) image->image = icon;
    }
    if (auto* text = entry.GetInChildren<UiText>(true)) {
        // lv counts from 0: 0 writes "Lv:1" and hides it, 2 shows "Lv:3".
        text->text = "Lv:" + std::to_string(lv + 1);
        text->GetObject().SetActive(lv + 1 > 1);
    }
}

MD_COMPONENT(BuffUIPanel);

}  // namespace md
