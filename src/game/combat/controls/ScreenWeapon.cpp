/*
 * Keeps a strip of weapon entries in step with the bag by comparing the two instead of rebuilding
 * the strip. The signal connected in OnCreate runs Refesh, which keeps entries that still have
 * their weapon, shrinks the others away and fills new ones through SetUp. The item reference in an
 * entry is both what Refesh matches on and what the entry's button equips.
 */
#include "game/combat/controls/ScreenWeapon.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/scene/App.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/combat/weapons/WeaponPref.h"
#include "game/items/bag/MyBag.h"
#include "game/items/model/ItemPref.h"
#include "game/items/model/ItemSeams.h"

namespace md {

void WeaponSelect::Describe(Type<WeaponSelect>& type) {
    type.Field("itemUI", &WeaponSelect::itemUI).Method("SetUseItem", &WeaponSelect::SetUseItem);
}

void WeaponSelect::SetUp(ItemPref& item) {
    itemPref = Ref<ItemPref>(&item);
    UiImage* image = itemUI.Get();
    // The item is stored before this return, so an entry without a picture can still be matched
    // and tapped.
    if (!image) return;
    image->image = item.sprite();
    if (UiRect* rect = image->Get<UiRect>()) rect->size = image->NativeSize();
    image->GetObject().SetLocalRotation(item.getRotZ() + 45);
}

void WeaponSelect::SetUseItem() {
    if (ItemPref* item = itemPref.Get(); item && item->weapon()) item->weapon()->PlayerUseThisItem();
}

void WeaponSelect::DestroyObject() {
    Object& object = GetObject();
    float from = object.Local().scale.x;
    // Refesh drops the entry from weaponSelect at once, while its object lives on for the 0.2
    // seconds of the tween.
    GetApp().GetTweens().Start(
        &object, TweenSpec{.duration = 0.2f,
                           .ease = Ease::InCubic,
                           .update = [&object, from](float t) { object.SetLocalScale(glm::vec2(from * (1 - t))); },
                           .complete = [&object] { object.GetApp().Destroy(&object); }});
}

void ScreenWeapon::Describe(Type<ScreenWeapon>& type) {
    type.Field("pref", &ScreenWeapon::pref)
        .Field("weaponPoint", &ScreenWeapon::weaponPoint)
        .Method("Refesh", &ScreenWeapon::Refesh);
}

void ScreenWeapon::OnCreate() {
    bagChanged = ItemSeams::bagChanged->Connect([self = Ref<ScreenWeapon>(this)] {
        if (ScreenWeapon* strip = self.Get()) strip->Refesh();
    });
}

void ScreenWeapon::Refesh() {
    Object* point = weaponPoint.Get();
    if (!point) return;
    std::vector<ItemPref*> wanted = MyBag::GetAllItem(ItemType::Weapon);
    // Each match is struck from wanted, so what remains has no entry yet. With entries A and D and
    // a bag of A, B, C, A stays, D goes, and B and C are made below.
    std::erase_if(weaponSelect, [&](const Ref<WeaponSelect>& held) {
        WeaponSelect* entry = held.Get();
        if (!entry) return true;
        auto kept = std::find(wanted.begin(), wanted.end(), entry->itemPref.Get());
        // An entry whose item is gone looks for null; the second test keeps it from matching a
        // null in the list.
        if (kept != wanted.end() && *kept) {
            wanted.erase(kept);
            return false;
        }
        Log::Info("destroy {}", entry->GetObject().Name());
        entry->DestroyObject();
        return true;
    });
    for (ItemPref* item : wanted) {
        if (!item) continue;
        Object* made = GetApp().Instantiate(pref, {0, 0}, point);
        WeaponSelect* entry = made ? made->Get<WeaponSelect>() : nullptr;
        if (!entry) {
            Log::Error("the weapon strip's entry \"{}\" has no WeaponSelect", pref);
            return;
        }
        entry->SetUp(*item);
        weaponSelect.emplace_back(entry);
    }
}

MD_COMPONENT(WeaponSelect);
MD_COMPONENT(ScreenWeapon);

}  // namespace md
