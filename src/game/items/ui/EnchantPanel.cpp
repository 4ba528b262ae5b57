/*
 * Keeps the enchantment loadout and the list of other unlocked enchantments in step with the
 * in-use flags reached through the DataList records. Those flags are the real state; the
 * enchantments vector is a copy that RefeshUI rebuilds from them. A tap on a list entry goes to
 * ShowInfo, which remembers the id, and UseButton then sets the flag for that id. Code that
 * changes a flag must call RefeshUI afterwards, or the free-place check keeps counting the old
 * loadout.
 */
#include "game/items/ui/EnchantPanel.h"

#include <algorithm>

#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/items/enchant/DataList.h"
#include "game/items/ui/GridLayouts.h"

namespace md {

namespace {
// Ids serve as positions in the table, so a record's Id() has to equal its index. Returns null
// without a table, outside the range, and for a nameless entry, which counts as a gap.
const EnchantmentRecord* Record(int id) {
    DataList* table = DataList::singleton();
    if (!table || id < 0 || id >= static_cast<int>(table->enchantments.size())) return nullptr;
    const EnchantmentRecord& record = table->enchantments[id];
    return record.Name.empty() ? nullptr : &record;
}

std::string Title(const EnchantmentRecord& record) {
    std::string title = record.TranslatedTitle();
    return title.empty() ? record.Name : title;
}
}  // namespace

// ---- an entry

void EnchantItemUI::Describe(Type<EnchantItemUI>& type) { type.Extends<UIItem<EnchantmentRecord>>(); }

void EnchantItemUI::OnClick() {
    // The entry's own data supplies only the id; the flag is read and changed on the record in the
    // table.
    const EnchantmentRecord* record = data.Name.empty() ? nullptr : Record(data.Id());
    EnchantPanel* spells = EnchantPanel::s();
    if (!record || !spells) return;
    if (record->inUse()) {
        record->inUse(false);
        // This gives up the list's entries for destruction, possibly this one too, so no member is
        // touched afterwards.
        spells->RefeshUI();
        return;
    }
    spells->ShowInfo(data.Id());
}

// ---- the panel

void EnchantPanel::Describe(Type<EnchantPanel>& type) {
    type.Field("panel", &EnchantPanel::panel)
        .Field("chosenEnchant", &EnchantPanel::chosenEnchant)
        .Field("spellPoint", &EnchantPanel::spellPoint)
        .Field("enchantItemUI", &EnchantPanel::enchantItemUI)
        .Field("info", &EnchantPanel::info)
        .Field("infoIcon", &EnchantPanel::infoIcon)
        .Field("infoName", &EnchantPanel::infoName)
        .Field("infoDetail", &EnchantPanel::infoDetail)
        .Method("Open", &EnchantPanel::Open)
        .Method("Close", &EnchantPanel::Close)
        .Method("Deselect", &EnchantPanel::Deselect)
        .Method("UseButton", &EnchantPanel::UseButton);
}

void EnchantPanel::OnCreate() {
    SetS(this);
    if (Object* shownPanel = panel.Get()) shownPanel->SetActive(false);
}

void EnchantPanel::SetPanel(bool isOn) {
    if (Object* shownPanel = panel.Get()) shownPanel->SetActive(isOn);
    // Rebuilt on each opening, which picks up unlocks and flags that changed while the panel was
    // hidden.
    if (isOn) RefeshUI();
}

void EnchantPanel::RefeshUI() {
    // Has to be emptied before the loop, because CanAddMoreEnchant counts this same vector as it
    // fills.
    enchantments.clear();
    DataList* table = DataList::singleton();
    if (!table) return;
    // Takes records in table order until three are in. If 2, 5 and 7 are in use, the loadout is 2,
    // 5, 7, whatever order they were chosen in.
    for (const EnchantmentRecord& record : table->enchantments)
        if (!record.Name.empty() && record.inUse() && CanAddMoreEnchant()) enchantments.push_back(record.Id());
    for (size_t i = 0; i < chosenEnchant.size(); i++)
        if (UiImage* slot = chosenEnchant[i].Get()) {
            const EnchantmentRecord* record = i < enchantments.size() ? Record(enchantments[i]) : nullptr;
            slot->image = record ? record->Icon : "";
            slot->GetObject().SetActive(record != nullptr);
        }
    Object* list = spellPoint.Get();
    if (!list || !enchantItemUI) return;
    // Works on a copy of the children, since destroying entries could change the list being
    // walked.
    std::vector<Object*> old(list->Children().begin(), list->Children().end());
    for (Object* entry : old) GetApp().Destroy(entry);
    for (const EnchantmentRecord& record : table->enchantments) {
        if (record.Name.empty() || record.Icon.empty() || !record.isUnlock() || record.inUse()) continue;
        Object* entry = GetApp().Instantiate(*enchantItemUI.target, list);
        if (!entry) continue;
        if (EnchantItemUI* item = entry->Get<EnchantItemUI>()) item->InitData(record);
    }
    if (MyGridLayoutGroup* grid = list->Get<MyGridLayoutGroup>()) grid->Flick();
}

void EnchantPanel::Deselect(int index) {
    // The index is a loadout place, not an id: with 2, 5, 7 shown, index 0 takes out 2, and the
    // refresh moves 5 and 7 up. A tap on an empty place does nothing.
    if (index < 0 || index >= static_cast<int>(enchantments.size())) return;
    if (const EnchantmentRecord* record = Record(enchantments[index])) record->inUse(false);
    RefeshUI();
}

void EnchantPanel::ShowInfo(int id) {
    const EnchantmentRecord* record = Record(id);
    if (!record) return;
    // Set only once the record is known to exist, so a bad id leaves the previous choice in place.
    shown = id;
    if (Object* box = info.Get()) box->SetActive(true);
    if (UiImage* image = infoIcon.Get()) image->image = record->Icon;
    if (UiText* name = infoName.Get()) name->text = Title(*record);
    if (UiText* detail = infoDetail.Get()) detail->text = record->TranslatedDetail();
}

void EnchantPanel::UseButton() {
    const EnchantmentRecord* record = Record(shown);
    if (!record) return;
    // A full loadout leaves the info box and the remembered id untouched, so the same button works
    // once a place is freed.
    if (!CanAddMoreEnchant()) {
        if (AnnounceManager* announce = AnnounceManager::s())
            announce->NotiSlide(CorvixLocal::GetStringData("UI", "fullSpell"), "");
        return;
    }
    record->inUse(true);
    if (Object* box = info.Get()) box->SetActive(false);
    // Back to no choice, so a further press finds no record and returns.
    shown = -1;
    RefeshUI();
}

MD_COMPONENT(EnchantItemUI);
MD_COMPONENT(EnchantPanel);

}  // namespace md
