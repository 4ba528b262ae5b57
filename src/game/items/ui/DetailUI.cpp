/*
 * Fills the detail panel from one item and carries out what its buttons ask. InitializeUI stores
 * the item in a Ref, and the argument-less handlers read it back from there, so they act on the
 * last item given, even after the panel was hidden. Equipping, drinking and dropping change the
 * item first, then let the bag recompute what is in use, and only then emit the bag signal, so
 * listeners see the finished state. Closing the panel also closes the enchantment tier panel,
 * which OpenSlot opens for one slot of the stored item.
 */
#include "game/items/ui/DetailUI.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/Characters.h"
#include "game/combat/weapons/WeaponPref.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/items/bag/MyBag.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/items/enchant/DataList.h"
#include "game/items/model/ItemSeams.h"
#include "game/items/recipes/MergeBook.h"
#include "game/items/ui/BagScreen.h"
#include "game/items/ui/EnchantTier.h"

namespace md {

namespace {
constexpr const char* Grid = "ItemsUi";

std::string Text(const char* key) { return CorvixLocal::GetStringData(Grid, key); }

/// An ability artifact of some character: it comes with the character and stays in the bag.
bool IsPlayerMainSkill(const ItemPref& item) {
    // Matches by item id and not by object, so a second copy of a character's artifact counts as a
    // main skill too.
    for (const InternalData::Player& character : Characters::players())
        for (const InternalData::Player::Skill& skill : character.skills)
            if (skill.idItem == item.id) return true;
    return false;
}

// Only shows the message. The callers return on their own, so the action stays refused when no
// AnnounceManager exists.
void Refuse(const char* key) {
    if (AnnounceManager* announce = AnnounceManager::s())
        announce->ModalWindow(Text("Error"), Text(key), nullptr, nullptr, Text("GotIt"), Text("Cancel"));
}

/// Bar values up to 1 fill once; beyond, the second colour shows the part above 1.
void SetBar(UiImage* bar, float value) {
    // For example, 0.7 fills 70% in the first colour, and 1.3 fills about 30% in the second.
    // Exactly 1 is still a full bar in the first colour. Negative values show empty, and 2 or more
    // shows full.
    if (!bar) return;
    static const glm::vec4 colorBarX1{0.45f, 0.82f, 0.38f, 1}, colorBarX2{0.98f, 0.72f, 0.2f, 1};
    bar->fillAmount = value <= 1 ? std::max(value, 0.0f) : std::min(value - 1, 1.0f);
    bar->colour = value <= 1 ? colorBarX1 : colorBarX2;
}
}  // namespace

void DetailUI::Describe(Type<DetailUI>& type) {
    // UseItem is overloaded, so the cast picks the version without arguments; the bare member
    // address would be ambiguous.
    type.Field("panel", &DetailUI::panel)
        .Field("icon", &DetailUI::icon)
        .Field("NameItem", &DetailUI::NameItem)
        .Field("levelText", &DetailUI::levelText)
        .Field("description", &DetailUI::description)
        .Field("equipButton", &DetailUI::equipButton)
        .Field("equipLabel", &DetailUI::equipLabel)
        .Field("bars", &DetailUI::bars)
        .Field("barFill", &DetailUI::barFill)
        .Field("bar3Label", &DetailUI::bar3Label)
        .Field("enchantTab", &DetailUI::enchantTab)
        .Field("enchantSlots", &DetailUI::enchantSlots)
        .Field("bookCraftPanel", &DetailUI::bookCraftPanel)
        .Method("OpenSlot", &DetailUI::OpenSlot)
        .Method("UseItem", static_cast<void (DetailUI::*)()>(&DetailUI::UseItem))
        .Method("SellItem", &DetailUI::SellItem)
        .Method("DropButton", &DetailUI::DropButton);
}

void DetailUI::OnCreate() {
    SetS(this);
    // The grid is redrawn only while the bag is open. SetActiveBag and the tile code are not
    // involved here, just the panel and RefeshUI.
    connections.push_back(ItemSeams::closeDetailPanel->Connect([this] {
        Setpanel(false);
        if (BagScreen* screen = BagScreen::s(); screen && screen->isOn) screen->RefeshUI();
    }));
    Setpanel(false);
}

void DetailUI::Setpanel(bool isOn) {
    if (Object* shown = panel.Get()) shown->SetActive(isOn);
    // Runs only on closing: the tier panel belongs to the item shown here and must not outlive it
    // on screen. Opening leaves it alone, since OpenSlot decides when it appears.
    if (EnchantmentPanel* tiers = EnchantmentPanel::s->Get(); tiers && !isOn) tiers->Close();
}

std::string DetailUI::LevelLine(ItemPref& shown) {
    // Potions get no level prefix even when they are upgradeable. An item at level 3 starts with
    // "Lv 3 - ", followed by its rarity, a line break and its kind.
    std::string line = shown.upgradeableItem() && shown.type() != ItemType::Potion
                           ? "Lv " + std::to_string(shown.upgradeableItem()->Lv()) + " - "
                           : "";
    return line + ToString(shown.rareType) + "\n" + ToString(shown.type());
}

void DetailUI::InitializeUI(ItemPref* itemm) {
    // Stored before the null check, so passing null clears the item and turns the buttons into
    // no-ops, while the old texts stay. This method does not show the panel; that is left to
    // Setpanel.
    item = Ref<ItemPref>(itemm);
    if (!itemm) return;
    if (BookCraftPanel* book = bookCraftPanel.Get()) book->StartInit(*itemm);
    if (UiImage* picture = icon.Get()) {
        picture->image = itemm->sprite();
        // Must follow the image assignment, because the native size is that of the new picture.
        // The factor aims at a width of 96 but enlarges by 1.5 at most: width 48 becomes 72, width
        // 64 becomes 96, and width 128 shrinks to 96. Height takes the same factor, which keeps
        // the proportions. A picture without a width leaves the rectangle as it was.
        if (UiRect* rect = picture->GetObject().Get<UiRect>(); rect && picture->NativeSize().x > 0)
            rect->size = picture->NativeSize() * std::min(1.5f, 96 / std::max(picture->NativeSize().x, 1.0f));
        picture->GetObject().SetLocalRotation(itemm->getRotZ());
    }
    if (UiText* name = NameItem.Get()) {
        std::string translated = itemm->getTranslatedName();
        name->text = translated.empty() ? itemm->nameItem : translated;
        if (ItemManager* catalogue = ItemManager::s()) name->colour = catalogue->GetColor(itemm->rareType);
    }
    if (UiText* level = levelText.Get()) level->text = LevelLine(*itemm);
    if (UiText* des = description.Get()) des->text = itemm->getTranslatedDes();
    ShowEquip(*itemm);
    ShowBars(*itemm);
    ShowSlots(*itemm);
    ItemType kind = itemm->type();
    if (Object* tab = enchantTab.Get()) tab->SetActive(kind == ItemType::Weapon || kind == ItemType::Armor);
}

void DetailUI::ShowEquip(ItemPref& shown) {
    ItemType kind = shown.type();
    // Weapons are excluded although they may be useable: this button handles armour, artifacts and
    // potions, and UseItem has no branch for weapons.
    bool equips = shown.isUseable() && kind != ItemType::Weapon && kind != ItemType::Material;
    if (Object* button = equipButton.Get()) button->SetActive(equips);
    if (UiText* label = equipLabel.Get(); label && equips) {
        UseableItem* useable = shown.useableItem();
        // The kind is tested before the in-use flag, so a potion reads "Drink" whatever its flag
        // says.
        label->text = kind == ItemType::Potion    ? Text("Drink")
                      : useable && useable->inUse ? Text("Unequip")
                                                  : Text("Equip");
    }
}

void DetailUI::ShowBars(ItemPref& shown) {
    WeaponPref* weapon = shown.weapon();
    if (Object* group = bars.Get()) group->SetActive(weapon != nullptr);
    if (!weapon) return;
    bool gun = weapon->weaponType() == Weapontype::Gun;
    if (UiText* label = bar3Label.Get()) label->text = gun ? Text("Ammo") : Text("Critical");
    // Stays 0, an empty bar, when the weapon has neither gun nor sword data to read.
    float third = 0;
    if (gun && weapon->gun())
        third = weapon->gun()->bulletAmounScale;
    else if (weapon->sword())
        third = weapon->sword()->Critical;
    // The rate is inverted, so a smaller rateATK gives a longer speed bar: 0.4 fills 0.6. A rate
    // above 1 turns negative here and SetBar shows it as empty.
    float values[3] = {weapon->ATK, 1 - weapon->rateATK, third};
    for (size_t i = 0; i < barFill.size() && i < 3; i++) SetBar(barFill[i].Get(), values[i]);
}

void DetailUI::UseItem() {
    if (ItemPref* shown = item.Get()) UseItem(*shown);
}

void DetailUI::UseItem(ItemPref& target) {
    MyBag* bag = MyBag::s();
    UseableItem* useable = target.useableItem();
    if (target.type() == ItemType::Armor && useable) {
        // Done only when this armour is about to be put on, and before its own flag is switched.
        // The target is passed along as the one to except.
        if (!useable->inUse && bag) bag->ResetTypeExep(ItemType::Armor, target);
        useable->SwitchInUse();
    } else if (target.type() == ItemType::Artifact && useable) {
        if (!useable->inUse) {
            // Makes room for a newly equipped artifact. With two already in use, the first one in
            // GetAllItem's order has its flag cleared, so one old artifact remains beside the new
            // one. With one or none in use nothing is cleared. The target cannot be in this list,
            // because its flag is still off.
            std::vector<ItemPref*> inUse;
            for (ItemPref* other : MyBag::GetAllItem(ItemType::Artifact))
                if (other->useableItem() && other->useableItem()->inUse) inUse.push_back(other);
            if (inUse.size() > 1) inUse.front()->useableItem()->inUse = false;
        }
        useable->SwitchInUse();
    } else if (target.type() == ItemType::Potion) {
        target.Use();
    }
    if (bag) {
        bag->RefeshItemInUse();
        bag->SetUpItemInUse();
    }
    ItemSeams::bagChanged->Emit();
    if (BagScreen* screen = BagScreen::s(); screen && screen->isOn) screen->RefeshUI();
    // Redraws the button for the item on display, which need not be the target, since this
    // overload accepts any item.
    if (ItemPref* shown = item.Get()) ShowEquip(*shown);
}

void DetailUI::SellItem() {
    ItemPref* shown = item.Get();
    if (!shown) return;
    if (IsPlayerMainSkill(*shown)) {
        Refuse("CantSell");
        return;
    }
    shown->OpenSellPanel();
}

bool DetailUI::RemoveItemCheck(bool isDrop) {
    ItemPref* shown = item.Get();
    if (!shown) return false;
    if (IsPlayerMainSkill(*shown)) {
        Refuse("CantRemove");
        return false;
    }
    // Hiding the panel does not clear the stored item, so the rest of the method can go on working
    // with it.
    Setpanel(false);
    ControllPlayer* avatar = ControllPlayer::s();
    if (UseableItem* useable = shown->useableItem()) {
        // With isDrop false this is the only change to the item itself: it stays in the bag, and
        // the signals below still go out.
        useable->inUse = false;
        if (*GamePlay::isMultiplay && avatar) avatar->CmdChangeWeapon(-1);
    }
    MyBag* bag = MyBag::s();
    if (isDrop && bag) {
        // Taken out of the bag before it is spawned in the world, so it is not in both places. The
        // item is still used below, so its object has to survive this call.
        bag->RemoveItem(*shown, false, true);
        // The drop lands at the avatar, else where the playerPosition hook puts it, else at the
        // origin.
        glm::vec2 at{0, 0};
        if (avatar)
            at = avatar->GetObject().Position();
        else if (*ItemSeams::playerPosition)
            (*ItemSeams::playerPosition)(at);
        // A networked drop is spawned from its id and net id, and the local object is destroyed,
        // so nothing below may touch the item. Without a cmdSpawnItem hook, a multiplayer drop
        // takes the other branch, which hands over the item itself.
        if (*GamePlay::isMultiplay && *ItemSeams::cmdSpawnItem) {
            int netId = (*ItemSeams::cmdSpawnItem)(at, shown->id);
            ItemManager::SpawnNetworkItem(at, shown->id, netId);
            GetApp().Destroy(&shown->GetObject());
        } else {
            // A weapon is in use from its template's flag; clearing it above would leave a
            // re-picked weapon in the bag but never in hand.
            if (shown->weapon() && shown->useableItem()) shown->useableItem()->inUse = true;
            ItemManager::SpawnItem(at, *shown);
        }
        if (BagScreen* screen = BagScreen::s(); screen && screen->isOn) screen->RefeshUI();
    }
    ItemSeams::refeshWeapon->Emit();
    if (bag) bag->SetUpItemInUse();
    ItemSeams::bagChanged->Emit();
    return true;
}

void DetailUI::ShowSlots(ItemPref& shown) {
    EnchanableItem* enchantable = shown.enchanable();
    // An item that cannot be enchanted has zero slots, which hides all the slot buttons.
    int slots = enchantable ? static_cast<int>(enchantable->slotEnchantMents.size()) : 0;
    DataList* table = DataList::singleton();
    for (int i = 0; i < static_cast<int>(enchantSlots.size()); i++) {
        UiImage* icon = enchantSlots[i].Get();
        if (!icon) continue;
        Object* button = icon->GetObject().Parent();
        if (button) button->SetActive(i < slots);
        // Also guards the dereference below: with a null enchantable, slots is 0 and no index gets
        // past this line.
        if (i >= slots) continue;
        auto taken = enchantable->enchantments.find(i);
        int id = taken != enchantable->enchantments.end() ? taken->second.id : -1;
        bool known = table && id >= 0 && id < static_cast<int>(table->enchantments.size());
        icon->image = known ? table->enchantments[id].Icon : "";
        // An untaken slot, or an id outside the table, hides just the icon; the button around it
        // stays and can be tapped.
        icon->GetObject().SetActive(known);
    }
}

void DetailUI::OpenSlot(int slot) {
    EnchanableItem* enchantable = item.Get() ? item->enchanable() : nullptr;
    EnchantmentPanel* tiers = EnchantmentPanel::s->Get();
    if (!enchantable || !tiers) return;
    bool taken = enchantable->enchantments.count(slot) > 0;
    // -1 asks for the enchantment already taken in this slot, 0 for the first of its choices.
    tiers->SetPanel(true, enchantable, slot, taken ? -1 : 0);
}

MD_COMPONENT(DetailUI);

}  // namespace md
