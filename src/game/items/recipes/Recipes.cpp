/*
 * Collects the recipes of the bag's upgradeable items, draws one row for each distinct recipe and
 * turns a confirmed row into a payment. UpdatePanel owns the list and rebuilds the rows from it;
 * each BluePrintPanel keeps its own copy of its recipe. A press held long enough and the yes/no
 * panel both end in BuySuccess, which pays through PayRecipe and then asks the list to rebuild.
 * Affordability is tested when a row is drawn and again at payment, because the bag and the coins
 * can change in between.
 */
#include "game/items/recipes/Recipes.h"

#include <map>

#include "base/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/items/bag/MyBag.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/items/model/ItemSeams.h"
#include "game/items/ui/BagScreen.h"
#include "game/items/ui/DetailUI.h"

namespace md {

namespace {
constexpr int SoundConfirm = 15;
constexpr int SoundCrafted = 17;

void PlaySound(int id) {
    if (SoundManager* sound = SoundManager::s()) sound->Play(id);
}

// Counts entries of the bag one by one, so two separate copies of an item count as 2.
int CountInBag(int id) {
    int count = 0;
    for (ItemPref* item : MyBag::Items()) count += item->id == id;
    return count;
}

std::string SpriteOf(int id) {
    ItemPref* item = ItemManager::GetItem(id);
    return item ? item->sprite() : "";
}
}  // namespace

bool isSame(const BluePrint& a, const BluePrint& b) {
    if (a.UpdateToItemID != b.UpdateToItemID || a.materials.size() != b.materials.size()) return false;
    for (size_t i = 0; i < a.materials.size(); i++)
        if (a.materials[i].itemID != b.materials[i].itemID || a.materials[i].count != b.materials[i].count)
            return false;
    return true;
}

bool HasMaterials(const BluePrint& recipe) {
    // Materials of one id named twice need both counts at once.
    std::map<int, int> need;
    // Two lines of one id, 2 and 3, become a need of 5; tested line by line, a bag holding 3 would
    // pass both. Coins are compared with the run's money instead of the bag.
    for (const ItemCount& material : recipe.materials) need[material.itemID] += material.count;
    for (auto [id, count] : need) {
        int have = id == ItemIds::Coin ? PlayerInfo::s().Money() : CountInBag(id);
        if (have < count) return false;
    }
    return true;
}

bool PayRecipe(const BluePrint& recipe) {
    MyBag* bag = MyBag::s();
    // Checked again at payment: the bag may have changed since the row was drawn, and a partial
    // payment would take materials for nothing.
    if (!bag || !HasMaterials(recipe) || !ItemManager::GetItem(recipe.UpdateToItemID)) return false;
    for (const ItemCount& material : recipe.materials) {
        if (material.itemID == ItemIds::Coin) {
            PlayerInfo::s().Money(PlayerInfo::s().Money() - material.count);
            continue;
        }
        // One call per unit, so a count of 3 takes the item out three times.
        for (int i = 0; i < material.count; i++) bag->RemoveItem(material.itemID);
    }
    // The product comes last, after the materials have left the bag. Its id was looked up before
    // anything was taken, so an unknown product costs nothing.
    bag->AddItem(recipe.UpdateToItemID);
    return true;
}

// ---- the list

void UpdatePanel::Describe(Type<UpdatePanel>& type) {
    type.Field("panel", &UpdatePanel::panel)
        .Field("BarContain", &UpdatePanel::BarContain)
        .Field("BluePrintPF", &UpdatePanel::BluePrintPF)
        .Field("emptyHint", &UpdatePanel::emptyHint)
        .Method("SetPanel", &UpdatePanel::SetPanel)
        .Method("Toggle", &UpdatePanel::Toggle)
        .Method("PreButton", &UpdatePanel::PreButton)
        .Method("NextButton", &UpdatePanel::NextButton);
}

void UpdatePanel::OnCreate() {
    // The first panel created becomes the shared one; a later one leaves the reference alone while
    // the first is alive.
    if (!s->Get()) *s = Ref<UpdatePanel>(this);
    if (Object* shown = panel.Get()) shown->SetActive(false);
}

void UpdatePanel::OnDestroy() {
    // Clears the shared reference only if it is this panel's own, so destroying a second panel
    // does not unhook the first.
    if (s->Get() == this) *s = Ref<UpdatePanel>();
}

void UpdatePanel::Toggle() { SetPanel(!(panel.Get() && panel->IsActiveSelf())); }

void UpdatePanel::SetPanel(bool isOn) {
    Object* shown = panel.Get();
    // Asking for the state it already has does nothing, so opening an open panel does not rebuild
    // its rows.
    if (!shown || shown->IsActiveSelf() == isOn) return;
    shown->SetActive(isOn);
    if (!isOn) return;
    // It takes the detail panel's place beside the grid.
    if (DetailUI* detail = DetailUI::s()) detail->Setpanel(false);
    RefeshUI();
}

// Reads the bag afresh on each call. An item adds its recipes only if it has upgrade data, is
// updateable and is unlocked. Two copies of one item put the same recipes in the list twice;
// GeneratePageUI leaves the repeats out when it draws.
void UpdatePanel::RefeshUI() {
    BluePrintsList.clear();
    for (ItemPref* item : MyBag::Items()) {
        UpdateableItem* upgradeable = item->upgradeableItem();
        if (!upgradeable || !upgradeable->updateable() || !item->isUnlock()) continue;
        for (const BluePrint& recipe : upgradeable->listBluePrint) BluePrintsList.push_back(recipe);
    }
    if (UiRect* contain = BarContain.Get()) contain->size.y = RowHeight * static_cast<float>(BluePrintsList.size());
    if (Object* hint = emptyHint.Get()) hint->SetActive(BluePrintsList.empty());
    GeneratePageUI(curpage);
}

void UpdatePanel::DestroyAllBluePrint() {
    Object* contain = BarContain.Get() ? &BarContain->GetObject() : nullptr;
    if (!contain) return;
    // A copy of the child list, so that destroying rows cannot disturb the loop.
    std::vector<Object*> rows(contain->Children().begin(), contain->Children().end());
    for (Object* row : rows) GetApp().Destroy(row);
}

void UpdatePanel::GeneratePageUI(int page) {
    if (page < 0) return;
    DestroyAllBluePrint();
    curpage = page;
    Object* contain = BarContain.Get() ? &BarContain->GetObject() : nullptr;
    if (!contain || !BluePrintPF) return;
    int shown = 0;
    for (size_t i = 0; i < BluePrintsList.size(); i++) {
        bool repeated = false;
        // Compares with every earlier recipe, so the first of several equal ones gets the row. The
        // cost grows with the square of the list's length.
        for (size_t j = 0; j < i; j++) repeated = repeated || isSame(BluePrintsList[i], BluePrintsList[j]);
        if (repeated) continue;
        Object* row = GetApp().Instantiate(*BluePrintPF.target, contain);
        if (!row) continue;
        // Placed by the number of rows drawn, not by the list index, so a skipped repeat leaves no
        // gap: the rows stand at -4, -94, -184 and so on.
        if (UiRect* rect = row->Get<UiRect>()) rect->position = {0, -RowHeight * static_cast<float>(shown) - 4};
        if (BluePrintPanel* panelRow = row->Get<BluePrintPanel>()) panelRow->SetUp(BluePrintsList[i]);
        shown++;
    }
}

// ---- a row

void BluePrintPanel::Describe(Type<BluePrintPanel>& type) {
    type.Field("NextItemIcon", &BluePrintPanel::NextItemIcon)
        .Field("materialIcons", &BluePrintPanel::materialIcons)
        .Field("materialTexts", &BluePrintPanel::materialTexts)
        .Field("blackPanel", &BluePrintPanel::blackPanel)
        .Field("text", &BluePrintPanel::text)
        .Method("Buy", &BluePrintPanel::Buy);
}

void BluePrintPanel::SetUp(const BluePrint& blueprint) {
    // The row needs its own copy: RefeshUI clears the list that this reference points into.
    recipe = blueprint;
    IdNextUpdate = blueprint.UpdateToItemID;
    if (UiImage* product = NextItemIcon.Get()) product->image = SpriteOf(IdNextUpdate);
    for (size_t i = 0; i < materialIcons.size(); i++) {
        // Slots beyond the recipe's materials are hidden and their text emptied. With four icons
        // and two materials, the last two disappear.
        bool has = i < blueprint.materials.size();
        if (UiImage* icon = materialIcons[i].Get()) {
            icon->GetObject().SetActive(has);
            if (has) icon->image = SpriteOf(blueprint.materials[i].itemID);
        }
        if (i < materialTexts.size())
            if (UiText* count = materialTexts[i].Get())
                count->text = has ? std::to_string(blueprint.materials[i].count) + "x" : "";
    }
    CheckPlayer();
}

// Sets the row's state as well as reporting it: BuyItemAvalible decides whether holding the row
// has any effect. The one overlay has two uses: the hold's progress fill on a payable row, and a
// full dimming layer on one that cannot be paid.
bool BluePrintPanel::CheckPlayer() {
    if (!HasMaterials(recipe)) {
        FailToBuy();
        return false;
    }
    if (UiImage* overlay = blackPanel.Get()) {
        overlay->GetObject().SetActive(false);
        overlay->colour = glm::vec4(27, 28, 36, 255) / 255.0f;
    }
    BuyItemAvalible = true;
    return true;
}

void BluePrintPanel::FailToBuy() {
    BuyItemAvalible = false;
    if (UiImage* overlay = blackPanel.Get()) {
        overlay->GetObject().SetActive(true);
        overlay->colour = {0, 0, 0, 150 / 255.0f};
        overlay->fillAmount = 1;
    }
    if (UiText* hint = text.Get()) hint->GetObject().SetActive(false);
}

void BluePrintPanel::setFillPanel(float t) {
    if (UiImage* overlay = blackPanel.Get()) overlay->fillAmount = t;
}

void BluePrintPanel::Pointer(bool hold) {
    if (!BuyItemAvalible) return;
    isHode = hold;
    if (hold) {
        if (UiImage* overlay = blackPanel.Get()) overlay->GetObject().SetActive(true);
        // Each press starts from zero, so several short presses do not add up to a payment.
        hodetime = 0;
    } else {
        setFillPanel(0);
    }
    if (UiText* hint = text.Get()) hint->GetObject().SetActive(hold);
}

void BluePrintPanel::OnPhysicsStep() {
    if (!BuyItemAvalible || !isHode) return;
    // Adds 0.02 s per physics step, so the 0.8 s hold takes about 40 steps.
    hodetime += 0.02f;
    setFillPanel(hodetime / HoldSeconds);
    if (hodetime / HoldSeconds >= 1) {
        // Cleared before paying, so the next step cannot pay a second time for the same hold.
        isHode = false;
        BuySuccess();
    }
}

void BluePrintPanel::Buy() {
    if (!CheckPlayer()) return;
    // The answer may come after the row has been destroyed by a rebuild, so the callback holds a
    // reference and checks it instead of capturing this.
    Ref<BluePrintPanel> self(this);
    if (*ItemSeams::openSellPanel)
        (*ItemSeams::openSellPanel)(CorvixLocal::GetStringData("ItemsUi", "UpgradeAsk"), [self] {
            if (BluePrintPanel* row = self.Get()) row->BuySuccess();
        });
    PlaySound(SoundConfirm);
}

void BluePrintPanel::BuySuccess() {
    // Nothing has been taken when this fails; the row just turns to its dimmed state.
    if (!PayRecipe(recipe)) {
        FailToBuy();
        return;
    }
    PlaySound(SoundCrafted);
    if (MyBag* bag = MyBag::s()) bag->RefeshItemInUse();
    ItemSeams::bagChanged->Emit();
    if (BagScreen* screen = BagScreen::s(); screen && screen->isOn) screen->RefeshUI();
    GetApp().Destroy(&GetObject());
    // Rebuilds the other rows too, since the payment may have used up materials they need, and the
    // product may bring recipes of its own.
    if (UpdatePanel* list = UpdatePanel::s->Get()) list->RefeshUI();
}

MD_COMPONENT(UpdatePanel);
MD_COMPONENT(BluePrintPanel);

}  // namespace md
